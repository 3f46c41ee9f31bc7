// The roughen tool on a view: a drag up from the selection roughens it from the roughness of the last selected
// object; a shape chosen from the bar after a fresh object was roughened waits for the next drag, after a drag
// from a roughened one applies at once; a web object refuses a press; what cannot be roughened leaves the
// selection only with the step that roughens the rest; a double click smooths the selected containers only.
#include "ToolTestSupport.h"

#include "blends/RoughenDo.h"
#include "document/SelectionFeedback.h"
#include "objects/PolyCurveDo.h"
#include "platform/ui/XTPControlComboBox.h"
#include "tools/RoughenMt.h"

#include <gtest/gtest.h>

namespace {

using tooltest::ToolView;

// A square that answers as a web object does.
class WebSquareDo : public CPolyCurveDo {
public:
    using CPolyCurveDo::CPolyCurveDo;
    bool IsWebObject() const override { return true; }
};

// One pixel is 1500 units: ten pixels up add 7500 to the roughness.
constexpr double kTenPixelsUp = 7500;

struct RoughenView : ToolView {
    RoughenView()
    {
        doc.GetCmdStack()->SetStackSize(20);
        square = AddSquare(QStringLiteral("square"), 72000, 72000, 144000);
        Select({square});
        view->SetMouseToolByClass(QStringLiteral("CRoughenMt"), true);
        roughen = dynamic_cast<CRoughenMt*>(view->GetMouseTool());
    }

    // A roughen container round a copy of a square at the same place, with the given roughness, on the page.
    CPtr<CRoughenDo> AddRoughened(double amount)
    {
        const CPtr<CBaseDo> inner = AddSquare(QStringLiteral("inner"), 72000, 72000, 144000);
        doc.GetSpread(0)->GetCurrentLayer()->RemoveObject(inner);
        auto container = MakePtr<CRoughenDo>(inner, 0);
        container->SetAmount(amount);
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(container.get()));
        return container;
    }
    CPtr<CBaseDo> AddWebSquare()
    {
        O2DPolyCurve curves;
        curves.AddRect(CRect(144000, 144000, 216000, 216000));
        CPtr<CBaseDo> web(MakePtr<WebSquareDo>(curves));
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(web);
        return web;
    }
    void DragUp(int pixels)
    {
        const CPoint middle = At(144000, 144000);
        Drag(middle, Offset(middle, 0, -pixels));
    }
    void ChooseShape(int shape)
    {
        CXTPControlComboBox shapes;
        shapes.SetID(CRoughenMt::kShapeControl);
        for (int i = 0; i <= shape; ++i)
            shapes.AddString(QString::number(i));
        shapes.SetCurSel(shape);
        shapes.NotifyThrough(view.get(), CBN_XTP_EXECUTE);
    }
    CRoughenDo* Selected(int index) const
    {
        const CSelection::ObjectList& objects = doc.GetSelection()->GetObjects();
        return index < int(objects.size()) ? dynamic_cast<CRoughenDo*>(objects[size_t(index)].get()) : nullptr;
    }

    CPtr<CBaseDo> square;
    CRoughenMt* roughen = nullptr;
};

} // namespace

TEST(RoughenTool, ANewShapeWaitsForTheNextDragAfterAFreshObjectIsRoughened)
{
    RoughenView t;
    ASSERT_NE(t.roughen, nullptr);
    const int steps = t.UndoSteps();
    t.DragUp(40);
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    CRoughenDo* container = t.Selected(0);
    ASSERT_NE(container, nullptr);
    EXPECT_NEAR(container->GetAmount(), 4 * kTenPixelsUp, 1);

    // The drag started from no roughness: the shape is kept for the next drag.
    t.ChooseShape(2);
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.roughen->GetShape(), 2);
    EXPECT_EQ(container->GetStyle(), 0);

    t.DragUp(10);
    ASSERT_EQ(t.UndoSteps(), steps + 2);
    ASSERT_EQ(t.Selected(0), container);
    EXPECT_EQ(container->GetStyle(), 2);
    EXPECT_NEAR(container->GetAmount(), 5 * kTenPixelsUp, 1);

    // That drag started from a roughened object: a new shape applies at once, at the roughness it reached.
    t.ChooseShape(1);
    EXPECT_EQ(t.UndoSteps(), steps + 3);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Roughen"));
    EXPECT_EQ(container->GetStyle(), 1);
    EXPECT_NEAR(container->GetAmount(), 5 * kTenPixelsUp, 1);
}

