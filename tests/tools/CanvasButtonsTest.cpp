// The on-canvas buttons: both bars are drawn beside the selection and each button keeps where it went, so that
// hovering it shows it as hot and a press sends its command; the list is made afresh on each pass.
#include "ToolTestSupport.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "support/GoldenPicture.h"
#include "view/ui/ToolOverlay.h"
#include "support/QtPrinters.h"
#include "tools/SelectMt.h"

#include <algorithm>

#include <QImage>

#include <gtest/gtest.h>



namespace {

using tooltest::ToolView;

constexpr int kCanvasBack = 33503;
constexpr int kCanvasBackToSelect = 2799;
constexpr int kCanvasUngroup = 32805;
// What the selected curve offers of its own.
constexpr int kCanvasEditNodes = 32803;

// A select tool whose buttons the test chooses.
class ButtonProbeMt : public CSelectMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CButtonProbeMt"); }
    bool AdaptToSelection() override { return true; }
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override
    {
        if (!after)
            return;
        captions.insert(captions.end(), captionIds.begin(), captionIds.end());
        icons.insert(icons.end(), iconIds.begin(), iconIds.end());
    }
    // The button commands that reach the tool (the view routes them to the current tool first).
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (code == CN_COMMAND && !extra && !info && (id == UINT(kCanvasBack) || id == UINT(kCanvasUngroup))) {
            sent.push_back(int(id));
            return TRUE;
        }
        return CSelectMt::OnCmdMsg(id, code, extra, info);
    }
    std::vector<int> captionIds;
    std::vector<int> iconIds;
    std::vector<int> sent;
};

struct ButtonView : ToolView {
    ButtonView()
    {
        probe = static_cast<ButtonProbeMt*>(CToolCt::FromView(*view)->AddTool(std::make_unique<ButtonProbeMt>()));
        view->SetMouseTool(probe, false);
        square = AddSquare(QStringLiteral("a"), 216000, 144000);
        Select({square});
    }
    void Redraw()
    {
        probe->RedrawOverlay();
        Settle();
    }
    CanvasButton Button(int command) const
    {
        for (const CanvasButton& button : probe->GetCanvasButtons())
            if (button.command == command)
                return button;
        return CanvasButton{};
    }
    // The buttons the probe asked for, without the one the selected curve offers itself.
    std::vector<CanvasButton> ProbeButtons() const
    {
        std::vector<CanvasButton> out = probe->GetCanvasButtons();
        std::erase_if(out, [](const CanvasButton& button) { return button.command == kCanvasEditNodes; });
        return out;
    }
    // A spread point as the client point the hit test gets.
    CPoint Client(const CPoint& spreadPoint) const { return At(spreadPoint.x, spreadPoint.y); }

    ButtonProbeMt* probe = nullptr;
    CPtr<CBaseDo> square;
};

} // namespace

TEST(CanvasButtons, BothBarsStandBesideTheSelectionAndTheirButtonsAnswerTheMouse)
{
    ButtonView t;
    t.probe->captionIds = {kCanvasBack};
    t.probe->iconIds = {kCanvasUngroup};
    t.Redraw();
    const CRect bounds = t.doc.GetSelection()->GetVisualBounds();
    const CanvasButton back = t.Button(kCanvasBack);
    const CanvasButton ungroup = t.Button(kCanvasUngroup);
    ASSERT_EQ(back.command, kCanvasBack);
    ASSERT_EQ(ungroup.command, kCanvasUngroup);
    const CRect backRect = back.buttonRect;
    const CRect ungroupRect = ungroup.buttonRect;
    // The caption bar hangs under the selection and ends at its right; the icon bar stands at its right.
    EXPECT_FALSE(backRect.IsRectEmpty());
    EXPECT_GT(backRect.top, bounds.bottom);
    EXPECT_LE(backRect.right, bounds.right);
    EXPECT_FALSE(back.highlightRect.IsRectEmpty());
    EXPECT_LE(back.highlightRect.left, backRect.left);
    EXPECT_FALSE(ungroupRect.IsRectEmpty());
    EXPECT_GT(ungroupRect.left, bounds.right);
    EXPECT_LE(ungroupRect.bottom, bounds.bottom);
    EXPECT_TRUE(ungroup.highlightRect.IsRectEmpty());

    // Hovering a button makes it hot; pressing it sends its command and selects nothing else.
    const CPoint over = t.Client(backRect.CenterPoint());
    t.Move(over);
    EXPECT_EQ(t.probe->GetHitMode(), HitMode::CanvasButton);
    t.Down(over);
    t.Up(over);
    t.Move(t.Client(ungroupRect.CenterPoint()));
    EXPECT_EQ(t.probe->GetHitMode(), HitMode::CanvasButton);
    t.Click(t.Client(ungroupRect.CenterPoint()));
    EXPECT_EQ(t.probe->sent, (std::vector<int>{kCanvasBack, kCanvasUngroup}));
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("a")});
}

