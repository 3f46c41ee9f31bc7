// Blends in the real main window with the mouse only: two rectangles drawn, the Blend tool from Tools > Tool
// Select, a drag from one to the other makes a blend of six steps as one "Blend" step; the context bar's steps
// field makes it twelve as one more step; Ctrl+Z takes the steps back to six and then the blend away.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "controls/XtpPopupProfileButton.h"
#include "controls/XtpProfilePopup.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCCmd.h"
#include "tools/BlendMt.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CBlendDo* BlendJobBlend(CVantilDoc& project)
{
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    for (int i = 0; layer && i < layer->GetObjectCount(); ++i) {
        if (auto* blend = dynamic_cast<CBlendDo*>(layer->GetObject(i).get()))
            return blend;
    }
    return nullptr;
}

CXTPUnitEdit* BlendJobStepsField(CMainFrame& frame)
{
    mainjob::Gestures::Settle();
    return dynamic_cast<CXTPUnitEdit*>(mainjob::ContextBarControl(frame, 2301));
}

// The widget a person clicks for the context bar's control of the command.
QWidget* BlendJobBarButton(CMainFrame& frame, int command)
{
    mainjob::Gestures::Settle();
    return mainjob::ContextBarWidget(frame, command);
}

// The blend drawn alone on white, as the page would show it.
QImage BlendJobPicture(CBlendDo& blend)
{
    blend.UpdateBlend();
    CRect bounds = blend.GetBounds();
    bounds.InflateRect(7200, 7200);
    constexpr double scale = 1.0 / 1200.0;
    const CSize size(int(bounds.Width() * scale) + 1, int(bounds.Height() * scale) + 1);
    const CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(size);
    if (!target)
        return {};
    target->SetViewTransform(O2DLtGeneral(scale, 0, -bounds.left * scale, 0, scale, -bounds.top * scale));
    target->DrawRectangle(bounds, MakePtr<OrvexGDI::CGDIBrush>(RGB(255, 255, 255)), nullptr);
    const CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    blend.DrawToContext(context.get());
    return target->GetBitmap()->ToImage();
}

} // namespace