TEST(RoughenTool, ADragStartsFromTheRoughnessOfTheLastSelectedObject)
{
    RoughenView t;
    ASSERT_NE(t.roughen, nullptr);
    const CPtr<CRoughenDo> smooth = t.AddRoughened(10000);
    const CPtr<CRoughenDo> rough = t.AddRoughened(40000);
    t.Select({CPtr<CBaseDo>(smooth.get()), CPtr<CBaseDo>(rough.get())});
    t.DragUp(10);
    EXPECT_NEAR(t.roughen->GetLastStartAmount(), 40000, 1);
    EXPECT_NEAR(smooth->GetAmount(), 40000 + kTenPixelsUp, 1);
    EXPECT_NEAR(rough->GetAmount(), 40000 + kTenPixelsUp, 1);

    // Last the plain square: the drag starts from none and wraps it.
    t.Select({CPtr<CBaseDo>(rough.get()), t.square});
    t.DragUp(10);
    EXPECT_NEAR(t.roughen->GetLastStartAmount(), 0, 1);
    EXPECT_NEAR(rough->GetAmount(), kTenPixelsUp, 1);
    ASSERT_EQ(t.doc.GetSelection()->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(t.Selected(i), nullptr);
        EXPECT_NEAR(t.Selected(i)->GetAmount(), kTenPixelsUp, 1);
    }
}

TEST(RoughenTool, AWebObjectRefusesAPressAndLeavesTheSelectionOnlyWithARoughenStep)
{
    RoughenView t;
    ASSERT_NE(t.roughen, nullptr);
    const CPtr<CBaseDo> web = t.AddWebSquare();
    t.Select({t.square, web});
    const CPoint middle = t.At(144000, 144000);
    t.Move(middle);
    EXPECT_EQ(t.roughen->GetHitMode(), CRoughenMt::kHitRefused);
    const int steps = t.UndoSteps();
    t.DragUp(10);
    EXPECT_EQ(t.UndoSteps(), steps);
    EXPECT_EQ(t.doc.GetSelection()->GetCount(), 2);

    // No drag yet: the shape change roughens nothing and leaves the selection as it is.
    t.ChooseShape(1);
    EXPECT_EQ(t.UndoSteps(), steps);
    EXPECT_EQ(t.doc.GetSelection()->GetCount(), 2);

    // After a drag from a roughened object the change also wraps the square, at that drag's roughness.
    const CPtr<CRoughenDo> container = t.AddRoughened(20000);
    t.Select({CPtr<CBaseDo>(container.get())});
    t.DragUp(10);
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    t.Select({t.square, web});
    t.ChooseShape(2);
    EXPECT_EQ(t.UndoSteps(), steps + 2);
    ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
    CRoughenDo* wrapped = t.Selected(0);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->GetChild(0)->GetRuntimeClassName(), t.square->GetRuntimeClassName());
    EXPECT_EQ(wrapped->GetStyle(), 2);
    EXPECT_NEAR(wrapped->GetAmount(), 20000 + kTenPixelsUp, 1);
}

