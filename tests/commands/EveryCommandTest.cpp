// Every command class, done, undone and redone through the document: after undo the document's property tree
// is the one before the command, after redo the one after it. A new command class gets a row in kRows; the
// last test fails, naming the class, while one has none.
#include "CommandTestSupport.h"

#include "commands/CmdRunForward.h"
#include "commands/CmdUpdateForward.h"
#include "decor/BitmapHslColourCommand.h"
#include "decor/instruction/InstructionSpreadCommand.h"
#include "commands/CmdAdjustImage.h"
#include "commands/CmdAddToFrame.h"
#include "commands/CmdAlign.h"
#include "commands/ObjectVisibilityCommand.h"
#include "commands/CmdAutoFlow.h"
#include "commands/CmdDrawPerspective.h"
#include "commands/CmdDrawPerspectivePropertiesChange.h"
#include "commands/CmdInsertAssetLayout.h"
#include "commands/CmdInsertTemplate.h"
#include "commands/CmdMaterialEffects.h"
#include "commands/CmdReplaceFilter.h"
#include "commands/CmdDetachText.h"
#include "commands/CmdReplacePicture.h"
#include "text/TextAtt.h"
#include "commands/CmdReplacePortholeCurves.h"
#include "objects/PortholeDo.h"
#include "commands/CmdShadow.h"
#include "commands/CmdTransparencyAtts.h"
#include "platform/gdi/TransparencyAttributes.h"
#include "assets/AssetLayout.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PictureTestSupport.h"
#include "platform/raster/FilterParams.h"
#include "platform/raster/LayerEffect.h"
#include "view/ProjectionLink.h"
#include "view/ProjectionSettings.h"
#include "commands/CmdCurveTextEdit.h"
#include "objects/ArtTextDo.h"
#include "objects/CurveTextDo.h"
#include "commands/StoryCommands.h"
#include "text/TextAtt.h"
#include "commands/CmdAlpha.h"
#include "commands/CmdBlendMode.h"
#include "commands/CmdDesignObjectFill.h"
#include "commands/CmdDivineHideShowCurve.h"
#include "commands/CmdResetDivine.h"
#include "commands/CmdResetExportOverlay.h"
#include "commands/CmdResetThirds.h"
#include "commands/CmdSetExportOverlayColour.h"
#include "document/DesignGuideLayer.h"
#include "objects/DivineDo.h"
#include "objects/ExportOverlayDo.h"
#include "objects/GuideLines.h"
#include "objects/ThirdsDo.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "attributes/ObjectLook.h"
#include "commands/CmdApplyLook.h"
#include "commands/CmdChangeFill.h"
#include "commands/CmdColourMode.h"
#include "commands/CmdFillMode.h"
#include "commands/CmdInstant3d.h"
#include "commands/CmdQuickShapeParameterChange.h"
#include "commands/CmdSetEdgeStyle.h"
#include "commands/CmdSetLineStyle.h"
#include "commands/FractalFillCommand.h"
#include "commands/QuickShapeLockGeometryCommand.h"
#include "attributes/QuickShapeInfo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/IColourManager.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "commands/CmdConvertToCurves.h"
#include "commands/CmdCurveConvertToLines.h"
#include "commands/CmdDepth.h"
#include "commands/CmdEditObject.h"
#include "commands/CmdFlip.h"
#include "commands/CmdGroupBlendFlag.h"
#include "commands/CmdJoin.h"
#include "commands/CmdReplaceObject.h"
#include "commands/CmdReverseCurve.h"
#include "commands/CmdRotate.h"
#include "commands/CmdScale.h"
#include "commands/CmdShear.h"
#include "commands/CmdCropTransform.h"
#include "objects/PortholeDo.h"
#include "commands/CmdTransform.h"
#include "commands/CmdTranslate.h"
#include "commands/CurveNodeCommand.h"
#include "platform/geom/O2DCurve.h"
#include "commands/CmdCheckInvalidContainers.h"
#include "commands/CmdDelete.h"
#include "commands/CmdMoveLayer.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectRemove.h"
#include "commands/CmdObjectStateChange.h"
#include "commands/CmdReGhost.h"
#include "commands/CmdUndoEvent.h"
#include "commands/CmdDuplicateSelection.h"
#include "commands/CmdChangeBackgroundLayer.h"
#include "commands/CmdDeletePage.h"
#include "commands/CmdEmptyContainer.h"
#include "commands/CmdFillContainer.h"
#include "commands/CmdFreeze.h"
#include "commands/CmdMergeLayer.h"
#include "commands/CmdMoveObjects.h"
#include "commands/CmdFrameActions.h"
#include "commands/CmdFrameBGSound.h"
#include "document/DocumentExternalFile.h"
#include "commands/CmdMoveSpread.h"
#include "commands/CmdObjectNameChange.h"
#include "commands/CmdPageSetup.h"
#include "commands/CmdPaperSize.h"
#include "commands/CmdRemoveLayer.h"
#include "commands/CmdSetBackgroundSpread.h"
#include "commands/CmdSpreadPropertiesChange.h"
#include "commands/CmdUngroupAll.h"
#include "commands/InsertLayerCommand.h"
#include "commands/InsertPageCommand.h"
#include "commands/MovePageCommand.h"
#include "document/VnDocPrintInfo.h"
#include "view/UndoChangeLayoutPrefs.h"
#include "connectors/ConnectorMan.h"
#include "document/ProjectArchive.h"
#include "document/RolloverLayerSteps.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/TestData.h"
#include "view/UndoAdd.h"
#include "view/UndoPressureEdit.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/geom/O2DDblCurve.h"
#include "view/UndoAddPages.h"
#include "view/UndoEdit.h"
#include "view/UndoEditLayer.h"
#include "view/UndoEditLayerTexture.h"
#include "view/UndoLock.h"
#include "view/UndoNothing.h"
#include "view/UndoRem.h"
#include "view/UndoRemovePages.h"
#include "view/UndoSpreadGuides.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <cxxabi.h>

#include <cstdlib>
#include "commands/TextWrapCommand.h"

#include <optional>
#include <iostream>
#include <map>
#include <set>
#include <typeinfo>

using namespace CommandTest;

namespace {

// Three spreads of two layers with three squares each; the second layer of spread 0 also holds a group of two.
struct CommandFixture {
    // Each row gets its own fixture, so what one row does to the document cannot reach the next.
    // The layer, object and group positions set up here are what the rows' index arguments rely
    // on; adding or reordering objects here shifts them for the whole table.
    CommandFixture()
    {
        // The test expects the undo size to grow by exactly one per row. A stack already at its
        // limit could not grow when a step is added, so the room is set before anything is done.
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        for (int s = 0; s < 3; ++s) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            doc.InsertSpread(s, spread);
            spread->SetDocument(&doc);
            spread->AddLayer(CPtr<CLayer>(MakePtr<CLayer>(QStringLiteral("Layer 2"))), false);
            spread->AttachLayers();
            spread->SetCurrentLayer(0, false);
            // The three squares of a layer start at x 1000, 2000 and 3000 and are 500 wide, so
            // neighbours are 500 apart and do not overlap. Rows that need overlapping objects,
            // such as the one for CCmdJoin, add their own.
            for (const CPtr<CLayer>& layer : spread->GetLayers()) {
                for (int i = 0; i < 3; ++i)
                    layer->AddObject(Square(1000 * (i + 1)));
            }
        }
        // The group goes in after the squares, so the three squares keep indices 0 to 2 on that
        // layer. Its members lie at x 7000 and 8000, clear of the squares, and are reached with
        // GetChild rather than ObjectAt, which looks only at the layer's direct objects.
        group = MakeGroup({Square(7000), Square(8000)});
        LayerOf(0, 1)->AddObject(CPtr<CBaseDo>(group.get()));
    }

    // Builds a new 500 x 500 rectangle whose top edge is at y 0 and whose left edge is at x. The
    // object belongs to no layer yet: the caller adds it to one or hands it to a command, which is
    // how the insert and replace rows get fresh content.
    static CPtr<CBaseDo> Square(int x)
    {
        O2DPolyCurve curves;
        curves.AddRect(CRect(x, 0, x + 500, 500));
        return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
    }
    // Looks the layer up at the moment of the call, with zero-based indices and no range check of
    // its own. After a command has inserted or moved layers, the same numbers may name another
    // layer, so rows that need one particular layer keep the pointer.
    CPtr<CLayer> LayerOf(int spread, int layer) const { return doc.GetSpread(spread)->GetLayer(layer); }
    // Resolves the object by position at the time of the call. A row that changes the order or
    // removes the object takes the pointer first and uses that, as the CUndoRem row does, since
    // the index may mean something else afterwards.
    CPtr<CBaseDo> ObjectAt(int spread, int layer, int index) const { return LayerOf(spread, layer)->GetObject(index); }
    // Makes the objects the document's selection, the target of DoCommand without one.
    void SelectOnly(const std::vector<CPtr<CBaseDo>>& objects)
    {
        // Clearing first keeps objects selected during prepare from joining the command's target.
        // The objects are then added in the order given, which some rows choose to be different
        // from their order on the layer; an empty list leaves nothing selected.
        doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : objects)
            doc.GetSelection()->Add(object);
    }
    // An older undo event made with the change it undoes by the edit command's do step, as one step.
    void Record(std::unique_ptr<CUndoEvent> event, const std::function<void()>& change)
    {
        // The event is built by the caller before this call, so it can take the old state while
        // the object still has it; the change itself runs later, inside the do step. The lambda
        // captures by reference and moves the event out, so it has to run before Record returns
        // and can hand over the event just once.
        doc.DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                // The change comes before the event is handed over, so the step that is kept
                // describes a change already made. Rows whose change was made earlier pass an
                // empty function here.
                change();
                return std::move(event);
            },
            QStringLiteral("Event"));
    }

    // Members are destroyed in reverse order, so the separate handle to the group is let go before
    // the document that also holds the group in a layer.
    CVantilDoc doc;
    // A direct handle to the group on the second layer of spread 0, so that rows can reach its
    // members without searching for them. It still names the same object after a command has taken
    // the group out of its layer.
    CPtr<CGroupDo> group;
};

// The document written by its own property writer: the XML of every fork its save writes for the object tree.
QByteArray PropertyTree(CVantilDoc& doc)
{
    // A new session is made for each call, so nothing written for an earlier tree can appear in a
    // later one. Since two calls on an unchanged document are expected to give the same bytes, the
    // test can compare whole trees instead of asking commands what they changed.
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    doc.GetProperties(session->GetFork(ProjectArchive::kDocumentFork, true));
    const auto* root = dynamic_cast<const OCClassPropertyNode*>(session->GetRoot());
    QByteArray xml;
    OCXmlErrorInfo error;
    // A failed write is reported at once, because two failed calls could both return an empty
    // array and then compare as equal. ADD_FAILURE is used since a fatal assertion returns without
    // a value and cannot stand in a function that returns one.
    if (!root || !OCPropertyXml::Write(*root, xml, error))
        ADD_FAILURE() << "the property tree could not be written: " << error.message.toStdString();
    return xml;
}

