// The envelope container and its command: what is drawn, where children go when they leave, the steps and
// what a file keeps.
#include "commands/CommandTestSupport.h"
#include "fonts/PrivateFontConfig.h"

#include "blends/CmdEnvelope.h"
#include "blends/EnvelopeDo.h"
#include "platform/gdi/LineStyle.h"
#include "document/VantilCmdStack.h"
#include "objects/ArtTextDo.h"
#include "objects/ObjectPropertyLists.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DEnvelope.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "render/ObjectKinds.h"

using namespace CommandTest;

namespace {

// Checks an envelope container and the command that applies, restyles and removes it, on documents
// and layers built for each test. Wrap lays two rectangles side by side and runs the command on
// them; BentBounds then measures what the envelope draws, while the children's own bounds show
// whether their stored geometry was left alone. Undo and redo run on the command stack of the
// fixture's document, so steps come back in the reverse order of being done. A second fixture
// covers text, where a counting subclass shows whether bent copies were built anew or kept from an
// earlier paint.
CPtr<CBaseDo> EnvelopeRectangle(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    return MakePtr<CPolyCurveDo>(curves);
}

// An object of the connector kind, as the container recognises it.
class EnvelopeTestConnector : public CPolyCurveDo {
public:
    QString GetRuntimeClassName() const override { return QStringLiteral("CConnectorDo"); }
};

// A line of text that counts how often it is turned into curves: once for each bending of it.
class CountingText : public CArtTextDo {
public:
    void ConvertToCurves(DrawObjectList& out) override
    {
        // Counted before the base class does the work, so a conversion that yields no curves is
        // counted too.
        ++conversions;
        CArtTextDo::ConvertToCurves(out);
    }
    int conversions = 0;
};

// Paints the object as a view does, on the screen's drawing path.
void Paint(CBaseDo& object)
{
    OrvexGDI::CBitmapRC rc;
    // A drawing area 288000 units square on 200 by 200 pixels. The assertion is fatal to this
    // helper alone: on failure it returns without drawing, and the calling test runs on with the
    // failure recorded.
    ASSERT_TRUE(rc.Create(CSize(200, 200), 32, CRect(0, 0, 4 * 72000, 4 * 72000)));
    object.Draw(&rc);
}

// Measures the drawn result, not the children: GetCurves hands out the bent curves and their boxes
// are joined. The empty starting rectangle must not count in the union; taken as a point at the
// origin, it would make a drawing that begins at 10000, 5000 measure from 0, 0.
CRect BentBounds(CEnvelopeDo& envelope)
{
    O2DPolyPolyCurve curves;
    envelope.GetCurves(curves);
    CRect bounds;
    for (int i = 0; i < curves.GetSize(); ++i)
        bounds = UnionOf(bounds, curves.GetAt(i).GetBBox(), UnionSkips::Null);
    return bounds;
}

class Envelopes : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        // The tests undo and redo several steps in a row, so the stack needs room for them. The
        // base SetUp runs first, before the document is used.
        doc.GetCmdStack()->SetStackSize(20);
    }
    bool Do(const CPtr<OCCmd>& command, CSelection* target = nullptr) { return doc.DoCommand(command, target); }
    bool Undo() { return doc.GetCmdStack()->Undo(); }
    bool Redo() { return doc.GetCmdStack()->Redo(); }

    // Two rectangles on the layer, wrapped in an envelope of the style; the envelope is selected.
    CPtr<CEnvelopeDo> Wrap(CLayer& layer, int style)
    {
        layer.AddObject(EnvelopeRectangle(CRect(0, 0, 36000, 36000)));
        layer.AddObject(EnvelopeRectangle(CRect(36000, 0, 72000, 36000)));
        // Selects whatever the layer holds, so the layer has to be empty before Wrap is called; an
        // object already there would be offered to the envelope too. Together the two rectangles
        // cover 0, 0 to 72000, 36000, the extent the tests compare against.
        const auto selection = Select(layer.GetObjects());
        const auto command = MakePtr<CCmdEnvelope>(&doc, CCmdEnvelope::Apply, style);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A failed command or cast shows up as a null result, which callers have
        // to check before using the envelope.
        EXPECT_TRUE(Do(CPtr<OCCmd>(command.get()), selection.get()));
        return CPtr<CEnvelopeDo>(dynamic_cast<CEnvelopeDo*>(command->GetContainer().get()));
    }
};

} // namespace

