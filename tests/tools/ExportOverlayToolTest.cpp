// The Export Overlay tool makes or selects the spread's overlay and hands the view to the select tool; a drag
// with it current makes an overlay of the dragged rectangle; the overlay's select tool switches, names, colours
// and resets it.
#include "ToolTestSupport.h"

#include "document/DesignGuideLayer.h"
#include "objects/ExportOverlayDo.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/uicore/CmdUI.h"
#include "support/QtPrinters.h"
#include "tools/ExportOverlayMt.h"
#include "tools/ExportOverlaySelectMt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace exportoverlaytool_test {

using tooltest::ToolView;

constexpr UINT kExportOverlayTool = 1092;

// The tool as it stands while a drag is made with it: its activation does not hand the view on.
class DraggingOverlayMt : public CExportOverlayMt {
public:
    // Calls the base activation directly and so skips CExportOverlayMt's own, which would make or
    // select an overlay and switch tools before the drag could start.
    void OnActivate() override { CBaseMt::OnActivate(); }
};

// A view with one document whose state the tests read from three sides: the overlays on the first
// spread, the selection, and the tool the view has current. Commands go in through Run, and Check
// and Enabled ask the view for the same commands' state.
struct OverlayView : ToolView {
    // Room for every step of a test (the undo-levels preference may be lower).
    OverlayView() { doc.GetCmdStack()->SetStackSize(50); }
    // Sends the id as a command along the view's own routing; false means that nothing there
    // handled it, so the tests assert on it before looking at results.
    bool Run(UINT id) { return view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE; }
    std::optional<int> Check(UINT id)
    {
        // A fresh CCmdUI for each query keeps one command's answer out of the next. An empty
        // optional equals neither 0 nor 1, so a command that reports no check fails the comparison
        // instead of passing as unchecked.
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(view.get(), FALSE);
        return ui.GetRequestedCheck();
    }
    std::optional<bool> Enabled(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(view.get(), FALSE);
        return ui.GetRequestedEnable();
    }
    QString Current() const { return view->GetMouseTool() ? view->GetMouseTool()->GetToolClassName() : QString(); }
    // The pointers are borrowed from the design layer and come in the layer's order. Only spread 0
    // is searched.
    std::vector<CExportOverlayDo*> Overlays() const
    {
        std::vector<CExportOverlayDo*> found;
        for (const CPtr<CBaseDo>& object : doc.GetSpread(0)->GetDesignLayer()->GetObjects()) {
            if (auto* overlay = dynamic_cast<CExportOverlayDo*>(object.get()))
                found.push_back(overlay);
        }
        return found;
    }
    bool SelectedAlone(const CBaseDo* object) const
    {
        const CSelection* selection = doc.GetSelection();
        // The count is tested first, so front() is not reached on an empty selection.
        return selection->GetCount() == 1 && selection->GetObjects().front().get() == object;
    }
    CExportOverlayMt* OverlayTool() const
    {
        // Looks the tool up by class name, so it is found even while another tool is current.
        // SelectVariant, in contrast, gives null unless the variant is the current tool.
        return dynamic_cast<CExportOverlayMt*>(view->FindTool(QStringLiteral("CExportOverlayMt")));
    }
    CExportOverlaySelectMt* SelectVariant() const
    {
        return dynamic_cast<CExportOverlaySelectMt*>(view->GetMouseTool());
    }
};