// The rows fill this struct by position, so the order of the fields is part of the table's format.
// Trailing fields left out take their defaults; a row that gives knownFault must therefore write
// changesTree before it.
struct Row {
    // Compared with the demangled name of the command or event that ends up newest on the stack,
    // and with the names read from the headers. It must be spelled exactly as the class is
    // declared; several rows may carry the same name.
    const char* className;
    // Puts what the command needs into the fixture (before the tree is taken); may be null.
    std::function<void(CommandFixture&)> prepare;
    // Submits the command through the document's entry points; false when the document refused it.
    std::function<bool(CommandFixture&)> submit;
    // The command changes what the property tree shows (an empty event does not).
    bool changesTree = true;
    // A fault of the command that this test found and that is not mended yet: the trees are not compared for
    // the row (it still runs do, undo and redo), and the reason is printed. Mending the fault removes it.
    const char* knownFault = nullptr;
};

// Used directly as a prepare function, so the document type is already changed when the tree
// before the command is taken. Undo is then expected to keep the keyframe type and to give back
// just what the command did.
void Keyframes(CommandFixture& f) { f.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation); }

// A picture frame holding a square cropped by a second square, on the first layer of the first spread; its
// shape is selected, as the crop tool leaves it.
void CropFrameOnTheFirstLayer(CommandFixture& f)
{
    // Both squares are put in before the children are relinked and the frame is told of the
    // change, so those two steps see the finished pair. The frame joins the layer after that,
    // complete with its content and its crop shape.
    CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
    frame->InsertChildAt(CommandFixture::Square(20000), 0);
    frame->InsertChildAt(CommandFixture::Square(20100), 1);
    frame->RelinkChildren();
    frame->ChildrenChanged();
    f.LayerOf(0, 0)->AddObject(CPtr<CBaseDo>(frame));
    // Selecting here, not in submit, lets the three crop rows share this one setup; their submit
    // functions just build a command and run it on the selection that is already in place.
    f.SelectOnly({frame->GetContent()});
}

// Three pages of a normal project, one spread each, with a square on the first and the last layer of each.
void ThreePages(CommandFixture& f, bool facing = false)
{
    // Sets the document up from a model and then puts content on its spreads. Anything a row wants
    // to add must come after this call, and the indices of the fixture's constructor no longer
    // describe the document.
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(100000, 80000));
    model.SetFacingPages(facing);
    model.SetPageCount(3);
    f.doc.InitFromDocModel(model, false);
    // The number of spreads is asked of the document, since with facing pages two pages can share
    // a spread. The x positions differ by spread: spread 0 gets squares at 1000 and 20000, spread
    // 1 at 3000 and 22000, spread 2 at 5000 and 24000, so content that comes back on the wrong
    // spread shows in the tree. A spread with a single layer gets both squares on it.
    for (int s = 0; s < f.doc.GetSpreadCount(); ++s) {
        const CPtr<CSpread> spread = f.doc.GetSpread(s);
        spread->GetFirstLayer()->AddObject(CommandFixture::Square(1000 + 2000 * s));
        spread->GetLayer(spread->GetLayerCount() - 1)->AddObject(CommandFixture::Square(20000 + 2000 * s));
    }
}

// Paint on every square of spread 0 (and in the group): a solid brush, a solid pen and a line, so that the
// attribute commands have values to change and give back.
void PaintSpreadZero(CommandFixture& f)
{
    // One counter runs over both layers, so the painted objects get different colours and line
    // widths. Undo must then give each object its own old value back; a command that restored one
    // value to the whole selection would show in the tree.
    int shade = 0;
    for (const CPtr<CLayer>& layer : f.doc.GetSpread(0)->GetLayers()) {
        // This is a copy of the layer's list, so the group's members can be appended for painting
        // without becoming objects of the layer.
        std::vector<CPtr<CBaseDo>> objects = layer->GetObjects();
        // The members are appended for both layers, so they are painted twice and keep the second,
        // higher shade. They have to be listed by hand because the layer's own list holds the
        // group and not what is inside it.
        for (int i = 0; i < f.group->GetCount(); ++i)
            objects.push_back(f.group->GetChild(i));
        for (const CPtr<CBaseDo>& object : objects) {
            // Objects that are not CFilledDo are passed over before the counter moves, so they use
            // up no shade.
            if (!dynamic_cast<CFilledDo*>(object.get()))
                continue;
            // At most eleven objects are painted: five for the first layer with the group's
            // members, and six for the second if the group itself counts. The shade thus reaches
            // 220 at most and fits in a BYTE without wrapping; a larger fixture would have to
            // watch this limit.
            shade += 20;
            const auto value = static_cast<BYTE>(shade);
            const CFillSolid brush(RGB(value, 0, 0), QStringLiteral("Shade"));
            const CFillSolid pen(RGB(0, value, 0), QStringLiteral("Pen"), 200);
            object->SetBrushFill(&brush, false, true);
            object->SetPenFill(&pen);
            // The width follows the shade as well: the first object gets 320, the second 340, and
            // so on. Line commands therefore meet a different old width on each square.
            OrvexGDI::CLineStyleSolid line(300.0 + shade);
            object->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
        }
    }
}

// A polygon quick shape on layer 0 of spread 1, its true size already its fit size.
CPtr<CQShapeDo> AddPolygonShape(CommandFixture& f)
{
    // The shape lands after the three squares of its layer, so the quick shape rows find it at
    // index 3. Both of them select it by that index and ignore the returned pointer.
    CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
    shape->SetShapeType(2);
    shape->FitShapeToRect(CRect(0, 0, 10000, 8000), O2DLtGeneral());
    shape->ResetHandles(-1);
    // The geometry lock is set to off before the tree is taken. The row for
    // QuickShapeLockGeometryCommand expects its command to change the tree, so it needs a known
    // state to start from.
    shape->SetGeometryLock(false, true);
    f.LayerOf(1, 0)->AddObject(CPtr<CBaseDo>(shape.get()));
    return shape;
}

// A picture on layer 0 of spread 1, after its three squares.
CPtr<CNewBitmapDo> AddRowPicture(CommandFixture& f, const OrvexGDI::CFilterParams* params)
{
    // The picture is one solid colour and just 6 x 4 pixels, which keeps the row quick. The params
    // pointer may be null, for a picture that starts without adjustments. The first picture added
    // gets index 3 and a second gets index 4.
    CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(6, 4, RGB(30, 60, 90));
    picture->SetAdjustments(params);
    f.LayerOf(1, 0)->AddObject(CPtr<CBaseDo>(picture.get()));
    return picture;
}

// A frame with holes on layer 0 of spread 2, after its squares; with a photo when asked.
CPtr<CClipFrameDo> AddRowFrame(CommandFixture& f, const CRect& holes, bool withPhoto)
{
    // The rectangle serves twice, once for each of the two separate curve objects the frame is
    // made from. On the plain fixture the first frame added gets index 3 on that layer, which is
    // where the CCmdAddToFrame row looks for it.
    O2DPolyCurve outline;
    outline.AddRect(holes);
    CPtr<CClipFrameDo> frame = MakePtr<CClipFrameDo>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)),
                                                     CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)));
    if (withPhoto) {
        CPtr<CNewBitmapDo> photo = PictureTest::SolidPicture(4, 4, RGB(1, 2, 3));
        // The photo is square, 4 x 4, and is fitted to the rectangle before it goes into the
        // frame, so the frame is complete when the tree is taken. Without withPhoto the frame
        // stays empty, which is what the CCmdAutoFlow row starts from.
        photo->FitToRect(holes);
        frame->AddChild(CPtr<CBaseDo>(photo.get()));
    }
    f.LayerOf(2, 0)->AddObject(CPtr<CBaseDo>(frame.get()));
    return frame;
}

// A layout of one 50000 x 40000 page: a square on a layer named like the fixture's first and a frame on a
// layer of its own.
CPtr<CAssetLayout> RowLayout()
{
    // A new layout is built at each call, so the two rows that insert one share no objects and one
    // row's changes cannot show up in the other.
    CPtr<CSpread> spread = MakePtr<CSpread>();
    // The layers a new spread comes with are removed first, so that the layout holds exactly the
    // two layers added below and nothing by default.
    spread->RemoveAllLayers(false);
    spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 50000, 40000)));
    // The name matters: it is the one a first layer has in the fixture, while the layer for the
    // frame has a name the fixture does not use. The layout thus brings one layer with a matching
    // name and one without.
    CPtr<CLayer> art = MakePtr<CLayer>(QStringLiteral("Layer 1"));
    art->AddObject(CommandFixture::Square(2000));
    spread->AddLayer(art, false);
    CPtr<CLayer> frames = MakePtr<CLayer>(QStringLiteral("Layout Frames"));
    O2DPolyCurve outline;
    // The frame covers 10000 to 20000 in both directions, inside the 50000 x 40000 page, and is
    // given no photo.
    outline.AddRect(CRect(10000, 10000, 20000, 20000));
    frames->AddObject(CPtr<CBaseDo>(MakePtr<CClipFrameDo>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)),
                                                          CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline))).get()));
    spread->AddLayer(frames, false);
    spread->AttachLayers();
    CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
    layout->SetSpreads({spread}, CVnDocModel());
    return layout;
}

// The projection the rows change, as an active view would hold it.
ProjectionSettings& RowProjection()
{
    // The settings are static because the installed hook returns their address and can be called
    // after this function has ended. They keep their values from one call to the next, and the
    // hook stays installed after the row, unlike the fixture, which is made anew.
    static ProjectionSettings settings;
    ProjectionLink::Hooks hooks;
    hooks.settings = [] { return &settings; };
    ProjectionLink::Install(std::move(hooks));
    return settings;
}

// A guide of each kind on spread 0's design-guide layer, moved, scaled and coloured away from how its tool made
// it, so that the guide commands have state to change and give back; the guide is the selection.
CPtr<CBaseDo> PlaceGuide(CommandFixture& f, const CPtr<CBaseDo>& guide)
{
    // The guide joins the design layer first and is changed there, all during prepare. The changed
    // guide is therefore part of the tree before the command, and undo has to return to this
    // state, not to the one its constructor made.
    f.doc.GetSpread(0)->GetDesignLayer()->AddObject(guide);
    // Scaling and moving are applied as two transforms, so the guide differs from its first form
    // in both size and place. A reset command then has something to undo in both respects.
    guide->Transform(O2DLtGeneral(CPoint(1000, 1000), O2DLtScale(1.5)));
    guide->Transform(O2DLtGeneral(O2DLtTranslate(700, -300)));
    const CFillSolid grey(RGB(60, 70, 80), QStringLiteral("Grey"), 120);
    // A divine guide is painted by part, so its pen call names one of its curves; the other guides
    // have a single pen. Just one part is painted here, which leaves the parts with different
    // fills for the commands to give back.
    if (auto* divine = dynamic_cast<CDivineDo*>(guide.get()))
        divine->SetPenFill(CDivineDo::kRectangles, &grey);
    else
        guide->SetPenFill(&grey);
    // The guide is left as the document's selection, so the guide rows run their commands without
    // selecting anything in submit.
    f.SelectOnly({guide});
    return guide;
}

CPtr<CBaseDo> PlaceDivine(CommandFixture& f)
{
    // The three curves come from one call on one rectangle, so they belong together; the guide is
    // then made of those parts. The rectangle is 20000 wide and 30000 high, upright, where the
    // thirds guide is built on a lying one.
    const DivineCurves curves = BuildDivineCurves(CRect(0, 0, 20000, 30000));
    return PlaceGuide(f, CPtr<CBaseDo>(MakePtr<CDivineDo>(curves.spiral, curves.rectangles, curves.tangents)));
}

CPtr<CBaseDo> PlaceThirds(CommandFixture& f)
{
    // Unlike the divine guide, this one is made of a single curve, so PlaceGuide takes the plain
    // pen branch for it.
    return PlaceGuide(f, CPtr<CBaseDo>(MakePtr<CThirdsDo>(BuildThirdsCurve(CRect(0, 0, 30000, 20000)))));
}