TEST_F(Envelopes, ApplyWrapsWhatItAcceptsAndUndoPutsEachObjectBackAtItsPlace)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const auto objects = Fill(layer, 3);
    // A connector is no shape to bend: it stays, and leaves the selection.
    const CPtr<CBaseDo> link = MakePtr<EnvelopeTestConnector>();
    layer.AddObject(link);
    // Taken once the connector is on the layer, so the comparison after the undo covers that
    // object as well.
    const QString before = DocumentText(doc);
    // Picked against the stacking order on purpose: the envelope's children come in the order of
    // the selection, objects[2] before objects[0], while the undo has to restore the layer's own
    // order, with objects[1] between them again.
    const auto selection = Select({objects[2], link, objects[0]});

    const auto command = MakePtr<CCmdEnvelope>(&doc, CCmdEnvelope::Apply, 3);
    ASSERT_TRUE(Do(CPtr<OCCmd>(command.get()), selection.get()));
    const CPtr<CEnvelopeDo> envelope(dynamic_cast<CEnvelopeDo*>(command->GetContainer().get()));
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->GetObjects(), (std::vector<CPtr<CBaseDo>>{objects[2], objects[0]}));
    EXPECT_EQ(envelope->GetStyle(), 3);
    EXPECT_EQ(link->GetLayerLink(), &layer);
    EXPECT_EQ(doc.GetSelection()->GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(envelope.get())}));
    EXPECT_EQ(command->GetDescription(255), QStringLiteral("Envelope"));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{objects[0], objects[1], objects[2], link}));
    EXPECT_EQ(DocumentText(doc), before);
    ASSERT_TRUE(Redo());
    // Read through the pointer taken before the undo, so this very container must hold its two
    // children and its style again after the redo.
    EXPECT_EQ(envelope->GetCount(), 2);
    EXPECT_EQ(envelope->GetStyle(), 3);
}

TEST_F(Envelopes, APresetBendsTheDrawingButNotTheChildren)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const CPtr<CEnvelopeDo> envelope = Wrap(layer, 2);   // the top arches up
    ASSERT_TRUE(envelope);
    // The child still reports its flat rectangle. The bending shows in the envelope's curves
    // alone, which is what allows a removal or another preset to start from unbent shapes.
    EXPECT_EQ(envelope->GetChild(0)->GetBounds(), CRect(0, 0, 36000, 36000));
    const CRect bent = BentBounds(*envelope);
    EXPECT_LT(bent.top, -36000 / 5) << "the top edge rises";
    EXPECT_EQ(bent.bottom, 36000);
    // A point 4500 above the children's top edge, in the middle of the width: it lies outside both
    // rectangles but under the arch, so the hit test has to go by the bent drawing. The next
    // point, at 50000, is below the bottom edge at 36000.
    EXPECT_TRUE(envelope->HitTest(CPoint(36000, -36000 / 8)));
    EXPECT_FALSE(envelope->HitTest(CPoint(36000, 50000)));
}