TEST(CanvasButtons, TheListIsMadeAfreshAndBackGivesWayToTheSelectToolButton)
{
    ButtonView t;
    t.probe->captionIds = {kCanvasBack, kCanvasBack};
    t.probe->iconIds = {kCanvasBack};
    t.Redraw();
    // The curve's own button stands between the tool's two turns.
    EXPECT_EQ(t.probe->GetCanvasButtons().front().command, kCanvasEditNodes);
    // One record per row for a command.
    std::vector<CanvasButton> buttons = t.ProbeButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_FALSE(buttons[0].iconRow);
    EXPECT_TRUE(buttons[1].iconRow);

    // With the select-tool button in the caption bar, Back has no button in either bar.
    t.probe->captionIds = {kCanvasBackToSelect, kCanvasBack};
    t.Redraw();
    buttons = t.ProbeButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].command, kCanvasBackToSelect);

    // No buttons asked for: none left over from before, and the old place is no button any more.
    t.probe->captionIds.clear();
    t.probe->iconIds.clear();
    t.Redraw();
    EXPECT_TRUE(t.ProbeButtons().empty());
}

// The node tool shows, beside a selected curve, the curve's own buttons and "Back" to the select tool; the
// pencil, the brush and the pen, which go on drawing, show neither "Back" nor the node tool's button.
TEST(CanvasButtons, TheNodeToolOffersBackAndTheDrawingToolsNeither)
{
    struct Case {
        const char* tool;
        bool back;
    };
    const Case kCases[] = {
        {"CCurveNodeMt", true}, {"CPencilMt", false}, {"CPaintbrushMt", false}, {"CPenMt", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tool);
        ButtonView t;
        t.view->SetMouseToolByClass(QString::fromLatin1(c.tool), true);
        CBaseMt* tool = AsBaseMt(t.view->GetMouseTool());
        ASSERT_NE(tool, nullptr);
        ASSERT_EQ(tool->GetToolClassName(), QString::fromLatin1(c.tool));
        t.Select({t.square});
        tool->RedrawOverlay();
        t.Settle();
        const std::vector<CanvasButton> buttons = tool->GetCanvasButtons();
        const auto has = [&](int command) {
            return std::any_of(buttons.begin(), buttons.end(), [&](const CanvasButton& b) { return b.command == command; });
        };
        EXPECT_EQ(has(kCanvasBackToSelect), c.back);
        EXPECT_EQ(has(kCanvasEditNodes), c.back);
    }
}

// A reference picture of both bars, the caption bar's first button hot under the mouse.
TEST(CanvasButtons, TheBarsLookAsTheyShould)
{
    ButtonView t;
    t.probe->captionIds = {kCanvasBack};
    t.probe->iconIds = {kCanvasUngroup};
    t.Redraw();
    const CRect back = t.Button(kCanvasBack).buttonRect;
    ASSERT_FALSE(back.IsRectEmpty());
    ASSERT_FALSE(t.Button(kCanvasUngroup).buttonRect.IsRectEmpty());
    t.Move(t.Client(back.CenterPoint()));
    t.Redraw();
    // The selection with its frame and both bars beside it.
    const CRect bounds = t.doc.GetSelection()->GetVisualBounds();
    const CPoint topLeft = t.Client(bounds.TopLeft());
    const CPoint bottomRight = t.Client(bounds.BottomRight());
    const QRect area = QRect(QPoint(topLeft.x, topLeft.y), QPoint(bottomRight.x, bottomRight.y)).normalized().adjusted(-40, -45, 40, 35);
    ASSERT_TRUE(t.view->GetToolOverlay());
    const QImage overlay = t.view->GetToolOverlay()->GetImage();
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(overlay.copy(area).convertToFormat(QImage::Format_ARGB32)),
                        QStringLiteral("golden/tools/canvas-buttons.png"), 8);
}