TEST(MainJob, ADragWithTheBlendToolBlendsTwoRectanglesAndTheBarChangesItsSteps)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4));
    person.DragOnPage(person.OnPage(0.6, 0.5), person.OnPage(0.8, 0.7));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = layer->GetObject(1);
    const int stepsBefore = project.GetCmdStack()->UndoSize();

    // The rectangles have no fill: the drag runs from a's left edge to b's.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Blend"}));
    person.DragOnPage(person.OnPage(0.1, 0.3), person.OnPage(0.6, 0.6));
    CBlendDo* blend = BlendJobBlend(project);
    ASSERT_NE(blend, nullptr) << "one drag makes a blend";
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), stepsBefore + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Blend"));
    EXPECT_EQ(layer->GetObjectCount(), 1);
    ASSERT_EQ(blend->GetGroupCount(), 1);
    const CPtr<CBlendGroup> group = blend->GetFirstGroup();
    EXPECT_EQ(group->GetSteps(), 6);
    EXPECT_EQ(group->GetStepObjects().size(), 6u);
    // The page now holds the blend alone; its two key objects keep the bar's own Blend Tool button usable.
    QWidget* blendToolButton = BlendJobBarButton(frame, int(CBlendMt::kToolCommand));
    ASSERT_NE(blendToolButton, nullptr);
    EXPECT_TRUE(blendToolButton->isEnabled());

    // The bar shows the blend's steps; twelve typed there is one more step.
    CXTPUnitEdit* steps = BlendJobStepsField(frame);
    ASSERT_NE(steps, nullptr);
    ASSERT_NE(steps->GetEdit(), nullptr);
    EXPECT_EQ(steps->GetEdit()->text().toInt(), 6);
    steps->GetEdit()->setFocus(Qt::MouseFocusReason);
    steps->GetEdit()->setText(QStringLiteral("12"));
    steps->GetUnitCtrl()->Commit();
    mainjob::Gestures::Settle();
    EXPECT_EQ(group->GetSteps(), 12);
    EXPECT_EQ(group->GetStepObjects().size(), 12u);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), stepsBefore + 2);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(group->GetSteps(), 6);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BlendJobBlend(project), nullptr);
    EXPECT_EQ(layer->GetObjects(), (std::vector<CPtr<CBaseDo>>{a, b}));

    // A marquee from the empty page round both rectangles, still with the Blend tool, leaves the two selected.
    person.DragOnPage(person.OnPage(0.05, 0.1), person.OnPage(0.9, 0.85));
    EXPECT_EQ(project.GetSelection()->GetCount(), 2);
    EXPECT_TRUE(project.GetSelection()->Contains(a.get()));
    EXPECT_TRUE(project.GetSelection()->Contains(b.get()));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), stepsBefore) << "a marquee is no step";

    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(BlendJobBlend(project), blend);

    // Remove Blend on the bar: the two key objects in the blend's place, one step; Ctrl+Z brings the blend back.
    person.ClickOnPage(person.OnPage(0.1, 0.3));
    QWidget* remove = BlendJobBarButton(frame, 861);
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isEnabled());
    mainjob::ClickWidget(remove);
    mainjob::Gestures::Settle();
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Remove Blend"));
    EXPECT_EQ(BlendJobBlend(project), nullptr);
    EXPECT_EQ(layer->GetObjectCount(), 2);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BlendJobBlend(project), blend);

    // The attribute profile button: a preset picked in its popup and OK is one "Edit Blend Item" step; Ctrl+Z
    // gives the even profile back.
    person.ClickOnPage(person.OnPage(0.1, 0.3));
    QWidget* profileButton = BlendJobBarButton(frame, 1882);
    ASSERT_NE(profileButton, nullptr);
    ASSERT_TRUE(profileButton->isEnabled());
    EXPECT_EQ(blend->GetFirstGroup()->GetAttributeProfile(), nullptr);
    const int beforeProfile = project.GetCmdStack()->UndoSize();
    mainjob::ClickWidget(profileButton);
    mainjob::Gestures::Settle();
    auto* profileControl = dynamic_cast<XtpPopupProfileButton*>(mainjob::ContextBarControl(frame, 1882));
    ASSERT_NE(profileControl, nullptr);
    XtpProfilePopup* popup = profileControl->GetPopup();
    ASSERT_NE(popup, nullptr) << "the click opens the curve editor";
    // The blend's own five presets, then OK and Cancel.
    const std::vector<std::unique_ptr<O2DDblCurve>> presets = CBlendMt::GetProfilePresets();
    ASSERT_EQ(popup->ButtonCount(), int(presets.size()) + 2);
    mainjob::ClickWidget(popup->Button(1));
    mainjob::ClickWidget(popup->Button(popup->ButtonCount() - 2));   // OK
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), beforeProfile + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Edit Blend Item"));
    ASSERT_NE(blend->GetFirstGroup()->GetAttributeProfile(), nullptr);
    EXPECT_EQ(*blend->GetFirstGroup()->GetAttributeProfile(), *presets[1]);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(blend->GetFirstGroup()->GetAttributeProfile(), nullptr);

    // Distribute on the bar: the two keys and six steps, one a spread, on seven new spreads after the blend's own,
    // one step; Ctrl+Z takes the spreads and the pieces away and gives the blend back, Ctrl+Y spreads it again.
    ASSERT_EQ(project.GetSpreadCount(), 1);
    person.ClickOnPage(person.OnPage(0.1, 0.3));
    QWidget* distribute = BlendJobBarButton(frame, 195);
    ASSERT_NE(distribute, nullptr);
    ASSERT_TRUE(distribute->isEnabled());
    const int beforeDistribute = project.GetCmdStack()->UndoSize();
    mainjob::ClickWidget(distribute);
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), beforeDistribute + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Distribute Blend Over Spreads"));
    const auto piecesBySpread = [&project] {
        std::vector<int> counts;
        for (int i = 0; i < project.GetSpreadCount(); ++i) {
            int count = 0;
            const CPtr<CSpread> spread = project.GetSpread(i);
            for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
                for (const CPtr<CBaseDo>& object : spread->GetLayer(l)->GetObjects())
                    count += dynamic_cast<CBlendDo*>(object.get()) ? 100 : 1;
            }
            counts.push_back(count);
        }
        return counts;
    };
    EXPECT_EQ(piecesBySpread(), std::vector<int>(8, 1)) << "one piece a spread and no blend left";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project.GetSpreadCount(), 1);
    EXPECT_EQ(BlendJobBlend(project), blend);
    EXPECT_EQ(layer->GetObjectCount(), 1);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(piecesBySpread(), std::vector<int>(8, 1));
}