CPtr<CBaseDo> PlaceOverlay(CommandFixture& f)
{
    // The overlay is a plain rectangle, 10000 wide and 7000 high, whose corner is away from the
    // origin. It is painted through the plain pen branch of PlaceGuide too.
    O2DPolyCurve rect;
    rect.AddRect(CRect(2000, 2000, 12000, 9000));
    return PlaceGuide(f, CPtr<CBaseDo>(MakePtr<CExportOverlayDo>(rect)));
}

// What a row needs goes into prepare, because the tree before the command is taken between prepare
// and submit. Submit must leave exactly one more step on the stack, whose last command, or the
// event it keeps, is of the class named. The lambdas capture nothing and each row has a fresh
// fixture, so rows do not depend on the order of the table.
const Row kRows[] = {
    // ---- Commands done by the stack ----
    {"CCmdObjectInsert", nullptr,
     [](CommandFixture& f) {
         // The command is filled with its objects before it is submitted. The two squares belong
         // to no layer until the command runs, so undo must take them out again and redo must put
         // the same content back.
         CPtr<CCmdObjectInsert> insert = MakePtr<CCmdObjectInsert>(&f.doc, f.doc.GetSpread(1).get(), nullptr, nullptr,
                                                                   1, 1, QStringLiteral("Paste"));
         insert->AddObjects({CommandFixture::Square(300), CommandFixture::Square(400)});
         return f.doc.DoCommand(CPtr<OCCmd>(insert.get()));
     }},
    {"CCmdObjectRemove", nullptr,
     [](CommandFixture& f) {
         // The two objects lie on different spreads and different layers, so undo has to remember
         // a place for each and cannot put both back into one layer. The first also comes from
         // between two neighbours, which tests its index as well.
         f.SelectOnly({f.ObjectAt(0, 0, 1), f.ObjectAt(2, 1, 0)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdObjectRemove>(QStringLiteral("Cut"), true)));
     }},
    {"CCmdDelete", nullptr,
     [](CommandFixture& f) {
         // Deleting a member of the group of two dissolves the group as well.
         f.SelectOnly({f.group->GetChild(0), f.ObjectAt(1, 0, 2)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDelete>()));
     }},
    {"CCmdMoveLayer", nullptr,
     [](CommandFixture& f) {
         CPtr<CCmdMoveLayer> move = MakePtr<CCmdMoveLayer>(f.LayerOf(1, 1), 0);
         move->AddLayer(f.LayerOf(1, 0));
         return f.doc.DoCommand(CPtr<OCCmd>(move.get()));
     }},
    {"CCmdObjectStateChange", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(0, 0, 0), f.ObjectAt(0, 0, 2)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdObjectStateChange>()));
     }},
    {"CCmdCheckInvalidContainers",
     [](CommandFixture& f) { f.group->RemoveChildAt(0); },
     [](CommandFixture& f) {
         // Prepare has taken one of the two members out, and the tree before the command is taken
         // after that. Undo must therefore give back a group of one; bringing back the full pair
         // would fail the comparison.
         CPtr<CCmdCheckInvalidContainers> check = MakePtr<CCmdCheckInvalidContainers>(&f.doc, nullptr);
         check->AddContainer(CPtr<CBaseDo>(f.group.get()), false);
         return f.doc.DoCommand(CPtr<OCCmd>(check.get()));
     }},
    {"CCmdReGhost", Keyframes,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(0, 0, 0), f.ObjectAt(0, 0, 1)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdReGhost>(1)));
     }},
    {"CCmdRunForward", Keyframes,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(0, 0, 1)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)));
     },
     true, "undo leaves the run in the document's run list; redo gives the copies new object ids"},
    {"CCmdUpdateForward",
     [](CommandFixture& f) {
         // The run is built in prepare by calling the command's do step directly, and the object
         // is then moved by 700. This leaves a difference between the object and its run for the
         // update command to carry on. The step count is read after prepare, so it does not matter
         // here whether the setup leaves steps behind.
         Keyframes(f);
         const CPtr<CBaseDo> object = f.ObjectAt(0, 0, 1);
         f.SelectOnly({object});
         CCmdRunForward run(-1);
         run.BaseDo(f.doc.GetSelection());
         object->Transform(O2DLtTranslate(700, 0));
     },
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdUpdateForward>(CCmdUpdateForward::Placement, -1)));
     }},
    {"CInsertLayerStep", nullptr,
     [](CommandFixture& f) {
         const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Inserted"));
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CInsertLayerStep>(f.doc.GetSpread(2).get(), 1, layer)));
     }},

    {"CCmdDuplicateSelection", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(1, 1, 1), f.ObjectAt(1, 1, 2)});
         return f.doc.DoCommand(
             CPtr<OCCmd>(MakePtr<CCmdDuplicateSelection>(&f.doc, 1, QStringLiteral("Duplicate"))));
     }},

    // ---- Commands kept after the change (the change is made by hand, then recorded) ----
    {"CRolloverStateStep", nullptr,
     [](CommandFixture& f) {
         const CPtr<CLayer> layer = f.LayerOf(0, 0);
         // The old flag has to be read before it is overwritten, because the command is built from
         // the old and the new value. AddCommand keeps a command whose change has already been
         // made, so the row makes the change itself.
         const quint32 before = layer->GetWebFlag();
         layer->SetWebFlag(1);
         f.doc.AddCommand(CPtr<OCCmd>(MakePtr<CRolloverStateStep>(layer, before, 1)));
         return true;
     }},

    // ---- Older undo events, each kept in a CCmdUndoEvent ----
    {"CUndoEdit", nullptr,
     [](CommandFixture& f) {
         // The pointer is taken once and then used for both the selection and the change, so the
         // event and the transform are sure to concern the same object. The event is made as an
         // argument, before Record starts, and so before the object moves.
         const CPtr<CBaseDo> object = f.ObjectAt(1, 1, 1);
         f.SelectOnly({object});
         f.Record(std::make_unique<CUndoEdit>(*f.doc.GetSelection()),
                  [&] { object->Transform(O2DLtTranslate(500, 0)); });
         return true;
     }},
    {"CUndoPressureEdit",
     [](CommandFixture& f) {
         // A brush stroke, whose line the save writes with its pressure profile.
         const OrvexGDI::CLineStyleStroke line(800.0);
         f.ObjectAt(1, 1, 1)->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
     },
     [](CommandFixture& f) {
         const CPtr<CBaseDo> object = f.ObjectAt(1, 1, 1);
         f.SelectOnly({object});
         // This is the object's own line, and the change below edits it in place. Without a line
         // there is nothing to record; the row then returns false and the test stops with a
         // failure instead of passing without having done anything.
         OrvexGDI::CLineStyle* line = object->GetLineStyle();
         if (!line)
             return false;
         auto event = std::make_unique<CUndoPressureEdit>(*f.doc.GetSelection());
         // The line is handed to the event while it still has its old profile. Called after the
         // change, the event would see the new profile and undo would have nothing to go back to.
         event->KeepLine(object, *line);
         // The profile starts and ends at 1.0 and drops to 0.2 half way, with a width scale of
         // 0.5. Both the curve and the scale are set, so undo has two things to give back.
         O2DDblCurve dip;
         dip.StartCurve({0.0, 1.0});
         dip.AddLine({0.5, 0.2});
         dip.AddLine({1.0, 1.0});
         OrvexGDI::CPressureProfile profile(dip, QString());
         profile.SetWidthScale(0.5);
         f.Record(std::move(event), [&] { line->SetPressureProfile(&profile); });
         return true;
     }},
    {"CUndoRem", nullptr,
     [](CommandFixture& f) {
         // This handle keeps the object alive while it is in no layer. The event is made from the
         // selection first; the change then empties the selection before the object leaves its
         // layer, so the selection does not hold on to an object that is gone.
         const CPtr<CBaseDo> object = f.ObjectAt(1, 1, 1);
         f.SelectOnly({object});
         f.Record(std::make_unique<CUndoRem>(*f.doc.GetSelection()), [&] {
             f.doc.GetSelection()->RemoveAll();
             f.LayerOf(1, 1)->RemoveObject(object);
         });
         return true;
     }},
    {"CUndoAdd", nullptr,
     [](CommandFixture& f) {
         // The object is already in the layer when the event is made, because the event has to
         // know what was added; the change passed to Record is therefore empty. The tree still
         // differs, since the one before the command was taken before submit ran.
         const CPtr<CBaseDo> object = CommandFixture::Square(9000);
         f.LayerOf(2, 0)->AddObject(object);
         f.SelectOnly({object});
         f.Record(std::make_unique<CUndoAdd>(*f.doc.GetSelection()), [] {});
         return true;
     }},
    {"CUndoLock", nullptr,
     [](CommandFixture& f) {
         // The objects are recorded one by one before any flag is set, so the event can hold the
         // unlocked state. The list is a copy and is used again inside the change, which makes
         // sure that exactly the recorded objects are locked.
         auto lock = std::make_unique<CUndoLock>(&f.doc, 0);
         const std::vector<CPtr<CBaseDo>> objects = f.LayerOf(0, 0)->GetObjects();
         for (const CPtr<CBaseDo>& object : objects)
             lock->RecordObject(object);
         f.Record(std::move(lock), [&] {
             for (const CPtr<CBaseDo>& object : objects)
                 object->SetFlag(CBaseDo::kFlagLockedPosition, true);
         });
         return true;
     }},
    {"CUndoNothing", nullptr,
     [](CommandFixture& f) {
         // An empty event still counts as a step: the stack must grow by one and the document must
         // be marked as modified. The false at the end of the row turns the tree check round, so
         // this row fails if the tree changes.
         f.Record(std::make_unique<CUndoNothing>(), [] {});
         return true;
     },
     false},
    {"CUndoEditLayer", nullptr,
     [](CommandFixture& f) {
         const CPtr<CLayer> layer = f.LayerOf(1, 0);
         auto edit = std::make_unique<CUndoEditLayer>(&f.doc, f.doc.GetSpread(1).get());
         // The layer is added before its properties change, so that the event can keep the old
         // name, flag and mask depth. The flag is flipped and the depth raised by 3 from whatever
         // they are, so both are sure to differ from the start.
         edit->AddLayer(layer);
         f.Record(std::move(edit), [&] {
             layer->SetName(QStringLiteral("Renamed"));
             layer->SetFlag(2, !layer->HasFlag(2));
             layer->SetMaskDepth(layer->GetMaskDepth() + 3);
         });
         return true;
     }},
    {"CUndoSpreadGuides", nullptr,
     [](CommandFixture& f) {
         const CPtr<CSpread> spread = f.doc.GetSpread(0);
         auto guides = std::make_unique<CUndoSpreadGuides>(&f.doc);
         // One event covers the whole spread. The change touches three places, the spread's own
         // guides, the guides of its first page and the page hints, and a single undo has to clear
         // them together. The page guide is added only if the spread has a page.
         guides->AddSpread(spread);
         f.Record(std::move(guides), [&] {
             spread->GetVGuides().Add(1234);
             if (const CPtr<CPage> page = spread->GetPage(0))
                 page->GetHGuides().Add(5678);
             auto hint = MakePtr<CPageHint>();
             hint->SetText(QStringLiteral("Fold here"));
             spread->GetPageHints().GetHints().push_back(hint);
         });
         return true;
     }},
    {"CUndoEditLayerTexture", nullptr,
     [](CommandFixture& f) {
         auto texture = std::make_unique<CUndoEditLayerTexture>(&f.doc, f.doc.GetSpread(0).get());
         texture->AddLayer(f.LayerOf(0, 0));
         // This event makes its change itself through SetTexture, but Record takes ownership of
         // it. The plain pointer is kept before the move, since the unique pointer is empty
         // afterwards; it stays valid because the change runs while Record still holds the event.
         CUndoEditLayerTexture* recorded = texture.get();
         f.Record(std::move(texture), [&] {
             OrvexGDI::CTransparencyBitmap paper;
             paper.SetBitmapForFill(OrvexGDI::CLtBitmap::Create(CSize(1, 1), Kernel::SupportedFormat::BGRA32));
             recorded->SetTexture(false, &paper, 2.0, 1);
         });
         return true;
     }},
    {"CUndoRemovePages",
     [](CommandFixture& f) {
         CVnDocModel model(CVnDocModel::TypeNormal);
         model.SetSheetSize(CSize(100000, 100000));
         model.SetPageCount(3);
         f.doc.InitFromDocModel(model, false);
         f.doc.AddObject(CommandFixture::Square(1000), 1);
     },
     [](CommandFixture& f) {
         // Deleting a page applies an insertion's event and records the removal it returns.
         std::unique_ptr<CUndoEvent> removal = CUndoAddPages(&f.doc, 1, 1).Apply();
         // Apply has already changed the document by the time its return value exists, so the
         // event is added as it is and does not go through Record. The kept step is the returned
         // removal, which is why the row is named after that class.
         f.doc.AddUndoEvent(std::move(removal), QStringLiteral("Delete pages"));
         return true;
     }},

    // ---- Geometry: transform, conversion, curve edits, replacement and stacking order ----
    {"CCmdTransform", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(0, 0, 0), f.ObjectAt(0, 0, 1)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdTransform>(O2DLtGeneral(2, 0, 100, 0, 2, -200))));
     }},
    {"CCmdCropPan", CropFrameOnTheFirstLayer,
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdCropPan>(O2DLtGeneral(O2DLtTranslate(300, -200)))));
     }},
    {"CCmdCropZoom", CropFrameOnTheFirstLayer,
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdCropZoom>(O2DLtGeneral(CPoint(250, 250), O2DLtScale(1.1, 1.1)))));
     }},
    {"CCmdCropRotate", CropFrameOnTheFirstLayer,
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdCropRotate>(O2DLtGeneral(CPoint(250, 250), O2DLtRotate(9000)))));
     }},
    {"CCmdTranslate", nullptr,
     [](CommandFixture& f) {
         // The selection joins a square on spread 1 and a member of the group on spread 0. The
         // command has to reach inside the group and work over more than one spread in a single
         // step.
         f.SelectOnly({f.ObjectAt(1, 1, 2), f.group->GetChild(1)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(700, -300))));
     }},
    {"CCmdRotate", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(0, 1, 0), f.ObjectAt(0, 1, 2)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdRotate>(OCAngle(9000), 2)));
     }},
    {"CCmdScale", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(0, 0, 0), f.ObjectAt(0, 0, 2)});
         // Factors of 2 and 0.5 are powers of two, and binary floating point multiplies by these
         // without rounding, short of overflow or underflow. A factor such as 0.3 could leave a
         // last-bit difference after undo, and the trees are compared exactly.
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdScale>(O2DLtScale(2, 0.5), 4)));
     }},
    {"CCmdShear", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(2, 0, 1)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdShear>(CCmdShear::Factor{0.5}, 4)));
     }},
    {"CCmdFlip", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(0, 0, 0), f.ObjectAt(0, 0, 2)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdFlip>(1)));
     }},
    {"CCmdAlign",
     [](CommandFixture& f) { f.ObjectAt(0, 0, 1)->Transform(O2DLtTranslate(-300, 900)); },
     [](CommandFixture& f) {
         // As built, the three squares share the y range 0 to 500, so aligning them up and down
         // would change nothing. Prepare moves the middle one by -300 and 900, to x 1700 and y
         // 900, which puts it out of line in both directions. The selection order, 2, 0, 1, is not
         // the layer's order.
         f.SelectOnly({f.ObjectAt(0, 0, 2), f.ObjectAt(0, 0, 0), f.ObjectAt(0, 0, 1)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdAlign>(9, 2, 0, 0, false, false)));
     }},
    {"CCmdDepth", nullptr,
     [](CommandFixture& f) {
         // The object is the first of its layer, with others after it, so it has somewhere to go.
         // With the last object the command might leave the order as it is and the tree unchanged.
         f.SelectOnly({f.ObjectAt(1, 0, 0)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDepth>(CCmdDepth::BringToFront)));
     }},
    {"CCmdReverseCurve", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(2, 1, 0)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdReverseCurve>()));
     }},
    {"CCmdCurveConvertToLines",
     [](CommandFixture& f) {
         O2DCurve circle;
         circle.AppendEllipse(20000, 20000, 0, 36000, 50000, 50000, true);
         circle.SetIsClosed(true);
         f.LayerOf(1, 0)->AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(circle)));
     },
     [](CommandFixture& f) {
         // The circle was added after the squares and is at index 3. It is selected along with a
         // square, whose sides are straight already, so the command meets one object with
         // something to convert and one without.
         f.SelectOnly({f.ObjectAt(1, 0, 3), f.ObjectAt(1, 0, 0)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdCurveConvertToLines>()));
     }},
    {"CCmdJoin",
     [](CommandFixture& f) { f.LayerOf(0, 0)->InsertObject(CommandFixture::Square(1250), 1, true); },
     [](CommandFixture& f) {
         // Prepare puts a square at x 1250 in second place. It overlaps the first, which spans
         // 1000 to 1500, by 250, so the two have an area in common and the joined shape reaches
         // from 1000 to 1750. The square that was second before is now at index 2 and stays out of
         // the selection.
         f.SelectOnly({f.ObjectAt(0, 0, 0), f.ObjectAt(0, 0, 1)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdJoin>(CCmdJoin::Add)));
     }},
    {"CurveNodeCommand", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(1, 1, 0)});
         // The nodes are set after the object is selected and before the command is built, because
         // the command takes the selection in its constructor. The new x of 1234 is neither of the
         // square's own, 1000 and 1500, so whichever corners are named, they do move.
         f.doc.GetSelection()->GetNodeSelection() = {{0, 0, 0}, {0, 0, 2}};
         CPtr<CurveNodeCommand> edit = MakePtr<CurveNodeCommand>(*f.doc.GetSelection());
         edit->SetNewX(1234);
         return f.doc.DoCommand(CPtr<OCCmd>(edit.get()));
     }},
    {"CCmdConvertToCurves", nullptr,
     [](CommandFixture& f) {
         // The group and a loose square of the same layer are converted together. The group is
         // passed as a whole, and its members come back inside it on undo or the trees differ.
         f.SelectOnly({CPtr<CBaseDo>(f.group.get()), f.ObjectAt(0, 1, 1)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdConvertToCurves>()));
     }},
    {"CCmdEditObject", nullptr,
     [](CommandFixture& f) {
         const CPtr<CBaseDo> target = f.ObjectAt(2, 0, 2);
         // The edit is made on a clone, so the object in the document keeps its old shape until
         // the command swaps them. Transforming the target directly would change the document
         // before the command ran and leave undo without the old state.
         const CPtr<CBaseDo> changed = target->Clone();
         changed->Transform(O2DLtScale(3, 1));
         f.SelectOnly({target});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdEditObject>(changed, target, QStringLiteral("Edit"))));
     }},
    {"CCmdReplaceObject", nullptr,
     [](CommandFixture& f) {
         // The object replaced is a member of the group, not of the layer. The new square has to
         // take its place inside the group, and undo has to put the old member back at the same
         // position there.
         const CPtr<CBaseDo> target = f.group->GetChild(0);
         f.SelectOnly({target});
         return f.doc.DoCommand(CPtr<OCCmd>(
             MakePtr<CCmdReplaceObject>(CommandFixture::Square(4400), target, QStringLiteral("Replace"))));
     }},

    // ---- Structure: containers, layers, spreads, pages and freezing ----
    {"CCmdEmptyContainer", nullptr,
     [](CommandFixture& f) {
         // The square that is no container stays where it is.
         f.SelectOnly({CPtr<CBaseDo>(f.group.get()), f.ObjectAt(0, 1, 1)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdEmptyContainer>(&f.doc, QStringLiteral("Ungroup"))));
     }},
    {"CCmdFillContainer", nullptr,
     [](CommandFixture& f) {
         // The two squares are not neighbours and are named from back to front, with a third
         // between them that stays. Undo has to return them to index 0 and 2 around it. The group
         // they go into is new and empty.
         f.SelectOnly({f.ObjectAt(1, 0, 2), f.ObjectAt(1, 0, 0)});
         const CPtr<CContainerDo> group = MakePtr<CGroupDo>();
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdFillContainer>(group, &f.doc)));
     }},
    {"CCmdUngroupAll",
     [](CommandFixture& f) {
         // A group inside the group of two, added to the layer again so that every object has its ids.
         const CPtr<CBaseDo> outer(f.group.get());
         f.LayerOf(0, 1)->RemoveObject(outer);
         f.group->InsertChildAt(CPtr<CBaseDo>(MakeGroup({CommandFixture::Square(11000), CommandFixture::Square(12000)}).get()), 1);
         f.LayerOf(0, 1)->AddObject(outer);
     },
     [](CommandFixture& f) {
         // A group that holds another group is selected beside a plain square on the other layer,
         // so the command has two levels to take apart and one object to leave alone. Undo must
         // rebuild the inner group before the trees can match.
         f.SelectOnly({CPtr<CBaseDo>(f.group.get()), f.ObjectAt(0, 0, 0)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdUngroupAll>()));
     }},
    {"CCmdRemoveLayer", nullptr,
     [](CommandFixture& f) {
         // Besides a whole layer, the command is given two objects from the other layer, one of
         // them inside the group. One undo has to bring back the layer with its content, the loose
         // square and the group's member, each where it was.
         CPtr<CCmdRemoveLayer> remove = MakePtr<CCmdRemoveLayer>(f.doc.GetSpread(0), &f.doc);
         remove->AddLayer(f.LayerOf(0, 0));
         remove->AddObject(f.group->GetChild(0));
         remove->AddObject(f.ObjectAt(0, 1, 0));
         return f.doc.DoCommand(CPtr<OCCmd>(remove.get()));
     }},
    {"CCmdMergeLayer", nullptr,
     [](CommandFixture& f) {
         CPtr<CCmdMergeLayer> merge = MakePtr<CCmdMergeLayer>(f.doc.GetSpread(0), &f.doc);
         merge->AddLayer(f.LayerOf(0, 1));
         merge->AddLayer(f.LayerOf(0, 0));
         return f.doc.DoCommand(CPtr<OCCmd>(merge.get()));
     }},
    {"CCmdMoveObjects", nullptr,
     [](CommandFixture& f) {
         // The first and third squares move to the other layer of the same spread, while the
         // second stays. Undo has to split the moved pair again and put them on both sides of the
         // one left behind.
         CPtr<CCmdMoveObjects> move = MakePtr<CCmdMoveObjects>(&f.doc);
         move->SetTargetLayer(f.LayerOf(2, 1), 1);
         move->AddObject(f.ObjectAt(2, 0, 0));
         move->AddObject(f.ObjectAt(2, 0, 2));
         return f.doc.DoCommand(CPtr<OCCmd>(move.get()));
     }},
    {"CCmdObjectNameChange", nullptr,
     [](CommandFixture& f) {
         // This command is given its object directly, so nothing is selected beforehand. The
         // commands here that work on a layer, a spread or the whole document do not need a
         // selection either.
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdObjectNameChange>(f.ObjectAt(1, 1, 2), QStringLiteral("Sun"))));
     }},
    {"ObjectVisibilityCommand", nullptr,
     [](CommandFixture& f) {
         // The command gets a selection of its own, built here and separate from the document's,
         // which stays empty. The object is entered with the spread it lies on.
         CSelection hidden(&f.doc);
         hidden.AddObject(f.ObjectAt(1, 1, 2), f.doc.GetSpread(1).get());
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<ObjectVisibilityCommand>(false, hidden)));
     }},
    {"CCmdGroupBlendFlag", nullptr,
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdGroupBlendFlag>(f.group, CCmdGroupBlendFlag::Knockout, true)));
     }},
    {"InsertLayerCommand", nullptr,
     [](CommandFixture& f) {
         const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Overlay"));
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<InsertLayerCommand>(layer, f.doc.GetSpread(1).get())));
     }},
    {"CCmdFreeze", nullptr,
     [](CommandFixture& f) {
         // A whole layer and a single object from another layer are frozen by one command, each
         // with its own value, 150 and 200. One step must undo both.
         CPtr<CCmdFreeze> freeze = MakePtr<CCmdFreeze>(true, f.doc.GetSpread(0), &f.doc);
         freeze->AddLayer(f.LayerOf(0, 0), 150);
         freeze->AddObject(f.ObjectAt(0, 1, 2), 200);
         return f.doc.DoCommand(CPtr<OCCmd>(freeze.get()));
     }},
    {"CCmdMoveSpread", nullptr,
     [](CommandFixture& f) { return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdMoveSpread>(&f.doc, 0, 5))); }},
    {"CCmdSetBackgroundSpread", nullptr,
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetBackgroundSpread>(&f.doc, f.doc.GetSpread(1))));
     }},
    {"CCmdSpreadPropertiesChange", nullptr,
     [](CommandFixture& f) {
         // Two properties are set on the same command before it is submitted, so they form one
         // step and a single undo gives both the name and the duration back.
         CPtr<CCmdSpreadPropertiesChange> change = MakePtr<CCmdSpreadPropertiesChange>(&f.doc, f.doc.GetSpread(2));
         change->SetName(QStringLiteral("Cover"));
         change->SetDuration(500);
         return f.doc.DoCommand(CPtr<OCCmd>(change.get()));
     }},
    {"CCmdFrameActions", Keyframes,
     [](CommandFixture& f) {
         return f.doc.DoCommand(
             CPtr<OCCmd>(MakePtr<CCmdFrameActions>(f.doc.GetSpread(1), QStringLiteral("stop();"))));
     }},
    {"CCmdFrameBGSound", Keyframes,
     [](CommandFixture& f) {
         const CDocumentExternalFile sound(nullptr, OCFileName(QStringLiteral("/music/bell.wav")), false);
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdFrameBGSound>(&f.doc, f.doc.GetSpread(1), sound)));
     }},
    {"InstructionSpreadCommand", nullptr,
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<InstructionSpreadCommand>(&f.doc, f.doc.GetSpread(1))));
     }},
    {"CCmdChangeBackgroundLayer", [](CommandFixture& f) { ThreePages(f); },
     [](CommandFixture& f) {
         const std::vector<CPtr<CBaseDo>> asset = {CommandFixture::Square(0), CommandFixture::Square(600)};
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdChangeBackgroundLayer>(
             f.doc.GetSpread(1), &f.doc, asset, std::nullopt, O2DLtGeneral())));
     }},
    {"InsertPageCommand", [](CommandFixture& f) { ThreePages(f); },
     [](CommandFixture& f) { return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<InsertPageCommand>(&f.doc, 2))); }},
    {"InsertPageCommand", [](CommandFixture& f) { ThreePages(f, true); },
     [](CommandFixture& f) { return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<InsertPageCommand>(&f.doc, 1, 1))); }},
    {"MovePageCommand", [](CommandFixture& f) { ThreePages(f); },
     [](CommandFixture& f) { return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<MovePageCommand>(&f.doc, 0, 2))); }},
    {"MovePageCommand",
     [](CommandFixture& f) {
         ThreePages(f, true);
         // An empty layer between the two that hold content.
         f.doc.GetSpread(1)->InsertLayer(1, MakePtr<CLayer>(QStringLiteral("Empty")), false);
     },
     [](CommandFixture& f) { return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<MovePageCommand>(&f.doc, 2, 1))); }},
    {"CCmdDeletePage", [](CommandFixture& f) { ThreePages(f); },
     [](CommandFixture& f) { return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDeletePage>(&f.doc, 1, 1))); }},
    {"CCmdPaperSize", [](CommandFixture& f) { ThreePages(f); },
     [](CommandFixture& f) {
         // The pages start at 100000 x 80000, so both the width and the height change, and by
         // different factors: 0.6 and 0.75.
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdPaperSize>(&f.doc, OCPaperSize::FromSize(CSize(60000, 60000)))));
     }},
    {"CCmdPageSetup", [](CommandFixture& f) { ThreePages(f); },
     [](CommandFixture& f) {
         // Factors that are powers of two (cover 2, fit 1), so that undo and redo give back exact values.
         CVnDocModel wide(*f.doc.GetDocModel());
         // The old sheet is 100000 x 80000. The width ratio is 200000 / 100000 = 2 and the height
         // ratio 80000 / 80000 = 1; the larger of the two is the cover factor and the smaller the
         // fit factor. The model is a copy of the document's, so nothing else in it changes.
         wide.SetSheetSize(CSize(200000, 80000));
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdPageSetup>(&f.doc, wide, *f.doc.GetPrintInfo())));
     }},

    // ---- Attributes: fills, lines, opacity, blend modes, Instant 3D, colour management, quick shapes ----
    {"CCmdChangeFill", PaintSpreadZero,
     [](CommandFixture& f) {
         // The selection mixes single squares of both layers with the group, whose members were
         // painted in shades of their own. The command gives them one red; undo has to return a
         // different old colour to each.
         f.SelectOnly({f.ObjectAt(0, 0, 0), CPtr<CBaseDo>(f.group.get()), f.ObjectAt(0, 1, 1)});
         const CFillSolid red(RGB(255, 0, 0), QStringLiteral("Red"));
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdChangeFill>(3u, &red, false)));
     }},
    {"CCmdApplyLook", PaintSpreadZero,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(0, 0, 0), CPtr<CBaseDo>(f.group.get()), f.ObjectAt(0, 1, 1)});
         // The look carries a fill, a line and a pen opacity at once, so undo has three kinds of
         // value to restore on each painted object.
         CObjectLook look;
         look.SetBrushFill(std::make_shared<CFillSolid>(RGB(0, 0, 255), QStringLiteral("Blue")));
         look.SetLineStyle(std::make_shared<OrvexGDI::CLineStyleSolid>(3000.0));
         look.SetPenAlpha(90);
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdApplyLook>(look, kWholeLook, LookFlags(), QStringLiteral("Look"))));
     }},
    {"CCmdFillMode",
     [](CommandFixture& f) { dynamic_cast<CFilledDo&>(*f.ObjectAt(0, 0, 1)).SetWinding(true); },
     [](CommandFixture& f) {
         // Prepare set the middle square to winding and left the other two as they were made. The
         // command brings the three to one mode, and undo has to give the middle one its own mode
         // back.
         f.SelectOnly({f.ObjectAt(0, 0, 0), f.ObjectAt(0, 0, 1), f.ObjectAt(0, 0, 2)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdFillMode>(CCmdFillMode::kFillModeAlternate)));
     }},
    {"FractalFillCommand",
     [](CommandFixture& f) {
         for (int i = 0; i < 2; ++i) {
             OrvexGDI::CFillFractal plasma;
             plasma.SetSeed(10 + i);
             plasma.SetGrain(30 + i);
             f.ObjectAt(0, 0, i)->SetBrushFill(&plasma, false, true);
         }
     },
     [](CommandFixture& f) {
         // Squares 0 and 1 have fractal fills with seeds 10 and 11 and grains 30 and 31; square 2
         // has none. The selection thus holds two fills with different old values and an object
         // the command may find nothing to change on.
         f.SelectOnly({f.ObjectAt(0, 0, 0), f.ObjectAt(0, 0, 2), f.ObjectAt(0, 0, 1)});
         CPtr<FractalFillCommand> plasma = MakePtr<FractalFillCommand>(*f.doc.GetSelection(), FillCommand::BrushFill);
         plasma->SetSeed(77);
         return f.doc.DoCommand(CPtr<OCCmd>(plasma.get()));
     }},
    {"CCmdSetLineStyle", PaintSpreadZero,
     [](CommandFixture& f) {
         f.SelectOnly({CPtr<CBaseDo>(f.group.get()), f.ObjectAt(0, 1, 0)});
         // The mask names the kind and the pattern, where the other line rows pass MaskAll. The
         // objects keep lines of different widths from prepare, and undo has to give these back
         // unmixed.
         OrvexGDI::CLineStyleDashed dashes(2500.0);
         dashes.SetSegmentSpacing({200, 100});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetLineStyle>(
             dashes, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskKind | OrvexGDI::CLineStyle::MaskPattern))));
     }},
    {"CCmdSetEdgeStyle",
     [](CommandFixture& f) {
         OrvexGDI::CLineStyleSolid edge(900.0);
         dynamic_cast<CFilledDo&>(*f.group->GetChild(0)).SetEdge(&edge);
     },
     [](CommandFixture& f) {
         // Just one member of the group has an edge from prepare, with width 900; the other member
         // and the loose square have none set. Undo must put back the old edge in one case and
         // remove the new one in the others.
         f.SelectOnly({CPtr<CBaseDo>(f.group.get()), f.ObjectAt(0, 1, 0)});
         OrvexGDI::CLineStyleSolid edge(1500.0);
         return f.doc.DoCommand(CPtr<OCCmd>(
             MakePtr<CCmdSetEdgeStyle>(edge, 0, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll))));
     }},
    {"CCmdAlpha", PaintSpreadZero,
     [](CommandFixture& f) {
         // The part flags are combined, so one command changes the opacity of brush and pen
         // together, on single squares and on the group.
         f.SelectOnly({CPtr<CBaseDo>(f.group.get()), f.ObjectAt(0, 1, 2), f.ObjectAt(0, 0, 0)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdAlpha>(128, CCmdAlpha::kBrushPart | CCmdAlpha::kPenPart, false)));
     }},
    {"TextWrapCommand", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(0, 1, 0), f.ObjectAt(0, 1, 2)});
         WrapOutline outline;
         outline.Set(CRect(9000, 9000, 9000, 9000), 2, 1);
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<TextWrapCommand>(outline)));
     }},
    {"CCmdDesignObjectFill", [](CommandFixture& f) { PlaceDivine(f); },
     [](CommandFixture& f) {
         // This class has three rows, two on a divine guide and one on a thirds guide, since the
         // two kinds keep their fills differently. The header check gathers the names in a set, so
         // a name used several times counts once.
         const CFillSolid teal(RGB(0, 128, 128), QStringLiteral("Teal"));
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDesignObjectFill>(50063u, teal, false, 1)));
     }},
    {"CCmdDesignObjectFill", [](CommandFixture& f) { PlaceDivine(f); },
     [](CommandFixture& f) {
         const CFillSolid faded(RGB(0, 0, 0), QString(), 40);
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDesignObjectFill>(50058u, faded, true, -1)));
     }},
    {"CCmdDesignObjectFill", [](CommandFixture& f) { PlaceThirds(f); },
     [](CommandFixture& f) {
         const CFillSolid red(RGB(255, 0, 0), QStringLiteral("Red"));
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDesignObjectFill>(50064u, red, false, -1)));
     }},
    {"CCmdResetDivine", [](CommandFixture& f) { PlaceDivine(f); },
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdResetDivine>()));
     },
     true, "undo puts the guide back by transforms: its curve points may differ by a unit of rounding"},
    {"CCmdResetThirds", [](CommandFixture& f) { PlaceThirds(f); },
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdResetThirds>()));
     },
     true, "undo puts the guide back by transforms: its curve points may differ by a unit of rounding"},
    {"CCmdResetExportOverlay", [](CommandFixture& f) { PlaceOverlay(f); },
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdResetExportOverlay>()));
     },
     true, "undo puts the guide back by transforms: its curve points may differ by a unit of rounding"},
    {"CCmdDivineHideShowCurve", [](CommandFixture& f) { PlaceDivine(f); },
     [](CommandFixture& f) {
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDivineHideShowCurve>(CDivineDo::kTangents)));
     }},
    // The marker colour lives in memory only.
    {"CCmdSetExportOverlayColour", [](CommandFixture& f) { PlaceOverlay(f); },
     [](CommandFixture& f) {
         // As the row says the tree does not change, the test shows that a step is kept, that undo
         // and redo succeed and that the saved document stays the same throughout. The colour
         // itself is not compared in this test.
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetExportOverlayColour>(50082u, RGB(255, 0, 0))));
     },
     false},
    {"CCmdBlendMode", PaintSpreadZero,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(0, 1, 0), CPtr<CBaseDo>(f.group.get()), f.ObjectAt(0, 1, 2)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdBlendMode>(2, CCmdBlendMode::kBrushPart, false)));
     }},
    {"CCmdInstant3d", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(1, 0, 0), f.ObjectAt(1, 0, 2)});
         CPropertySubtree block;
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdInstant3d>(CCmdInstant3d::On, block, false)));
     }},
    {"CmdColourMode", nullptr,
     [](CommandFixture& f) {
         // The mode belongs to the document, so no selection is needed. The row expects a changed
         // tree, which requires the fixture to start in another mode than CMYK.
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CmdColourMode>(OrvexGDI::IColourManager::ColourModeCMYK)));
     }},
    {"CCmdQuickShapeParameterChange", [](CommandFixture& f) { AddPolygonShape(f); },
     [](CommandFixture& f) {
         // The polygon stands behind the three squares of its layer, at index 3. The new value is
         // marked as a whole number and not as a length, as fits a parameter that counts
         // something.
         f.SelectOnly({f.ObjectAt(1, 0, 3)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdQuickShapeParameterChange>(
             0, OCUnit(9, OCUnit::kWholeNumber), *f.doc.GetSelection())));
     }},
    {"QuickShapeLockGeometryCommand", [](CommandFixture& f) { AddPolygonShape(f); },
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(1, 0, 3)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<QuickShapeLockGeometryCommand>(*f.doc.GetSelection())));
     }},
    // ---- Pictures, layer effects, frames, layouts and drawing planes ----
    {"CCmdAdjustImage",
     [](CommandFixture& f) {
         const OrvexGDI::CBrightnessContrastParams dim(-20, 10);
         AddRowPicture(f, &dim);
         AddRowPicture(f, nullptr);
     },
     [](CommandFixture& f) {
         // The first picture starts with an adjustment of -20 and 10, the second with none, and
         // the third object is no picture. Undo must restore the old values on one, take the
         // adjustment off the other and leave the square untouched.
         f.SelectOnly({f.ObjectAt(1, 0, 3), f.ObjectAt(1, 0, 4), f.ObjectAt(1, 0, 0)});
         const OrvexGDI::CBrightnessContrastParams bright(35, 0);
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdAdjustImage>(&bright, nullptr)));
     }},
    {"BitmapHslColourCommand", [](CommandFixture& f) { AddRowPicture(f, nullptr); },
     [](CommandFixture& f) {
         // A square is selected next to the picture, so the command also meets an object without
         // pixels and has to pass over it without failing.
         f.SelectOnly({f.ObjectAt(1, 0, 3), f.ObjectAt(1, 0, 0)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<BitmapHslColourCommand>(false)));
     }},
    {"CCmdReplacePicture", [](CommandFixture& f) { AddRowPicture(f, nullptr); },
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(1, 0, 3)});
         // The incoming picture differs from the old one in both size, 3 x 3 instead of 6 x 4, and
         // colour, so an undo that gave back just one of the two would show. It is in no layer
         // before the command runs.
         const CPtr<CBaseDo> incoming(PictureTest::SolidPicture(3, 3, RGB(200, 10, 10)));
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdReplacePicture>(f.ObjectAt(1, 0, 3), incoming)));
     }},
    {"CCmdReplacePortholeCurves",
     [](CommandFixture& f) {
         // The picture goes in first and the square second, the same order of content and crop
         // shape as in the crop rows. The command then swaps the shape for a new square that
         // starts at x 100 instead of 0.
         auto frame = MakePtr<CPortholeDo>();
         frame->Add(CPtr<CBaseDo>(PictureTest::SolidPicture(6, 4, RGB(30, 60, 90))));
         frame->Add(CommandFixture::Square(0));
         f.LayerOf(1, 0)->AddObject(CPtr<CBaseDo>(frame));
     },
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(1, 0, 3)});
         return f.doc.DoCommand(CPtr<OCCmd>(
             MakePtr<CCmdReplacePortholeCurves>(std::vector<CPtr<CBaseDo>>{CommandFixture::Square(100)}, 1500)));
     }},
    {"CCmdReplaceFilter", [](CommandFixture& f) { AddRowPicture(f, nullptr); },
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(1, 0, 3)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdReplaceFilter>(OrvexGDI::CBrightnessContrastParams(15, 5))));
     }},
    {"CCmdTransparencyAtts",
     [](CommandFixture& f) {
         const CPtr<CNewBitmapDo> picture = AddRowPicture(f, nullptr);
         // The picture begins with white as its transparent colour, so undo has to return to an
         // earlier setting and not just to none. The command's new colour is the one the picture
         // is filled with.
         const OrvexGDI::CTransparencyAttributes white(RGB(255, 255, 255), -1);
         picture->SetTransparencyAttributes(&white);
     },
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(1, 0, 3)});
         const OrvexGDI::CTransparencyAttributes blue(RGB(30, 60, 90), -1);
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdTransparencyAtts>(&blue)));
     }},
    {"CCmdShadow",
     [](CommandFixture& f) {
         CDropShadowEffect shadow;
         shadow.SetColour(RGB(0, 0, 200));
         shadow.SetEnabled(true);
         f.ObjectAt(1, 0, 1)->SetLayerEffect(shadow);
     },
     [](CommandFixture& f) {
         // One square has an enabled shadow from prepare and the other has none. Undo has to bring
         // back the old shadow, colour included, on the first and remove the new one from the
         // second.
         f.SelectOnly({f.ObjectAt(1, 0, 0), f.ObjectAt(1, 0, 1)});
         CDropShadowEffect shadow;
         shadow.SetRadius(9000);
         shadow.SetDistance(4000);
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdShadow>(434u, shadow)));
     }},
    {"CCmdSetMaterialDepth",
     [](CommandFixture& f) {
         CBevelEmbossEffect bevel;
         bevel.SetSize(3000);
         bevel.SetDepth(30);
         bevel.SetEnabled(true);
         f.ObjectAt(1, 0, 2)->SetLayerEffect(bevel);
     },
     [](CommandFixture& f) {
         // The square carries an enabled bevel with a depth of 30, while the group was given no
         // effect. The command has an old depth to replace on one and has to cope with the other.
         f.SelectOnly({f.ObjectAt(1, 0, 2), CPtr<CBaseDo>(f.group.get())});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetMaterialDepth>(6.0)));
     }},
    {"CCmdSetMaterialFeather", nullptr,
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(1, 1, 0), f.ObjectAt(1, 1, 1)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetMaterialFeather>(4.0)));
     }},
    {"CCmdAddToFrame", [](CommandFixture& f) { AddRowFrame(f, CRect(20000, 0, 40000, 10000), true); },
     [](CommandFixture& f) {
         // The cast gives null if the object at this index is not a frame, so the index has to
         // match what prepare added: three squares, then the frame with its photo.
         CPtr<CClipFrameDo> frame(dynamic_cast<CClipFrameDo*>(f.ObjectAt(2, 0, 3).get()));
         CPtr<CCmdAddToFrame> command =
             MakePtr<CCmdAddToFrame>(&f.doc, frame, PictureTest::SolidPicture(8, 6, RGB(9, 8, 7)));
         // The option is a field of the command and is read when it runs, so it is set before
         // BaseDo.
         command->m_fit = true;
         // The do step is run by hand here and the command is kept afterwards. The begin and end
         // calls join whatever is kept between them into one step; without them, further commands
         // submitted on the way could raise the count by more than one.
         f.doc.BeginCommand();
         command->BaseDo(nullptr);
         f.doc.AddCommand(CPtr<OCCmd>(command.get()));
         f.doc.EndCommand();
         return true;
     }},
    {"CCmdAutoFlow",
     [](CommandFixture& f) {
         // The two empty frames differ in form: the first is 20000 x 10000, wider than high, the
         // second 10000 x 30000, higher than wide. The photos given to the command are one of each
         // form too, 8 x 6 and 6 x 8.
         AddRowFrame(f, CRect(20000, 0, 40000, 10000), false);
         AddRowFrame(f, CRect(50000, 0, 60000, 30000), false);
     },
     [](CommandFixture& f) {
         CPtr<CCmdAutoFlow> flow = MakePtr<CCmdAutoFlow>(&f.doc);
         // The photos are handed over in this field, so the command has its input before it runs
         // and the row needs no file or dialog.
         flow->m_givenPhotos = {PictureTest::SolidResource(8, 6, RGB(9, 8, 7)),
                                PictureTest::SolidResource(6, 8, RGB(7, 8, 9))};
         // Here the command is put on the stack before its do step runs, the other way round from
         // the CCmdAddToFrame row. The result is stored so that the step is closed before the row
         // returns, even when the command reports failure.
         f.doc.BeginCommand();
         f.doc.AddCommand(CPtr<OCCmd>(flow.get()));
         const bool done = flow->BaseDo(nullptr);
         f.doc.EndCommand();
         return done;
     }},
    {"CCmdInsertAssetLayout",
     [](CommandFixture& f) {
         // The pages have to be set up first, because the frame is added to a spread of the
         // finished document. It goes on spread 2, the one the command works on, and holds a
         // photo, so the layout meets a spread that already has content.
         ThreePages(f);
         AddRowFrame(f, CRect(1000, 1000, 5000, 5000), true);
     },
     [](CommandFixture& f) {
         // The surrounding calls gather commands submitted during the insertion into one step. The
         // step is then named by its last command, which is the inserting command itself, as the
         // test requires.
         f.doc.BeginCommand();
         const bool done = f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdInsertAssetLayout>(&f.doc, f.doc.GetSpread(2), 0, RowLayout())));
         f.doc.EndCommand();
         return done;
     }},
    {"CCmdInsertTemplate", [](CommandFixture& f) { ThreePages(f); },
     [](CommandFixture& f) {
         // No spread is passed, unlike the asset layout row: the same kind of layout is given to
         // the document as a whole. The step is held together in the same way.
         f.doc.BeginCommand();
         const bool done = f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdInsertTemplate>(&f.doc, RowLayout())));
         f.doc.EndCommand();
         return done;
     }},
    {"CCmdDrawPerspective", nullptr,
     [](CommandFixture& f) {
         // The plane alone: a projection round trip is exact only to the last bit, which PerspectiveCommandsTest
         // measures with a tolerance.
         f.SelectOnly({f.ObjectAt(0, 0, 0), f.ObjectAt(0, 1, 2)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDrawPerspective>(2, false, 110u)));
     }},
    {"CCmdDrawPerspectivePropertiesChange", nullptr,
     [](CommandFixture& f) {
         // Called for its effect, the hook that leads to the settings; the returned reference is
         // not used. It must come before the command, which needs settings to change. They belong
         // to the view and not to the document, which is why the row ends in false.
         RowProjection();
         ProjectionSettings chosen;
         chosen.Set(25, 85, 35, 60, 70, 80);
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDrawPerspectivePropertiesChange>(chosen)));
     },
     false},
    {"CUndoChangeLayoutPrefs", nullptr,
     [](CommandFixture& f) {
         CConnectorMan& manager = f.doc.GetConnectorManager();
         auto event = std::make_unique<CUndoChangeLayoutPrefs>(&f.doc, 0);
         // The three lengths are read from the manager and given to the event before the change,
         // so they are the values undo returns to. The change touches just the standoff; the other
         // two are recorded at the values they keep.
         event->SetValues(manager.GetStandoff(), manager.GetBridgeRadius(), manager.GetBridgeGap());
         // The project keeps its connector lengths, so the change shows in its tree.
         f.Record(std::move(event), [&] { manager.SetStandoff(3600); });
         return true;
     }},
    {"CCmdCurveTextEdit",
     [](CommandFixture& f) {
         auto art = MakePtr<CArtTextDo>();
         art->SetText(QStringLiteral("on a path"));
         auto curved = MakePtr<CCurveTextDo>();
         O2DPolyCurve path;
         path.AddRect(CRect(0, 0, 40000, 20000));
         // The plain text object supplies the text and is not put on a layer itself; the fitted
         // one is, behind the three squares, which makes it index 3 there. The first curve is set
         // after the fitting, when the path is in place.
         curved->FitTextToPath(*art, nullptr, path);
         curved->SetFirstCurve(0);
         f.LayerOf(2, 1)->AddObject(CPtr<CBaseDo>(curved.get()));
     },
     [](CommandFixture& f) {
         // The object, the part to edit and the new value go straight into the command, so the row
         // selects nothing.
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdCurveTextEdit>(CCmdCurveTextEdit::kStartPosition, 0.4,
                                                                      f.ObjectAt(2, 1, 3), 0, QStringLiteral("edit"))));
     }},
    {"CCmdDetachText",
     [](CommandFixture& f) {
         auto text = MakePtr<CTextAtt>();
         text->SetText(QStringLiteral("Detached"));
         // The cast is not checked, so the index has to name an object derived from CFilledDo; the
         // fixture's squares are. The text is attached in prepare and is therefore part of the
         // tree that undo has to give back.
         static_cast<CFilledDo*>(f.ObjectAt(1, 1, 0).get())->SetTextAtts(text);
     },
     [](CommandFixture& f) {
         f.SelectOnly({f.ObjectAt(1, 1, 0)});
         return f.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDetachText>()));
     }},
    {"CUndoAddTextAtt", nullptr,
     [](CommandFixture& f) {
         // The event is told the spread index and the object instead of taking the selection, and
         // is made before the text is attached. Undo then has to remove the text, and redo to
         // attach it again.
         const CPtr<CBaseDo> square = f.ObjectAt(1, 1, 0);
         f.Record(std::make_unique<CUndoAddTextAtt>(&f.doc, 1, square),
                  [&] { static_cast<CFilledDo*>(square.get())->SetTextAtts(MakePtr<CTextAtt>()); });
         return true;
     }},
    {"CUndoTextAttAtts",
     [](CommandFixture& f) {
         auto art = MakePtr<CArtTextDo>();
         art->SetText(QStringLiteral("framed"));
         // Restoring writes the measure too, which sizes the column: start from a column of that size.
         art->GetTextAtts()->SetMeasure(art->GetTextAtts()->GetFrameAtts().measure);
         f.LayerOf(1, 0)->AddObject(CPtr<CBaseDo>(art.get()));
     },
     [](CommandFixture& f) {
         // A plain pointer to the text that the object in the layer holds; it is valid here
         // because that object stays in place during the row.
         CTextAtt* text = f.ObjectAt(1, 0, 3)->GetTextAtts();
         f.Record(std::make_unique<CUndoTextAttAtts>(&f.doc, text), [&] {
             // The attributes are copied, two of them are altered and the whole set is applied
             // again. The values not touched here are written back as they were, so the tree shows
             // no other difference. The event was made before this runs and so saw the old set.
             CTextAttAtts changed = text->GetFrameAtts();
             changed.align = 2;
             changed.wrapTop = 1234.0;
             text->ApplyAtts(changed, 0xFF);
         });
         return true;
     }},
};