TEST(RoughenTool, ThePointerAndStatusSayWhatAPressThereDoes)
{
    RoughenView t;
    ASSERT_NE(t.roughen, nullptr);
    const CPtr<CBaseDo> web = t.AddWebSquare();
    const CPoint middle = t.At(144000, 144000);
    struct Case {
        const char* where;
        std::vector<CPtr<CBaseDo>> selected;
        CPoint point;
        HCURSOR cursor;
    } const cases[] = {
        {"on empty page", {t.square}, t.At(600000, 500000), CRoughenMt::kIdleCursor},
        {"on the selection", {t.square}, middle, CRoughenMt::kRoughenCursor},
        {"on a selection with a web object", {t.square, web}, middle, CRoughenMt::kRefusedCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        t.Select(c.selected);
        // The view skips a move to where the pointer already is: come from a pixel away.
        t.Move(ToolView::Offset(c.point, 1, 1));
        t.Move(c.point);
        HCURSOR cursor = 0;
        EXPECT_TRUE(t.roughen->GetCursor(cursor));
        EXPECT_EQ(cursor, c.cursor);
        QString text;
        SelectionFeedback frame;
        EXPECT_TRUE(t.roughen->GetStatusText(text, frame));
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(QLatin1String("%="))) << text.toStdString() << ": the object's name is put in";
    }
    // While roughening, the same pointer.
    t.Select({t.square});
    t.Move(middle);
    t.Down(middle);
    t.Move(ToolView::Offset(middle, 0, -10), MK_LBUTTON);
    HCURSOR cursor = 0;
    EXPECT_TRUE(t.roughen->GetCursor(cursor));
    EXPECT_EQ(cursor, CRoughenMt::kRoughenCursor);
    t.Up(ToolView::Offset(middle, 0, -10));
}

// The read-out measures the roughened outlines on their spread, and each overlay pass clears them; between drags
// the read-out is the selection's frame.
TEST(RoughenTool, WhileRougheningTheReadOutAndTheRedrawCoverTheRoughenedOutlines)
{
    RoughenView t;
    ASSERT_NE(t.roughen, nullptr);
    const CPoint middle = t.At(144000, 144000);
    t.Move(middle);
    t.Down(middle);
    for (int step = 1; step <= 4; ++step)
        t.Move(ToolView::Offset(middle, 0, -10 * step), MK_LBUTTON);
    // Forty pixels up: the teeth reach past the square's edges.
    SelectionFeedback shown;
    ASSERT_TRUE(t.roughen->GetDragGeometry(shown));
    const CRect rough = shown.GetBounds();
    const CRect square = t.square->GetBounds();
    EXPECT_TRUE(shown.GetTransform().IsIdentity());
    EXPECT_NE(rough, square) << "the roughened outline, not the square";
    EXPECT_TRUE(rough.PtInRect(square.CenterPoint()));
    EXPECT_LT(std::abs(rough.Width() - square.Width()), square.Width() / 2);

    CRect tile = rough;
    t.roughen->GetSpreadToTileTransform(0, true).ApplyToMaxRect(tile);
    const CRect redrawn = t.roughen->GetFeedbackBounds();
    EXPECT_EQ(UnionOf(redrawn, tile), redrawn) << "the roughened outline is cleared by the next pass";
    t.Up(ToolView::Offset(middle, 0, -40));

    SelectionFeedback frame;
    t.doc.GetSelection()->GetFrameInfo(frame);
    ASSERT_TRUE(t.roughen->GetDragGeometry(shown));
    EXPECT_EQ(shown.GetBounds(), frame.GetBounds());
}

TEST(RoughenTool, SmoothingTakesTheSelectedContainersToNoneAndLeavesOtherObjects)
{
    RoughenView t;
    ASSERT_NE(t.roughen, nullptr);
    const CPtr<CRoughenDo> container = t.AddRoughened(20000);
    container->SetStyle(3);
    t.Select({CPtr<CBaseDo>(container.get()), t.square});
    const int steps = t.UndoSteps();
    EXPECT_TRUE(t.roughen->RemoveRoughness());
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Roughen"));
    EXPECT_EQ(container->GetAmount(), 0);
    EXPECT_EQ(container->GetStyle(), 3) << "the shape stays";
    EXPECT_EQ(t.doc.GetSelection()->GetObjects().back(), t.square) << "the square is not wrapped";
    EXPECT_FALSE(t.roughen->RemoveRoughness()) << "nothing left to smooth: no step";
    EXPECT_EQ(t.UndoSteps(), steps + 1);

    // A double click on a roughened object does the same.
    container->SetAmount(20000);
    t.Select({CPtr<CBaseDo>(container.get())});
    const CPoint middle = t.At(144000, 144000);
    t.Click(middle);
    t.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, middle);
    t.Up(middle);
    EXPECT_EQ(container->GetAmount(), 0);
    EXPECT_EQ(t.UndoSteps(), steps + 2);
}