TEST(ExportOverlayTool, ChoosingItMakesAnOverlayOverThePagesOnceAndThenSelectsTheOne)
{
    OverlayView t;
    const CPtr<CBaseDo> square = t.AddSquare(QStringLiteral("square"), 72000, 72000);
    t.Select({square});
    // Counts are compared with this starting value, so steps recorded during setup do not matter.
    const int steps = t.UndoSteps();

    ASSERT_TRUE(t.Run(kExportOverlayTool));
    ASSERT_EQ(t.Overlays().size(), 1u);
    CExportOverlayDo* overlay = t.Overlays().front();
    EXPECT_EQ(overlay->GetGeometricBounds(), t.doc.GetSpread(0)->GetPagesRect());
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Create Hotspot"));
    EXPECT_TRUE(t.SelectedAlone(overlay));
    EXPECT_EQ(t.Current(), QStringLiteral("CExportOverlaySelectMt")) << "the select tool hands over to its variant";

    // Again, with the square selected: the same overlay is selected alone, no step.
    t.Select({square});
    // Choosing the tool while an overlay exists only changes the selection, which is why the step
    // count stays at steps + 1.
    ASSERT_TRUE(t.Run(kExportOverlayTool));
    EXPECT_EQ(t.Overlays().size(), 1u);
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_TRUE(t.SelectedAlone(overlay));
    EXPECT_EQ(t.Current(), QStringLiteral("CExportOverlaySelectMt"));

    // Asked for a fresh one, the next choice makes a second overlay, once.
    t.OverlayTool()->RequestNewGuide();
    ASSERT_TRUE(t.Run(kExportOverlayTool));
    ASSERT_EQ(t.Overlays().size(), 2u);
    EXPECT_TRUE(t.SelectedAlone(t.Overlays().back()));
    // The request for a fresh overlay was used up by the choice before, so this one finds two
    // overlays and leaves it at two.
    ASSERT_TRUE(t.Run(kExportOverlayTool));
    EXPECT_EQ(t.Overlays().size(), 2u);

    // Four choices made two overlays, hence two steps, and two undos empty the layer.
    EXPECT_EQ(t.UndoSteps(), steps + 2);
    EXPECT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(t.Overlays().empty());
}

TEST(ExportOverlayTool, ADragMakesAnOverlayOfTheRectangleAndATinyOneMakesNone)
{
    OverlayView t;
    // The view's tool container takes ownership; the raw pointer stays usable for the second drag
    // below, after the view has gone to another tool.
    CBaseMt* dragging = CToolCt::FromView(*t.view)->AddTool(std::make_unique<DraggingOverlayMt>());
    t.view->SetMouseTool(dragging, false);
    const CRect wanted(72000, 72000, 288000, 216000);
    const int steps = t.UndoSteps();

    t.Drag(t.At(wanted.left, wanted.top), t.At(wanted.right, wanted.bottom));
    ASSERT_EQ(t.Overlays().size(), 1u);
    // The edges are compared one by one with a tolerance, because the drag runs between whole
    // screen pixels and need not hit the wanted units exactly.
    const CRect made = t.Overlays().front()->GetGeometricBounds();
    // A screen pixel is 1500 units at this zoom.
    for (const auto& [got, expected] : {std::pair{made.left, wanted.left}, {made.top, wanted.top},
                                        {made.right, wanted.right}, {made.bottom, wanted.bottom}})
        EXPECT_LE(std::abs(got - expected), 1500) << got << " against " << expected;
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_TRUE(t.SelectedAlone(t.Overlays().front()));
    EXPECT_NE(t.view->GetMouseTool(), dragging) << "the view goes back to the select tool";

    // The first drag ended by switching tools, so the dragging tool has to be made current again.
    t.view->SetMouseTool(dragging, false);
    // This point lies clear of the first overlay, whose right and bottom edges are near 288000 and
    // 216000, so the tiny drag starts on empty ground.
    const CPoint start = t.At(360000, 360000);
    t.Drag(start, ToolView::Offset(start, 2, 2));
    EXPECT_EQ(t.Overlays().size(), 1u);
    EXPECT_EQ(t.UndoSteps(), steps + 1);
}