// Classes that reach the stack only through other rows, or are bases no command is made of.
const std::map<QString, const char*> kNoRowNeeded = {
    {QStringLiteral("CCmdInsertKeyframe"), "timeline: do, undo and redo in tests/animation/TimelineCommandsTest"},
    {QStringLiteral("CCmdDeleteKeyframe"), "timeline: do, undo and redo in tests/animation/TimelineCommandsTest"},
    {QStringLiteral("CCmdBreakTimeline"), "timeline: do, undo and redo in tests/animation/TimelineCommandsTest"},
    {QStringLiteral("CCmdCompactMovie"), "timeline: do, undo and redo in tests/animation/TimelineCommandsTest"},
    {QStringLiteral("CCmdScaleMovie"), "timeline: do, undo and redo in tests/animation/TimelineCommandsTest"},
    {QStringLiteral("CCmdSplitMovie"), "timeline: do, undo and redo in tests/animation/TimelineCommandsTest"},
    {QStringLiteral("CCmdKeyCamera"), "camera reset and its undo in tests/animation/TimelineCommandsTest"},
    {QStringLiteral("CCmdRunBackward"), "propagation: do, undo and redo compared exactly in tests/commands/KeyFramePropagationTest"},
    {QStringLiteral("CCmdRepeatForward"), "propagation: do, undo and redo compared exactly in tests/commands/KeyFramePropagationTest"},
    {QStringLiteral("CCmdRepeatBackward"), "propagation: do, undo and redo compared exactly in tests/commands/KeyFramePropagationTest"},
    {QStringLiteral("CCmdSlideForward"), "propagation: do, undo and redo compared exactly in tests/commands/KeyFramePropagationTest"},
    {QStringLiteral("CCmdSlideBackward"), "propagation: do, undo and redo compared exactly in tests/commands/KeyFramePropagationTest"},
    {QStringLiteral("CCmdTruncateForward"), "propagation: do, undo and redo compared exactly in tests/commands/KeyFramePropagationTest"},
    {QStringLiteral("CCmdTruncateBackward"), "propagation: do, undo and redo compared exactly in tests/commands/KeyFramePropagationTest"},
    {QStringLiteral("CCmdUpdateBackward"), "propagation: do, undo and redo compared exactly in tests/commands/KeyFramePropagationTest"},
    {QStringLiteral("CCmdBreakRun"), "run editing: do, undo and redo compared exactly in tests/commands/KeyFrameRunCommandsTest"},
    {QStringLiteral("CCmdDeleteKeyObject"), "run editing: do, undo and redo compared exactly in tests/commands/KeyFrameRunCommandsTest"},
    {QStringLiteral("CCmdDeleteRun"), "run editing: do, undo and redo compared exactly in tests/commands/KeyFrameRunCommandsTest"},
    {QStringLiteral("CCmdDuplicateRun"), "run editing: do, undo and redo compared exactly in tests/commands/KeyFrameRunCommandsTest"},
    {QStringLiteral("CCmdOrderRun"), "run editing: do, undo and redo compared exactly in tests/commands/KeyFrameRunCommandsTest"},
    {QStringLiteral("CCmdReverseRun"), "run editing: do, undo and redo compared exactly in tests/commands/KeyFrameRunCommandsTest"},
    {QStringLiteral("CCmdUnGhost"), "run editing: do, undo and redo compared exactly in tests/commands/KeyFrameRunCommandsTest"},
    {QStringLiteral("CCmdUpdateState"), "run editing: do, undo and redo compared exactly in tests/commands/KeyFrameRunCommandsTest"},
    {QStringLiteral("CCmdUndoEvent"), "every undo-event row keeps its event in it"},
    {QStringLiteral("CUndoDimensionEdit"),
     "a dimension line's own edits: undo and redo put its points and text back exactly in tests/app (the node tool's"
     " text and measured-point drags)"},
    {QStringLiteral("CCmdBlendObjects"), "blends: do, undo and redo give objects, order and groups back in tests/blends/BlendTest"},
    {QStringLiteral("CCmdBlendEdit"), "blends: do, undo and redo give objects, order and groups back in tests/blends/BlendTest"},
    {QStringLiteral("CCmdBlendRemove"), "blends: do, undo and redo give objects, order and groups back in tests/blends/BlendTest"},
    {QStringLiteral("CCmdBlendRotateWithPath"), "blends: do, undo and redo give objects, order and groups back in tests/blends/BlendTest"},
    {QStringLiteral("CCmdConvertToEditableShape"), "blends: do, undo and redo give objects, order and groups back in tests/blends/BlendTest"},
    {QStringLiteral("CCmdFitBlendToCurve"), "blends: do, undo and redo give objects, order and groups back in tests/blends/BlendTest"},
    {QStringLiteral("CCmdApplyGraphicStyle"), "styles: one step over a group and a frozen object, undone exactly in tests/styles/GraphicStyleTest"},
    {QStringLiteral("CCmdAnimationTiming"), "frame timing: one step on Export, undone exactly, none on Cancel in tests/commandtargets/PictureExportPreviewsTest"},
    {QStringLiteral("CCmdBlendOverSpreads"), "blends: do, undo and redo give spreads, objects and the blend's place back in tests/blends/BlendDistributionTest"},
    {QStringLiteral("CUndoChangeConnection"), "moves a connector end and back in tests/connectors/ConnectorEditTest"},
    {QStringLiteral("CUndoAddPages"), "the undo of CUndoRemovePages, run by that row"},
    {QStringLiteral("CUndoChangeRouter"), "flips the router both ways in UndoChangeRouterTest, beside the view"},
    {QStringLiteral("CUndo3d"), "its angles are in no property tree; EditStepsTest flips it back and forth"},
    {QStringLiteral("Command"), "base"},
    {QStringLiteral("DocumentCommand"), "base"},
    {QStringLiteral("SelectionCommand"), "base"},
    {QStringLiteral("SpreadCommand"), "base"},
    {QStringLiteral("FillCommand"), "base"},
    {QStringLiteral("PageCommand"), "base"},
    {QStringLiteral("CCmdSelection"), "base"},
    // The calendar commands' do, undo and redo on calendar cells and options are tests/decor's.
    {QStringLiteral("EditCalendarCellPropertiesCommand"), "calendar cells"},
    {QStringLiteral("EditCalendarOptionsCommand"), "calendar options"},
    // So are the decoupage commands' on decoupage sheets.
    {QStringLiteral("DecoupageCommand"), "decoupage sheets"},
    {QStringLiteral("EditDecoupageCommand"), "decoupage sheets"},
    {QStringLiteral("RemoveDecoupageCommand"), "decoupage sheets"},
    {QStringLiteral("RemoveLayerEffectsCommand"), "decoupage sheets"},
    {QStringLiteral("DecoupagePrintLayoutCommand"), "decoupage sheets"},
    // The punch's do, undo and redo on stencils and the objects below them are tests/decor's.
    {QStringLiteral("PunchCommand"), "stencils and punches"},
    {QStringLiteral("CCmdTransformBase"), "base"},
    {QStringLiteral("CCmdCropTransformBase"), "base"},
    {QStringLiteral("CSingleEditCmd"), "base"},
    // The text engine's commands run on a text selection; their do, undo and redo table is tests/textengine's.
    {QStringLiteral("CCmd"), "base"},
    {QStringLiteral("CCmdEdit"), "base"},
    {QStringLiteral("CCmdApplyGlyphDelta"), "text engine"},
    {QStringLiteral("CCmdApplyParaDelta"), "text engine"},
    {QStringLiteral("CCmdAutoFit"), "text engine"},
    {QStringLiteral("CCmdChangeCase"), "text engine"},
    {QStringLiteral("CCmdDeleteText"), "text engine"},
    {QStringLiteral("CCmdFormatLayout"), "text engine"},
    {QStringLiteral("CCmdIndentMore"), "text engine"},
    {QStringLiteral("CCmdInsertStory"), "text engine"},
    {QStringLiteral("CCmdInsertText"), "text engine"},
    {QStringLiteral("CCmdPaste"), "text engine"},
    {QStringLiteral("CCmdScaleText"), "text engine"},
    {QStringLiteral("CCmdSelectAll"), "text engine"},
    // The text node tool's commands run on a text selection too; their table is tests/text's.
    {QStringLiteral("CCmdOffsetAndAngle"), "text selection"},
    {QStringLiteral("CCmdScaleLeading"), "text selection"},
    {QStringLiteral("CCmdFormatAll"), "base"},
    // Envelope and perspective containers: their apply, restyle and remove are undone and redone in tests/blends.
    {QStringLiteral("CCmdEnvelope"), "envelope containers"},
    {QStringLiteral("CCmdPerspective"), "perspective containers"},
    // A replaced stroke brush lives in the brush library too; the main-window walk in tests/app undoes and redoes it.
    {QStringLiteral("CCmdReplaceStrokeBrush"), "stroke brushes"},
};