// Three rectangles blended in a chain with two drags. A click on the second group's steps makes it the group the
// bar edits; the bar's "Shortest", Rotate with Path and Convert Blend to Group, and Tools > Fit Blend to Curve with
// a drawn line, are one step each that Ctrl+Z and Ctrl+Y take back and give again; the project saves and reopens
// with the same blend, its steps drawn alike.
TEST(MainJob, TheBlendBarsSettingsAConversionAndAFitToALineAreOneStepEachAndTheBlendReopensAlike)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    // The newest two steps: one step more is the new one above the one that was newest.
    const auto newestTwo = [&project] {
        const OCCmdStack& stack = *project.GetCmdStack();
        return QStringList{stack.UndoSize() > 0 ? stack.GetUndo(0)->GetDescription(100) : QString(),
                           stack.UndoSize() > 1 ? stack.GetUndo(1)->GetDescription(100) : QString()};
    };

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.2), person.OnPage(0.2, 0.3));
    person.DragOnPage(person.OnPage(0.45, 0.2), person.OnPage(0.55, 0.3));
    person.DragOnPage(person.OnPage(0.8, 0.2), person.OnPage(0.9, 0.3));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 3);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Blend"}));
    person.DragOnPage(person.OnPage(0.1, 0.25), person.OnPage(0.45, 0.25));
    person.DragOnPage(person.OnPage(0.45, 0.25), person.OnPage(0.8, 0.25));
    CBlendDo* blend = BlendJobBlend(project);
    ASSERT_NE(blend, nullptr);
    ASSERT_EQ(layer->GetObjectCount(), 1);
    ASSERT_EQ(blend->GetCount(), 3);
    ASSERT_EQ(blend->GetGroupCount(), 2);
    const CPtr<CBlendGroup> second = blend->GetGroup(1);
    ASSERT_EQ(blend->IndexOf(second->GetStartObject().get()), 1);
    auto* tool = dynamic_cast<CBlendMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);

    // The third of the second group's six steps has its left edge at 0.6 of the page.
    person.ClickOnPage(person.OnPage(0.1, 0.25));
    person.ClickOnPage(person.OnPage(0.6, 0.25));
    EXPECT_EQ(tool->GetCurrentGroup(), second) << "the click on its steps picks the group";
    EXPECT_EQ(blend->GetEditGroup(), second);

    // "Shortest" in the bar's colour list: one step, for that group only.
    auto* colours = qobject_cast<QComboBox*>(BlendJobBarButton(frame, 293));
    ASSERT_NE(colours, nullptr);
    const int shortest = colours->findText(QStringLiteral("Shortest"));
    ASSERT_EQ(shortest, 3);
    QStringList before = newestTwo();
    colours->setCurrentIndex(shortest);
    emit colours->activated(shortest);
    mainjob::Gestures::Settle();
    EXPECT_EQ(newestTwo(), (QStringList{QStringLiteral("Edit Blend Item"), before.front()}));
    EXPECT_EQ(second->GetColourBlend(), 3);
    EXPECT_EQ(blend->GetGroup(0)->GetColourBlend(), 0);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(second->GetColourBlend(), 0);
    EXPECT_EQ(newestTwo(), before);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(second->GetColourBlend(), 3);

    // Rotate with Path on the bar: one step.
    before = newestTwo();
    ASSERT_TRUE(mainjob::ClickContextBarButton(frame, 1924));
    EXPECT_EQ(newestTwo(), (QStringList{QStringLiteral("Rotate with Path"), before.front()}));
    EXPECT_TRUE(second->GetRotateWithPath());
    EXPECT_FALSE(blend->GetGroup(0)->GetRotateWithPath());
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(second->GetRotateWithPath());
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(second->GetRotateWithPath());

    // Convert Blend to Group on the bar: a group of the keys and the steps in the blend's place, one step.
    before = newestTwo();
    ASSERT_TRUE(mainjob::ClickContextBarButton(frame, 407));
    EXPECT_EQ(newestTwo().back(), before.front());
    ASSERT_EQ(layer->GetObjectCount(), 1);
    const auto* group = dynamic_cast<CGroupDo*>(layer->GetObject(0).get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCount(), 3 + 6 + 6);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BlendJobBlend(project), blend);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(BlendJobBlend(project), nullptr);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(BlendJobBlend(project), blend);

    // A line drawn below, picked with the blend, and Tools > Fit Blend to Curve: the group's path is the line's.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Straight Line"}));
    person.DragOnPage(person.OnPage(0.3, 0.7), person.OnPage(0.9, 0.6));
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> line = layer->GetObject(1);
    ASSERT_NE(dynamic_cast<CPolyCurveDo*>(line.get()), nullptr);
    const std::vector<CPoint> linePoints =
        dynamic_cast<CPolyCurveDo*>(line.get())->GetTransformedCurves()->GetAt(0).GetPoints();
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.1, 0.25));
    person.DragOnPage(person.OnPage(0.6, 0.65), person.OnPage(0.6, 0.65), Qt::ShiftModifier);
    ASSERT_EQ(project.GetSelection()->GetCount(), 2);
    const O2DCurve pathBefore = second->GetTransformedCurves()->GetAt(0);
    before = newestTwo();
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Fit Blend to Curve"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Fit Blend to Curve"}));
    EXPECT_EQ(newestTwo(), (QStringList{QStringLiteral("Fit Blend to Curve"), before.front()}));
    EXPECT_EQ(second->GetTransformedCurves()->GetAt(0).GetPoints(), linePoints);
    EXPECT_EQ(layer->GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(blend)})) << "the line became the path";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(second->GetTransformedCurves()->GetAt(0) == pathBefore);
    EXPECT_EQ(layer->GetObjectCount(), 2);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(second->GetTransformedCurves()->GetAt(0).GetPoints(), linePoints);

    // Saved and reopened: the same keys, groups and settings, and the steps drawn alike.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("blended.mivo"));
    ASSERT_TRUE(project.OnSaveDocument(path));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CBlendDo* read = BlendJobBlend(reopened);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 3);
    ASSERT_EQ(read->GetGroupCount(), 2);
    EXPECT_EQ(read->GetGroup(1)->GetColourBlend(), 3);
    EXPECT_TRUE(read->GetGroup(1)->GetRotateWithPath());
    EXPECT_EQ(read->GetGroup(1)->GetTransformedCurves()->GetAt(0).GetPoints(), linePoints);
    EXPECT_EQ(BlendJobPicture(*read), BlendJobPicture(*blend)) << "the steps are made again alike";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
