// The drawing view's rulers, offscreen: mark spacing, the guide commands of a press, the zero point, the corner's
// tab-type cycle, tab stops and the picture of a ruler pair.
#include "controls/Ruler.h"
#include "controls/RulerMan.h"
#include "controls/RulerOwner.h"

#include "document/Preferences.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/LtBitmap.h"
#include "support/GoldenPicture.h"
#include "support/InchUnits.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// At 96 pixels an inch one pixel is 750 of these units, a figure the pixel and unit pairs below
// rest on.
constexpr double kRulerTestUnitsPerInch = 72000.0;

// Records what the rulers send and tell.
class RecordingRulerOwner : public RulerOwner {
public:
    void SendRulerCommand(UINT id) override { commands.push_back(id); }
    void OnRulerOriginMoved(RulerMan*) override { ++zeroPointChanges; }
    std::vector<UINT> commands;
    int zeroPointChanges = 0;
};

// Takes a point in the target's own coordinates and delivers the event directly, without Qt
// looking for the widget under the pointer. A move names no causing button but still reports the
// held one, and a release reports none held.
void sendRulerMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = {},
                    Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

class RulerPair : public InchUnitsFixture {
protected:
    void SetUp() override
    {
        InchUnitsFixture::SetUp();
        // The rulers are compared with a stored picture, so the window colour must not come from
        // the desktop.
        m_view.setPalette(QPalette(QColor(240, 240, 240)));
        m_view.resize(300, 200);
        m_man.SetOwner(&m_owner);
        ASSERT_TRUE(m_man.Create(&m_view, 700));
        // 96 pixels an inch, the page's top left at client pixel (50, 40).
        const double scale = 96.0 / kRulerTestUnitsPerInch;
        // The second transform must be the inverse of the first: page to client is x * scale + 50,
        // client to page is (x - 50) / scale. Client pixel 98 gives 48 * 750 = 36000, half an
        // inch.
        m_man.SetTransforms(O2DLtGeneral(scale, 0, 50, 0, scale, 40),
                            O2DLtGeneral(1 / scale, 0, -50 / scale, 0, 1 / scale, -40 / scale));
        m_man.SetPageExtent(0, 0, 2 * 72000, 72000);
        m_man.SetUnit({1, 1.0});
        m_view.show();
        // Anything told during the set-up is dropped, so tests count from zero.
        m_owner.zeroPointChanges = 0;
    }
    void TearDown() override
    {
        // One test locks the rulers through the shared preferences; left on, the lock would reach
        // the tests after it.
        CPreferences::Instance()->SetLockRulers(false);
        InchUnitsFixture::TearDown();
    }

    // Text mode over a frame from 0.5 in to 2 in, its text area 0.25 in inside each edge.
    void editTextFrame()
    {
        // The paragraph's last two numbers are measured from the frame's left edge: the text runs
        // from 36000 + 18000 = 54000 to 36000 + 90000 = 126000. Its one tab stop, at 36000, is
        // measured from the left edge of the text.
        m_man.SetFrameExtent(CRect(36000, 0, 144000, 72000));
        m_man.SetTextMode(true);
        m_man.SetParagraph(0, 0, 0, {{36000, 0}}, 18000, 90000);
    }

    QWidget m_view;
    RecordingRulerOwner m_owner;
    RulerMan m_man;
};