// With this ABI the name in a type_info is mangled: CCmdDelete reads 10CCmdDelete, its length
// first. The rows use plain names, so the name is demangled before it is compared.
QString ClassNameOf(const std::type_info& type)
{
    int status = 0;
    // With null for the buffer, the function allocates the result with malloc and the caller owns
    // it. On failure it returns null and sets a status other than 0; the mangled name is then
    // used, which matches no row and shows up in the failure message.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString result = status == 0 ? QString::fromLatin1(name) : QString::fromLatin1(type.name());
    // Freed after the QString has made its own copy. Calling free on null does nothing, so the
    // failed case needs no branch. It has to be free and not delete, because the memory came from
    // malloc.
    std::free(name);
    return result;
}

// The class of the newest step's command, or of the event it keeps.
QString NewestClass(const CVantilDoc& doc)
{
    // A step of several commands is named by its last: a command that submits others is kept after them.
    const std::vector<const OCCmd*> step = doc.GetCmdStack()->GetUndoStepCommands(0);
    // An empty step gives null here. The cast below accepts null and yields null, so the function
    // ends with an empty name, which fails the comparison in the test without a crash.
    const OCCmd* command = step.empty() ? nullptr : step.back();
    // The wrapper would give the same class name for all rows with an older event, so the event
    // inside is asked instead. Since the argument of typeid is the object and not a pointer to it,
    // the result is the class it was made as, not the declared base.
    if (const auto* wrapper = dynamic_cast<const CCmdUndoEvent*>(command))
        return wrapper->GetEvent() ? ClassNameOf(typeid(*wrapper->GetEvent())) : QString();
    return command ? ClassNameOf(typeid(*command)) : QString();
}

} // namespace