TEST_F(Envelopes, MovingTheEnvelopeMovesTheDrawingAndRemovingItPlacesTheChildrenThere)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const CPtr<CEnvelopeDo> envelope = Wrap(layer, 0);
    ASSERT_TRUE(envelope);
    const CPtr<CBaseDo> first = envelope->GetChild(0);
    auto fill = std::make_unique<OrvexGDI::CFillLinear>();
    fill->SetDefaultControls(CRect(0, 0, 36000, 36000));
    first->SetBrushFill(fill.get(), false, false);
    // A copy of the control points, not a reference, since the fill is moved by the steps that
    // follow and these are the values to compare with.
    const std::vector<O2DDblPoint> controls = first->GetBrushFill(false, false)->GetControls();

    // The move is held by the envelope while the children stay at the origin. The drawing goes
    // from 0, 0, 72000, 36000 to 10000, 5000, 82000, 41000. Fills are the exception: the child's
    // control points shift by 10000 at once.
    envelope->Transform(O2DLtTranslate(10000, 5000));
    EXPECT_EQ(first->GetBounds(), CRect(0, 0, 36000, 36000)) << "children keep their geometry";
    EXPECT_EQ(BentBounds(*envelope), CRect(10000, 5000, 82000, 41000));
    EXPECT_EQ(first->GetBrushFill(false, false)->GetControls()[0].x, controls[0].x + 10000) << "fills follow";
    // A new line keeps the placement: the children still leave where they are drawn.
    const OrvexGDI::CLineStyleSolid line(400);
    envelope->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    EXPECT_EQ(BentBounds(*envelope), CRect(10000, 5000, 82000, 41000));

    const auto selection = Select({CPtr<CBaseDo>(envelope.get())});
    const auto remove = MakePtr<CCmdEnvelope>(&doc, CCmdEnvelope::Remove);
    ASSERT_TRUE(Do(CPtr<OCCmd>(remove.get()), selection.get()));
    EXPECT_EQ(remove->GetDescription(255), QStringLiteral("Remove Envelope"));
    ASSERT_EQ(layer.GetObjectCount(), 2);
    EXPECT_EQ(layer.GetObject(0), first);
    EXPECT_EQ(first->GetBounds(), CRect(10000, 5000, 46000, 41000)) << "placed where it was drawn";
    // The fill already followed the envelope's move, so placing the child must not shift it again:
    // the first control point stays 10000 to the right of where it began, not 20000. The geometry,
    // which had not moved until now, goes from 0..36000 to 10000..46000 across.
    EXPECT_EQ(first->GetBrushFill(false, false)->GetControls()[0].x, controls[0].x + 10000) << "fill not moved twice";
    EXPECT_EQ(doc.GetSelection()->GetCount(), 2);

    ASSERT_TRUE(Undo());
    ASSERT_EQ(layer.GetObjectCount(), 1);
    EXPECT_EQ(layer.GetObject(0), CPtr<CBaseDo>(envelope.get())) << "the same envelope comes back";
    // The undo has to take the placement out of the child again. Were the child left at 10000, the
    // envelope's own move would come on top of it and the drawing would end up at 20000.
    EXPECT_EQ(first->GetBounds(), CRect(0, 0, 36000, 36000));
    EXPECT_EQ(BentBounds(*envelope), CRect(10000, 5000, 82000, 41000));
}

TEST_F(Envelopes, AChildsOwnNewFillIsDrawnAtTheNextPaint)
{
    const CPtr<CSpread> spread = AddSpread();
    const CPtr<CEnvelopeDo> envelope = Wrap(*spread->GetLayer(0), 3);
    ASSERT_TRUE(envelope);
    // Paints before asking for the curves, so that anything the envelope keeps between paints has
    // been built by then. The second call therefore shows whether a changed child fill gets past
    // those kept copies.
    const auto bentFills = [&] {
        Paint(*envelope);
        DrawObjectList curves;
        envelope->ConvertToCurves(curves);
        std::vector<COLORREF> colours;
        for (const CPtr<CBaseDo>& curve : curves) {
            const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(curve->GetBrushFill(false, false));
            // RGB leaves the top byte zero, so COLORREF(-1) cannot equal a real colour and marks a
            // curve whose fill is not a solid one.
            colours.push_back(solid ? solid->GetColour().GetRGB() : COLORREF(-1));
        }
        return colours;
    };
    const OrvexGDI::CFillSolid red(RGB(200, 0, 0), QString());
    envelope->SetBrushFill(&red, false, false);
    EXPECT_EQ(bentFills(), (std::vector<COLORREF>{RGB(200, 0, 0), RGB(200, 0, 0)}));
    // As an undo of a fill step gives a child its own fill back.
    const OrvexGDI::CFillSolid blue(RGB(0, 0, 200), QString());
    // Set on the child directly, not through the envelope, which has to notice the change by
    // itself. The first child must keep the red it was given through the envelope.
    envelope->GetChild(1)->SetBrushFill(&blue, false, false);
    EXPECT_EQ(bentFills(), (std::vector<COLORREF>{RGB(200, 0, 0), RGB(0, 0, 200)}));
}