TEST(RulerSpacing, ChoosesTheFirstPairThatFits)
{
    SetUnitsPerInch(kRulerTestUnitsPerInch);
    struct Case {
        const char* name;
        OCUnit::UnitId unit;
        double pixelsPerInch;
        double positionAt1000;
        RulerSpacing expected;
    };
    const double cm = kRulerTestUnitsPerInch / 2.54;
    // Expected are the label step, the parts it is divided into, the halvings of a part, and the
    // units to one display unit. A tenth of an inch is 9.6 pixels and halves once to 4.8; a fifth
    // of a centimetre is about 7.6 and halves once; 72 points fill 96 pixels in twelfths of 8.
    const Case cases[] = {
        // One-digit labels every inch: 48 pixels per half halve to 24, 12 and 6.
        {"inches", {1, 1.0}, 96, 5 * 72000.0, {1, 2, 3, kRulerTestUnitsPerInch}},
        {"inches in tenths", {10, 1.0}, 96, 5 * 72000.0, {1, 10, 1, kRulerTestUnitsPerInch}},
        {"centimetres, two digits", {0, 1.0}, 96, 5 * 72000.0, {1, 5, 1, cm}},
        // Far out the step goes on past the fourth pair: 50, 100, 500.
        {"centimetres zoomed out", {0, 1.0}, 0.254, 0, {500, 5, 1, cm}},
        {"points", {3, 1.0}, 96, 0, {72, 12, 1, 1000}},
        // A unit type without a row of its own is measured as inches and never read past the table.
        {"no row", {5, 1.0}, 96, 0, {1, 2, 3, kRulerTestUnitsPerInch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ChooseSpacing takes pixels per document unit, hence the division: 96 / 72000 at the
        // usual screen scale.
        const RulerSpacing spacing =
            Ruler::ChooseSpacing(c.unit, c.pixelsPerInch / kRulerTestUnitsPerInch, c.positionAt1000);
        EXPECT_EQ(spacing.labelStep, c.expected.labelStep);
        EXPECT_EQ(spacing.subdivisions, c.expected.subdivisions);
        EXPECT_EQ(spacing.halvings, c.expected.halvings);
        EXPECT_NEAR(spacing.unitsPerDisplayUnit, c.expected.unitsPerDisplayUnit, 1e-6);
    }
}

TEST(RulerSpacing, ExtremeZoomsStayBounded)
{
    SetUnitsPerInch(kRulerTestUnitsPerInch);
    // At 1e-12 pixels a unit the label step has to grow enormously, so the search needs an end of
    // its own; a step that wrapped round would show as zero or less.
    const RulerSpacing far = Ruler::ChooseSpacing({0, 1.0}, 1e-12, 1e12);
    EXPECT_GT(far.labelStep, 0);
    const RulerSpacing near = Ruler::ChooseSpacing({2, 1.0}, 1e3, 0);
    EXPECT_EQ(near.labelStep, 10);
    EXPECT_GE(near.halvings, 10);
}

TEST_F(RulerPair, APressOnAStripCreatesAGuide)
{
    struct Case {
        Ruler* ruler;
        Qt::KeyboardModifiers modifiers;
        UINT command;
    };
    // Alt swaps the direction of the guide. A press and its release together must give exactly one
    // command.
    const Case cases[] = {
        {m_man.GetHorizontalRuler(), Qt::NoModifier, RulerOwner::kCreateHorizontalGuide},
        {m_man.GetHorizontalRuler(), Qt::AltModifier, RulerOwner::kCreateVerticalGuide},
        {m_man.GetVerticalRuler(), Qt::NoModifier, RulerOwner::kCreateVerticalGuide},
        {m_man.GetVerticalRuler(), Qt::AltModifier, RulerOwner::kCreateHorizontalGuide},
    };
    for (const Case& c : cases) {
        m_owner.commands.clear();
        sendRulerMouse(c.ruler, QEvent::MouseButtonPress, QPoint(12, 100), c.modifiers);
        sendRulerMouse(c.ruler, QEvent::MouseButtonRelease, QPoint(12, 100), c.modifiers);
        EXPECT_EQ(m_owner.commands, std::vector<UINT>{c.command});
    }
}

TEST_F(RulerPair, HoverKindsAndStatusTexts)
{
    sendRulerMouse(m_man.GetVerticalRuler(), QEvent::MouseMove, QPoint(10, 100));
    EXPECT_EQ(m_owner.GetHoverKind(), RulerOwner::kVerticalStrip);
    EXPECT_EQ(m_owner.GetRulerStatusText(),
              QStringLiteral("|Drag| to create a vertical guide. |Alt-Drag| for a horizontal one."));
    // Inside the corner window (22, 22) lies on the origin grip and (5, 5) outside it, a split the
    // drag tests rely on as well.
    sendRulerMouse(m_man.GetCornerWindow(), QEvent::MouseMove, QPoint(22, 22));
    EXPECT_EQ(m_owner.GetHoverKind(), RulerOwner::kOriginGrip);
    sendRulerMouse(m_man.GetCornerWindow(), QEvent::MouseMove, QPoint(5, 5));
    EXPECT_EQ(m_owner.GetHoverKind(), RulerOwner::kCorner);

    // A kind without a text returns false, leaves the caller's string alone and reports one failed
    // check, which the recorder counts.
    VerifyRecorder verify;
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(RulerOwner::GetStatusText(11, text));
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_EQ(verify.Count(), 1);
}

TEST_F(RulerPair, DraggingTheOriginGripMovesTheZeroPoint)
{
    QWidget* corner = m_man.GetCornerWindow();
    sendRulerMouse(corner, QEvent::MouseButtonPress, QPoint(21, 21));
    ASSERT_TRUE(m_owner.IsCornerDragging());
    // To client pixel (98, 88): one half inch right of and below the page's corner.
    const QPoint target = corner->mapFromGlobal(m_view.mapToGlobal(QPoint(98, 88)));
    sendRulerMouse(corner, QEvent::MouseMove, target);
    EXPECT_TRUE(m_man.IsCrosshairShown());
    sendRulerMouse(corner, QEvent::MouseButtonRelease, target);
    EXPECT_FALSE(m_man.IsCrosshairShown());
    // The pixel of the release in page units: (98 - 50) * 750 across and (88 - 40) * 750 down.
    EXPECT_EQ(m_man.GetZeroPoint(), CPoint(36000, 36000));
    EXPECT_EQ(m_owner.zeroPointChanges, 1);

    // A double click puts the zero point and the corner back.
    m_man.MoveBy(CSize(40, 30));
    // The corner rests at (-1, -1), so a shift of (40, 30) brings it to (39, 29).
    EXPECT_EQ(m_man.GetCornerPosition(), CPoint(39, 29));
    sendRulerMouse(corner, QEvent::MouseButtonDblClick, QPoint(5, 5));
    EXPECT_EQ(m_man.GetZeroPoint(), CPoint(0, 0));
    EXPECT_EQ(m_man.GetCornerPosition(), CPoint(-1, -1));
}

TEST_F(RulerPair, DraggingTheCornerMovesTheRulersButNeverOutOfTheView)
{
    QWidget* corner = m_man.GetCornerWindow();
    sendRulerMouse(corner, QEvent::MouseButtonPress, QPoint(5, 5));
    sendRulerMouse(corner, QEvent::MouseMove, QPoint(65, 45));
    sendRulerMouse(corner, QEvent::MouseButtonRelease, QPoint(65, 45));
    // The pointer moved by (60, 40), and the corner went the same way from (-1, -1). The release
    // at the same local point must add no second shift.
    EXPECT_EQ(m_man.GetCornerPosition(), CPoint(59, 39));
    EXPECT_EQ(m_man.GetHorizontalRuler()->y(), 39);
    EXPECT_EQ(m_man.GetVerticalRuler()->x(), 59);
    m_man.MoveBy(CSize(5000, 5000));
    // The corner keeps 26 pixels of room inside the 300 by 200 view, so it stops at (274, 174)
    // however far it is pushed.
    EXPECT_EQ(m_man.GetCornerPosition(), CPoint(300 - 26, 200 - 26));
}

TEST_F(RulerPair, LockedRulersRefuseCornerDrags)
{
    CPreferences::Instance()->SetLockRulers(true);
    // The message about the lock is answered by this responder, which has to exist before the
    // press; it also keeps what was asked.
    OCScopedResponder answers({IDOK});
    sendRulerMouse(m_man.GetCornerWindow(), QEvent::MouseButtonPress, QPoint(21, 21));
    EXPECT_FALSE(m_owner.IsCornerDragging());
    ASSERT_EQ(answers->Asked().size(), 1u);
    EXPECT_TRUE(answers->Asked()[0].text.startsWith(QStringLiteral("Rulers Are Locked.")));
}

TEST_F(RulerPair, TheCornerCyclesTabTypesInTextMode)
{
    editTextFrame();
    std::vector<int> types{m_owner.GetTabType()};
    for (int i = 0; i < 6; ++i) {
        sendRulerMouse(m_man.GetCornerWindow(), QEvent::MouseButtonPress, QPoint(5, 5));
        types.push_back(m_man.GetTabType());
    }
    // Six presses run up to 3 and back down, so the type after 3 is 2 and not 0. The first entry
    // is the owner's starting type.
    EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
    EXPECT_FALSE(m_owner.IsCornerDragging());
}

TEST_F(RulerPair, TabStopsAreAddedMovedAndDraggedOff)
{
    editTextFrame();
    Ruler* ruler = m_man.GetHorizontalRuler();
    const int textStart = 36000 + 18000;
    // A press in the text area adds a left stop three quarters of an inch into it.
    const int addAt = ruler->DocToPixel(textStart + 54000);
    sendRulerMouse(ruler, QEvent::MouseButtonPress, QPoint(addAt, 14));
    EXPECT_EQ(m_owner.commands, std::vector<UINT>{RulerOwner::kTabStopCommand});
    ASSERT_EQ(ruler->GetTabStops().size(), 2u);
    // Stops are kept in order of position: the new one, at about 54000, comes after the 36000
    // already there, so it has index 1 and is selected for the drag that follows.
    EXPECT_EQ(ruler->GetSelectedTabStop(), 1);

    // Dragged onto the first stop's position it lands one unit further on.
    const int firstStop = ruler->DocToPixel(textStart + 36000);
    sendRulerMouse(ruler, QEvent::MouseMove, QPoint(firstStop, 14));
    sendRulerMouse(ruler, QEvent::MouseButtonRelease, QPoint(firstStop, 14));
    EXPECT_EQ(ruler->GetTabStops(), (std::vector<RulerTabStop>{{36000, 0}, {36001, 0}}));
    EXPECT_EQ(ruler->GetSelectedTabStop(), -1);

    // Dragged off the strip and released, a stop goes.
    m_owner.commands.clear();
    // One pixel is 750 units, so the stops at 36000 and 36001 cannot be told apart by the pointer;
    // what is checked is that one of the two is gone.
    sendRulerMouse(ruler, QEvent::MouseButtonPress, QPoint(firstStop + 1, 14));
    sendRulerMouse(ruler, QEvent::MouseMove, QPoint(firstStop, 60));
    sendRulerMouse(ruler, QEvent::MouseButtonRelease, QPoint(firstStop, 60));
    EXPECT_EQ(ruler->GetTabStops().size(), 1u);
    EXPECT_EQ(m_owner.commands, std::vector<UINT>{RulerOwner::kTabStopCommand});
}

TEST_F(RulerPair, IndentDragsEndInTheirCommands)
{
    editTextFrame();
    Ruler* ruler = m_man.GetHorizontalRuler();
    const int left = ruler->DocToPixel(36000 + 18000);
    struct Case {
        QPoint press;
        std::vector<UINT> commands;
    };
    // The height of the press picks the marker: 16 the left indent, 4 the first line, 22 both
    // together, with the left indent's command sent first.
    const Case cases[] = {
        {QPoint(left, 16), {RulerOwner::kLeftIndentCommand}},
        {QPoint(left, 4), {RulerOwner::kFirstLineIndentCommand}},
        {QPoint(left, 22), {RulerOwner::kLeftIndentCommand, RulerOwner::kFirstLineIndentCommand}},
    };
    for (const Case& c : cases) {
        m_man.SetParagraph(0, 0, 0, {}, 18000, 90000);
        m_owner.commands.clear();
        sendRulerMouse(ruler, QEvent::MouseButtonPress, c.press);
        // 24 pixels are 24 * 750 = 18000 units, the left indent checked at the end.
        sendRulerMouse(ruler, QEvent::MouseMove, c.press + QPoint(24, 0));
        sendRulerMouse(ruler, QEvent::MouseButtonRelease, c.press + QPoint(24, 0));
        EXPECT_EQ(m_owner.commands, c.commands);
    }
    // The last drag moved both: the first-line indent stays where it was relative to the left indent.
    EXPECT_EQ(ruler->GetLeftIndent(), 18000);
    EXPECT_EQ(ruler->GetFirstLineIndent(), 0);
}

TEST_F(RulerPair, TheCursorLineFollowsThePointer)
{
    m_man.TrackCursor(CPoint(m_view.mapToGlobal(QPoint(120, 90)).x(), m_view.mapToGlobal(QPoint(120, 90)).y()),
                      true);
    EXPECT_EQ(m_man.GetHorizontalRuler()->GetCursorPosition(), 120);
    EXPECT_EQ(m_man.GetVerticalRuler()->GetCursorPosition(), 90);
}

TEST_F(RulerPair, MatchesItsPicture)
{
    m_man.SetZeroPoint(CPoint(36000, 0));
    m_man.TrackCursor(CPoint(m_view.mapToGlobal(QPoint(150, 120)).x(), m_view.mapToGlobal(QPoint(150, 120)).y()),
                      false);
    const QImage picture = m_view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(picture);
    ASSERT_TRUE(bitmap);
    ExpectMatchesGolden(*bitmap, QStringLiteral("golden/controls/ruler-pair.png"), 8);
}

} // namespace

namespace {

// Zero points and pages far off the visible part, and zooms far in and out, paint without hanging.
TEST_F(RulerPair, FarOffZeroPointsAndExtremeZoomsPaint)
{
    struct Case {
        double scale;
        int zero;
    };
    // The zero points lie close to the limits of a 32-bit integer and, at 750 units a pixel, over
    // two and a half million pixels away, so marks cannot be reached by walking from zero. At 1e-9
    // an inch is far below a pixel; at 1e4 one unit is wider than the view.
    const Case cases[] = {{96.0 / 72000, 2000000000}, {96.0 / 72000, -2000000000}, {1e-9, 0}, {1e4, 123456789}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        m_man.SetTransforms(O2DLtGeneral(c.scale, 0, 50, 0, c.scale, 40),
                            O2DLtGeneral(1 / c.scale, 0, -50 / c.scale, 0, 1 / c.scale, -40 / c.scale));
        m_man.SetZeroPoint(CPoint(c.zero, c.zero));
        const QImage picture = m_view.grab().toImage();
        EXPECT_FALSE(picture.isNull());
    }
}

} // namespace