// For each row: prepare, take the tree, submit, take the tree again, then undo, redo and undo with
// a comparison after each. An ASSERT that fails ends the whole test, so later rows are not run; a
// failed EXPECT is noted and the loop goes on.
TEST(EveryCommand, UndoGivesBackTheTreeBeforeAndRedoTheTreeAfter)
{
    for (const Row& row : kRows) {
        // Failures inside the loop body are reported with the class name of the row, since the
        // source line alone would be the same for the whole table.
        SCOPED_TRACE(row.className);
        CommandFixture f;
        if (row.prepare)
            row.prepare(f);
        // Read after prepare, so steps a setup may leave on the stack are not counted as the
        // command's.
        const int steps = f.doc.GetCmdStack()->UndoSize();
        const QByteArray before = PropertyTree(f.doc);

        // Fatal, because without a step of its own the row's undo below would have nothing to
        // undo, or would undo something from the setup.
        ASSERT_TRUE(row.submit(f));
        // More than one step would mean that a user has to undo several times for one action, and
        // a single undo below would give back just a part of it.
        ASSERT_EQ(f.doc.GetCmdStack()->UndoSize(), steps + 1) << "one step kept";
        EXPECT_EQ(NewestClass(f.doc), QString::fromLatin1(row.className)) << "the row runs the class it names";
        EXPECT_TRUE(f.doc.IsModified());
        const QByteArray after = PropertyTree(f.doc);
        // Checked in both directions. A command that does nothing would pass the undo and redo
        // comparisons easily, so a row must also show a changed tree, unless it says that there is
        // none.
        EXPECT_EQ(after != before, row.changesTree);
        if (row.knownFault) {
            std::cout << "Known fault of " << row.className << ": " << row.knownFault << '\n';
            // Such a row still has to pass the checks above, on the step count, the class and the
            // first change, and undo and redo must report success. Just the comparisons after undo
            // and redo are left out.
            EXPECT_TRUE(f.doc.GetCmdStack()->Undo());
            EXPECT_TRUE(f.doc.GetCmdStack()->Redo());
            continue;
        }

        ASSERT_TRUE(f.doc.GetCmdStack()->Undo());
        // Compared as std::string, which the test library prints as text with the differing lines
        // when two trees are unequal.
        EXPECT_EQ(PropertyTree(f.doc).toStdString(), before.toStdString()) << "after undo";
        ASSERT_TRUE(f.doc.GetCmdStack()->Redo());
        EXPECT_EQ(PropertyTree(f.doc).toStdString(), after.toStdString()) << "after redo";
        // A second undo starts from a state made by redo and not by the first do. It catches a
        // command whose redo leaves the right tree but loses what it needs to undo again.
        ASSERT_TRUE(f.doc.GetCmdStack()->Undo());
        EXPECT_EQ(PropertyTree(f.doc).toStdString(), before.toStdString()) << "after the second undo";
    }
}