TEST_F(Envelopes, TwoRestylesUndoneTwiceGiveTheFirstPresetBack)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const CPtr<CEnvelopeDo> envelope = Wrap(layer, 2);
    ASSERT_TRUE(envelope);
    const CRect first = BentBounds(*envelope);
    // Two separate steps, 2 to 5 and 5 to 9. Undoing has to pass through 5 before it reaches 2, so
    // each step must remember the style it replaced and not the one from the first apply.
    for (const int style : {5, 9}) {
        const auto selection = Select({CPtr<CBaseDo>(envelope.get())});
        ASSERT_TRUE(Do(MakePtr<CCmdEnvelope>(&doc, CCmdEnvelope::Restyle, style), selection.get()));
        EXPECT_EQ(envelope->GetStyle(), style);
    }
    EXPECT_NE(BentBounds(*envelope), first);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(envelope->GetStyle(), 5);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(envelope->GetStyle(), 2);
    EXPECT_EQ(BentBounds(*envelope), first);
    // A style the table does not have changes nothing.
    const auto selection = Select({CPtr<CBaseDo>(envelope.get())});
    // The command's result is left unchecked; what counts is that the envelope keeps style 2.
    Do(MakePtr<CCmdEnvelope>(&doc, CCmdEnvelope::Restyle, 24), selection.get());
    EXPECT_EQ(envelope->GetStyle(), 2);
}

TEST_F(Envelopes, EditingTheCurveMakesItTheUsersStyle)
{
    const CPtr<CSpread> spread = AddSpread();
    const CPtr<CEnvelopeDo> envelope = Wrap(*spread->GetLayer(0), 4);
    ASSERT_TRUE(envelope);
    EXPECT_FALSE(envelope->CanAddNodes());
    // BeginEdit hands out the envelope's own curve to be changed in place, and EndEdit closes the
    // change. GetCorners gives node indices into that curve, not positions, which is why the value
    // goes to SetPoint as an index. After the edit the style reads 1, the number for a curve of
    // the user's own.
    O2DPolyCurve& curve = envelope->BeginEdit();
    const int corner = envelope->GetEnvelope().GetCorners()[2];
    curve.GetAt(0).SetPoint(corner, CPoint(100000, 50000));
    envelope->EndEdit();
    EXPECT_EQ(envelope->GetStyle(), 1);
    // The corner was dragged to 100000, well beyond the original right edge at 72000. The check
    // leaves 1000 units of slack instead of asking for the exact position.
    EXPECT_GE(BentBounds(*envelope).right, 99000);
}

TEST_F(Envelopes, AnEnvelopeIsSavedAndReadBackDrawingTheSame)
{
    const CPtr<CSpread> spread = AddSpread();
    const CPtr<CEnvelopeDo> envelope = Wrap(*spread->GetLayer(0), 7);
    ASSERT_TRUE(envelope);
    // Doubling the width gives the envelope a transform other than the identity. Without it, a
    // transform lost on saving would go unnoticed, as the default would compare equal.
    envelope->Transform(O2DLtScale(2, 1));
    const CRect drawn = BentBounds(*envelope);

    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);
    WritePropertyList(root, "Objects", {CPtr<CBaseDo>(envelope.get())});
    // Switched on between writing and reading: from here a value absent from the node is read as
    // its default instead of leaving the member as it was.
    session->SetResetsMissing(true);
    std::vector<CPtr<CBaseDo>> read;
    ASSERT_TRUE(ReadObjectArrayProperty(root, "Objects", read));
    ASSERT_EQ(read.size(), 1u);
    auto* back = dynamic_cast<CEnvelopeDo*>(read[0].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetStyle(), 7);
    EXPECT_EQ(back->GetAccumulatedTransform(), envelope->GetAccumulatedTransform());
    EXPECT_EQ(back->GetCount(), 2);
    EXPECT_EQ(BentBounds(*back), drawn);
}