TEST(ExportOverlayTool, TheBarsSwitchesFlipTheOverlayEachAsAnUndoStep)
{
    OverlayView t;
    ASSERT_TRUE(t.Run(kExportOverlayTool));
    ASSERT_NE(t.SelectVariant(), nullptr);
    CExportOverlayDo* overlay = t.Overlays().front();
    const int steps = t.UndoSteps();

    struct Case {
        UINT command;
        // Reads the switch from the overlay itself, so the test can tell that the object and the
        // checked state the view reports change together.
        bool (CExportOverlayDo::*get)() const;
        bool initially;
    };
    for (const Case& c : {Case{CExportOverlaySelectMt::kToggleCropMarks, &CExportOverlayDo::DrawsCropMarks, true},
                          Case{CExportOverlaySelectMt::kToggleBorder, &CExportOverlayDo::DrawsBorder, true},
                          Case{CExportOverlaySelectMt::kToggleThirds, &CExportOverlayDo::DrawsThirds, false}}) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(t.Check(c.command), c.initially ? 1 : 0);
        // Making the overlay or flipping the previous switch may have marked the document already;
        // clearing the flag ties the later check to this switch alone.
        t.doc.SetModifiedFlag(false);
        ASSERT_TRUE(t.Run(c.command));
        EXPECT_EQ((overlay->*c.get)(), !c.initially);
        EXPECT_EQ(t.Check(c.command), c.initially ? 0 : 1);
        EXPECT_TRUE(t.doc.IsModified()) << "the switch is saved with the project";
    }
    // Each switch is a step Undo takes back.
    EXPECT_EQ(t.UndoSteps(), steps + 3);

    // A name is no undo step (it is typed a letter at a time); the export offers it.
    t.SelectVariant()->RenameOverlay(QStringLiteral("Cover"));
    EXPECT_EQ(overlay->GetPlainName(-1), QStringLiteral("Cover"));
    EXPECT_EQ(t.UndoSteps(), steps + 3);
}

TEST(ExportOverlayTool, AColourIsOneUndoStepAndTheColourItHasNone)
{
    OverlayView t;
    ASSERT_TRUE(t.Run(kExportOverlayTool));
    CExportOverlaySelectMt* bar = t.SelectVariant();
    ASSERT_NE(bar, nullptr);
    CExportOverlayDo* overlay = t.Overlays().front();
    // Serves twice: as the colour that must record nothing when set again, and as the value undo
    // has to bring back.
    const COLORREF before = overlay->GetMarkerColour();
    const int steps = t.UndoSteps();

    bar->SetOverlayColour(before);
    EXPECT_EQ(t.UndoSteps(), steps);
    bar->SetOverlayColour(RGB(200, 30, 30));
    EXPECT_EQ(overlay->GetMarkerColour(), RGB(200, 30, 30));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Export Overlay Colour"));
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(overlay->GetMarkerColour(), before);
}

TEST(ExportOverlayTool, ResetPutsTheOneSelectedOverlayBackAndNothingElse)
{
    OverlayView t;
    ASSERT_TRUE(t.Run(kExportOverlayTool));
    CExportOverlayDo* overlay = t.Overlays().front();
    const CRect made = overlay->GetGeometricBounds();
    // Moves the object directly rather than by a command. The step count is read afterwards, so
    // the move is part of the starting state and undoing the reset must lead back to the moved
    // bounds, not the made ones.
    overlay->Transform(O2DLtGeneral(O2DLtTranslate(36000, 18000)));
    const CRect moved = overlay->GetGeometricBounds();
    // Without a real move, a reset that did nothing would pass the checks below.
    ASSERT_NE(moved, made);
    const int steps = t.UndoSteps();

    // With a square selected beside it, nothing.
    const CPtr<CBaseDo> square = t.AddSquare(QStringLiteral("square"), 72000, 72000);
    // The overlay is still selected from the tool choice, so this makes two selected objects and
    // the reset must refuse.
    t.doc.GetSelection()->AddObjectOnSpread(square, 0);
    t.OverlayTool()->ResetGuide();
    EXPECT_EQ(t.UndoSteps(), steps);
    EXPECT_EQ(overlay->GetGeometricBounds(), moved);

    // Alone, the bar's Reset is one step, undone by one.
    ASSERT_TRUE(t.Run(kExportOverlayTool));
    // Choosing the tool again selected the existing overlay alone and recorded no step, so the
    // count taken before still holds for the reset.
    ASSERT_NE(t.SelectVariant(), nullptr);
    EXPECT_EQ(t.Enabled(CExportOverlaySelectMt::kResetCommand), true);
    ASSERT_TRUE(t.Run(CExportOverlaySelectMt::kResetCommand));
    EXPECT_EQ(overlay->GetGeometricBounds(), made);
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(overlay->GetGeometricBounds(), moved);
}

} // namespace exportoverlaytool_test