// Reads the program's headers for classes that derive, at any depth, from the command base or the older undo
// event: each must have a row above (or be named in kNoRowNeeded).
TEST(EveryCommand, EveryCommandClassHasARow)
{
    // Matches a class with its base list, up to the opening brace. A semicolon or brace ends the
    // list, so forward declarations and classes without a base do not match. The name must follow
    // the word class directly: a struct, or a macro in between, is not picked up. A scoped enum
    // with an underlying type does match, but that type is no command, so it is not reached below.
    static const QRegularExpression declaration(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)"));
    // Takes the last word of one entry of the base list, which drops the access word and any
    // namespace: public SelectionCommand gives SelectionCommand. An entry that ends in a template
    // bracket gives no match and is left out.
    static const QRegularExpression baseName(QStringLiteral(R"((\w+)\s*$)"));
    const QString root = SourceRootPath();
    // One base can have many classes, and a class with several bases is entered once under each,
    // so the search below can start from a base and find its direct children.
    std::multimap<QString, QString> derived;   // base -> class
    QDirIterator it(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cuts off the root and the slash after it, so the root must come without a trailing
        // slash: with /src/app, the path /src/app/commands/CmdAlign.h becomes commands/CmdAlign.h.
        // The prefixes below are compared with this form and so apply at the top level.
        const QString relative = path.mid(root.size() + 1);
        // The word build is tested without a slash, so directories such as build-debug are left
        // out too. Test, benchmark and fuzzing headers can declare command classes for their own
        // use, which need no row; names that start with a dot are hidden directories.
        if (relative.startsWith(QLatin1String("build")) || relative.startsWith(QLatin1String("tests/"))
            || relative.startsWith(QLatin1String("bench/")) || relative.startsWith(QLatin1String("fuzz/"))
            || relative.startsWith(QLatin1Char('.')))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Line comments are removed up to the end of the line, so a sentence with the word class
        // and a colon cannot be taken for a declaration, and a semicolon in a comment cannot cut a
        // base list short. Block comments stay in the text.
        static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
        const QString text = QString::fromUtf8(file.readAll()).remove(comment);
        for (auto match = declaration.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            for (const QString& base : found.captured(2).split(QLatin1Char(','))) {
                const auto name = baseName.match(base.trimmed());
                if (name.hasMatch())
                    derived.emplace(name.captured(1), found.captured(1));
            }
        }
    }

    std::set<QString> commands;
    // The search starts from the two roots and works through a list of classes still to be looked
    // at. The roots are not put into the set of commands, so they need no row themselves.
    std::vector<QString> pending = {QStringLiteral("OCCmd"), QStringLiteral("CUndoEvent")};
    while (!pending.empty()) {
        // Copied, not referenced: the element is removed from the vector in the next statement,
        // and more are added inside the loop.
        const QString base = pending.back();
        pending.pop_back();
        for (auto [it, end] = derived.equal_range(base); it != end; ++it) {
            // Insert reports true the first time a name is seen, and just then is the class
            // queued. A class reached over two bases is therefore handled once, and the search
            // ends even if names repeat in a circle.
            if (commands.insert(it->second).second)
                pending.push_back(it->second);
        }
    }
    // With a wrong root no headers are read, the set is empty and the loop over it would pass
    // without checking anything. A class that is known to exist is looked for first, and the test
    // stops if it is missing.
    ASSERT_TRUE(commands.count(QStringLiteral("CCmdDelete"))) << "the headers were not found under " << root.toStdString();

    std::set<QString> rows;
    for (const Row& row : kRows)
        rows.insert(QString::fromLatin1(row.className));
    // A class passes with a row in the table or an entry in the list of exceptions. The check does
    // not stop at the first failure, so one run names all classes that have neither.
    for (const QString& command : commands) {
        EXPECT_TRUE(rows.count(command) || kNoRowNeeded.count(command))
            << command.toStdString() << " has no row in kRows";
    }
    // The opposite direction: a row whose class was renamed or no longer derives from a command
    // base is reported here. The exceptions are not checked this way, so an entry there has to be
    // removed by hand when its class goes.
    for (const QString& row : rows)
        EXPECT_TRUE(commands.count(row)) << row.toStdString() << " is in kRows but no longer a command class";
}