TEST_F(Envelopes, ANodeThatHoldsNoEnvelopeKeepsTheCurrentOneAndMissingValuesReadAsDefaults)
{
    auto envelope = MakePtr<CEnvelopeDo>();
    envelope->RestoreEnvelope(*O2DGetDefaultEnvelopeStyles().GetAt(5), 5);
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);
    // Puts an object of another class where the envelope is expected. Reading still succeeds and
    // the curve of preset 5 stays, but the style falls back to 1 because the node holds no Style
    // value, and the transform becomes the identity for the same reason.
    root->PutChild("Envelope")->PutObject(MakePtr<CPolyCurveDo>().get(), QStringLiteral("CPolyCurveDo"));
    session->SetResetsMissing(true);
    ASSERT_TRUE(envelope->SetProperties(root));
    EXPECT_TRUE(envelope->GetEnvelope().IsUntransformedEqual(*O2DGetDefaultEnvelopeStyles().GetAt(5)));
    EXPECT_EQ(envelope->GetStyle(), 1);
    EXPECT_TRUE(envelope->GetAccumulatedTransform().IsIdentity());

    // A style the table does not hold is the user's own; one it holds is kept.
    for (const auto& [stored, read] : {std::pair{qint32(O2DEnvelopeStyles::kCount), 1}, std::pair{qint32(-3), 1},
                                       std::pair{qint32(O2DEnvelopeStyles::kCount - 1), O2DEnvelopeStyles::kCount - 1}}) {
        // The same node is reused, so each pass overwrites the last value. Valid styles end at
        // kCount - 1: kCount itself and -3 both read as 1, while kCount - 1 is kept.
        root->PutValue("Style", CVariant(stored));
        ASSERT_TRUE(envelope->SetProperties(root));
        EXPECT_EQ(envelope->GetStyle(), read) << stored;
    }
}

TEST_F(Envelopes, RemovingPutsTheChildrenOnTopOfTheCurrentLayerAndUndoPutsTheEnvelopeBackBelowTheOthers)
{
    const CPtr<CSpread> spread = AddSpread(1);
    CLayer& lower = *spread->GetLayer(0);
    CLayer& upper = *spread->GetLayer(1);
    const CPtr<CEnvelopeDo> envelope = Wrap(lower, 0);
    ASSERT_TRUE(envelope);
    const std::vector<CPtr<CBaseDo>> children = envelope->GetObjects();
    // Added after the wrap, so this object lies above the envelope on the lower layer. It is what
    // shows that the undo returns the envelope to its old position and not to the top.
    const CPtr<CBaseDo> above = Fill(lower, 1)[0];
    const CPtr<CBaseDo> there = Fill(upper, 1)[0];
    // The current layer decides where the children go, not the layer the envelope was on. They are
    // added above the object already there, in their order within the envelope.
    spread->SetCurrentLayer(1, false);

    const auto selection = Select({CPtr<CBaseDo>(envelope.get())});
    ASSERT_TRUE(Do(MakePtr<CCmdEnvelope>(&doc, CCmdEnvelope::Remove), selection.get()));
    EXPECT_EQ(lower.GetObjects(), (std::vector<CPtr<CBaseDo>>{above}));
    EXPECT_EQ(upper.GetObjects(), (std::vector<CPtr<CBaseDo>>{there, children[0], children[1]}));
    EXPECT_EQ(doc.GetSelection()->GetObjects(), children);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(lower.GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(envelope.get()), above}));
    EXPECT_EQ(upper.GetObjects(), (std::vector<CPtr<CBaseDo>>{there}));
    EXPECT_EQ(envelope->GetObjects(), children);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(upper.GetObjects(), (std::vector<CPtr<CBaseDo>>{there, children[0], children[1]}));
}

TEST_F(Envelopes, AClonedCommandMakesItsOwnContainerAndIsUndoneOnItsOwn)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const auto first = Fill(layer, 2);
    const auto apply = MakePtr<CCmdEnvelope>(&doc, CCmdEnvelope::Apply, 3);
    // The selection made here is a temporary that lives until the call has returned.
    ASSERT_TRUE(Do(CPtr<OCCmd>(apply.get()), Select(first).get()));
    const CPtr<CContainerDo> original = apply->GetContainer();
    ASSERT_TRUE(original);

    const CPtr<OCCmd> copy = apply->Clone();
    auto* clone = dynamic_cast<CCmdEnvelope*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetContainer(), nullptr) << "nothing of the step made is carried over";
    EXPECT_EQ(clone->GetDescription(255), apply->GetDescription(255));
    const auto second = Fill(layer, 2);
    ASSERT_TRUE(Do(copy, Select(second).get()));
    const CPtr<CEnvelopeDo> made(dynamic_cast<CEnvelopeDo*>(clone->GetContainer().get()));
    ASSERT_TRUE(made);
    EXPECT_NE(made.get(), original.get());
    EXPECT_EQ(made->GetObjects(), second);
    EXPECT_EQ(made->GetStyle(), 3);
    EXPECT_EQ(original->GetObjects(), first);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(original->GetObjects(), first) << "the first envelope is left alone";
    // Undoing the clone's step releases the second pair alone; the first envelope stays below
    // them. The next undo puts the first pair back in the place it held, under the second pair.
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(original.get()), second[0], second[1]}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{first[0], first[1], second[0], second[1]}));

    // A clone of a removal takes apart the envelope it is done on, not the one the original took apart.
    ASSERT_TRUE(Redo());
    ASSERT_TRUE(Redo());
    const auto remove = MakePtr<CCmdEnvelope>(&doc, CCmdEnvelope::Remove);
    ASSERT_TRUE(Do(CPtr<OCCmd>(remove.get()), Select({CPtr<CBaseDo>(original.get())}).get()));
    // With both applies redone the layer holds original, made. Removing original puts its children
    // on top: made, first[0], first[1]. The clone then takes made apart, which gives first[0],
    // first[1], second[0], second[1]. Undoing that step has to return made to the bottom position
    // it had before.
    const CPtr<OCCmd> removeAgain = remove->Clone();
    ASSERT_TRUE(Do(removeAgain, Select({CPtr<CBaseDo>(made.get())}).get()));
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{first[0], first[1], second[0], second[1]}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(made->GetObjects(), second);
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(made.get()), first[0], first[1]}))
        << "back at its place, below what the first removal put on top";
}

// Kept apart from the other fixture because text needs fonts to become curves. The private font
// set-up runs once, before the first test of this suite, and an empty result fails it.
class EnvelopedTexts : public DocFixture {
protected:
    static void SetUpTestSuite() { ASSERT_FALSE(UsePrivateFontConfig().isEmpty()); }
};

TEST_F(EnvelopedTexts, ATextIsBentOnceForManyPaintsAndAgainWhenItOrTheEnvelopeChanges)
{
    const CPtr<CSpread> spread = AddSpread();
    const auto text = MakePtr<CountingText>();
    text->SetText(QStringLiteral("Mivora"));
    text->Transform(O2DLtGeneral(1, 0, 36000, 0, 1, 72000));
    spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(text.get()));
    const auto apply = MakePtr<CCmdEnvelope>(&doc, CCmdEnvelope::Apply, 3);
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(apply.get()), Select({CPtr<CBaseDo>(text.get())}).get()));
    const CPtr<CEnvelopeDo> envelope(dynamic_cast<CEnvelopeDo*>(apply->GetContainer().get()));
    ASSERT_TRUE(envelope);
    Paint(*envelope);
    // The starting count for the comparisons below. It is at least 1 and not exactly 1, as the
    // test does not fix how many conversions the first bending takes.
    const int once = text->conversions;
    EXPECT_GE(once, 1);
    const CRect drawn = BentBounds(*envelope);
    for (int i = 0; i < 3; ++i)
        Paint(*envelope);
    EXPECT_EQ(BentBounds(*envelope), drawn);
    EXPECT_EQ(text->conversions, once) << "the bent copies are kept between paints";

    // An edit of the text is bent at the next paint.
    text->SetText(QStringLiteral("Mivora Mivora"));
    Paint(*envelope);
    EXPECT_GT(text->conversions, once);
    const CRect edited = BentBounds(*envelope);
    EXPECT_NE(edited, drawn);
    const int afterEdit = text->conversions;
    Paint(*envelope);
    EXPECT_EQ(text->conversions, afterEdit);

    envelope->Transform(O2DLtTranslate(7200, 0));
    Paint(*envelope);
    // A plain move also causes a new conversion, and the drawing lands exactly 7200 further right.
    EXPECT_GT(text->conversions, afterEdit);
    EXPECT_EQ(BentBounds(*envelope).left, edited.left + 7200);
}
