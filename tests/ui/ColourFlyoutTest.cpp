/*
 * Opens the colour flyout with a hook standing in for the user and checks what it reports once
 * closed. TrackFlyout opens the window, calls the installed hook while the flyout is tracking, and
 * returns after the flyout has closed. The outcome is then read from the flyout: GetLBPressed is
 * true when nothing was chosen, and GetFill gives the fill kept or chosen. Hooks and signal
 * handlers must therefore be in place before TrackFlyout is called. The last tests cover a
 * scripted run, where a responder answers instead of a hook, and the button that takes over a
 * template button's place.
 */
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OUIColourButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

using namespace OrvexUiGdi;

namespace {

// Installs a flyout hook for one test and removes it afterwards.
struct ScopedFlyoutHook {
    // The hook is set for all flyouts, not for one object, so the destructor has to clear it or
    // the next test would run it too. It clears and does not bring back an earlier hook, so two of
    // these must not be nested.
    explicit ScopedFlyoutHook(OUIFlyout::TrackHook hook) { OUIFlyout::SetTrackHook(std::move(hook)); }
    ~ScopedFlyoutHook() { OUIFlyout::SetTrackHook({}); }
};

COLORREF FlyoutColour(const CColourControlFlyout& flyout)
{
    const auto* solid = dynamic_cast<const CFillSolid*>(flyout.GetFill());
    // With all bits set, the fallback can equal no RGB() value, whose high byte is zero. A fill
    // that is not solid therefore fails the comparison.
    return solid ? solid->GetColour().GetRGB() : COLORREF(-1);
}

void AddSwatches(CGridCategoryCtrl& grid, std::initializer_list<COLORREF> colours)
{
    for (const COLORREF colour : colours)
        grid.AddCell(std::make_unique<CFillCell>(CFillSolid(colour, QString())));
}

} // namespace

TEST(CColourControlFlyout, ClosedWithoutAChoiceKeepsItsFillAndSaysSo)
{
    struct Case {
        const char* name;
        std::function<void(OUIFlyout&)> close;
        // Whether tracking has ended by the time the close action returns, while the hook is still
        // running.
        bool closesAtOnce;
    };
    const Case kCases[] = {
        {"escape",
         [](OUIFlyout& flyout) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(flyout.GetWidget(), &escape);
         },
         true},
        {"hidden by a press outside", [](OUIFlyout& flyout) { flyout.GetWidget()->hide(); }, true},
        {"left open by the hook", [](OUIFlyout&) {}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CColourControlFlyout flyout(CFillSolid(RGB(10, 20, 30), QString()));
        // An ASSERT in here leaves only this function; the checks after TrackFlyout run all the
        // same.
        ScopedFlyoutHook hook([&](OUIFlyout& open) {
            ASSERT_TRUE(open.IsTracking());
            c.close(open);
            EXPECT_EQ(open.IsTracking(), !c.closesAtOnce);
        });
        // The return value says that the flyout ran, not that something was chosen: it is true
        // here for all three ways of closing.
        ASSERT_TRUE(flyout.TrackFlyout(CPoint(10, 10), nullptr));
        // In the third case the hook returns with the flyout still open, so TrackFlyout has to end
        // the tracking itself.
        EXPECT_FALSE(flyout.IsTracking());
        EXPECT_TRUE(flyout.GetLBPressed());
        EXPECT_EQ(FlyoutColour(flyout), RGB(10, 20, 30));
        EXPECT_EQ(flyout.GetSafeHwnd(), nullptr);
    }
}

TEST(CColourControlFlyout, PaletteIsFilledOnOpeningAndASwatchClickChoosesAndCloses)
{
    CColourControlFlyout flyout(CFillSolid(RGB(0, 0, 0), QString()));
    // The palette is asked for as the flyout opens, so this must be connected before TrackFlyout;
    // the hook then finds the three swatches in place.
    flyout.OnPopulatePalette.connect([](CGridCategoryCtrl& grid) {
        AddSwatches(grid, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
    });
    ScopedFlyoutHook hook([](OUIFlyout& open) {
        auto& colourFlyout = static_cast<CColourControlFlyout&>(open);
        CGridCategoryCtrl* grid = colourFlyout.GetGrid();
        ASSERT_NE(grid, nullptr);
        // Gives the grid a definite size before the swatch's rectangle is asked for, as the click
        // is aimed at the middle of it.
        grid->resize(177, 200);
        auto* palette = dynamic_cast<CGridCategoryInfo*>(grid->GetRoot().GetAt(0));
        ASSERT_NE(palette, nullptr);
        ASSERT_EQ(grid->GetNumOfItems(palette), 3);
        // Counting starts at 0, so this is the green swatch, which the fill must show at the end.
        CGridCategoryCell* second = grid->GetAt(palette, 1);
        ASSERT_NE(second, nullptr);
        const QPoint at = grid->GetRowRect(second).center();
        // A choice takes a whole click, a press and then a release at the same point.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, grid->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(grid, &event);
        }
        EXPECT_FALSE(open.IsTracking());
    });
    flyout.TrackFlyout(CPoint(0, 0), nullptr);
    EXPECT_FALSE(flyout.GetLBPressed());
    EXPECT_EQ(FlyoutColour(flyout), RGB(0, 255, 0));
}

TEST(CColourControlFlyout, MoreColoursChoosesOnlyWhenTheOwnerSetsAFill)
{
    for (const bool ownerAnswers : {true, false}) {
        SCOPED_TRACE(ownerAnswers);
        CColourControlFlyout flyout(CFillSolid(RGB(1, 2, 3), QString()));
        flyout.OnMoreClicked.connect([ownerAnswers](CColourControlFlyout& open) {
            // SetFill called from this handler is what makes the choice and clears GetLBPressed.
            // Without it the flyout closes as if nothing had been picked and keeps RGB(1, 2, 3).
            if (ownerAnswers)
                open.SetFill(CFillSolid(RGB(200, 100, 50), QString()));
        });
        ScopedFlyoutHook hook([](OUIFlyout& open) { static_cast<CColourControlFlyout&>(open).GetMoreButton()->click(); });
        flyout.TrackFlyout(CPoint(0, 0), nullptr);
        EXPECT_EQ(flyout.GetLBPressed(), !ownerAnswers);
        EXPECT_EQ(FlyoutColour(flyout), ownerAnswers ? RGB(200, 100, 50) : RGB(1, 2, 3));
    }
}

TEST(CColourControlFlyout, WheelShowsTheFillAndReportsItsChanges)
{
    CColourControlFlyout flyout(CFillSolid(RGB(255, 0, 0), QString()));
    std::vector<std::pair<COLORREF, bool>> reported;
    flyout.OnWheelChanged.connect([&](const CFill& fill, bool dragging) {
        const auto& solid = dynamic_cast<const CFillSolid&>(fill);
        // Copies the colour out during the call, because the fill is only lent to the handler by
        // reference.
        reported.emplace_back(solid.GetColour().GetRGB(), dragging);
    });
    ScopedFlyoutHook hook([](OUIFlyout& open) {
        ColourTriangleCtrl* wheel = static_cast<CColourControlFlyout&>(open).GetWheel();
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(wheel->GetColour(), nullptr);
        // The wheel must start from the flyout's own fill; the closing check for a colour other
        // than red depends on that start.
        EXPECT_EQ(wheel->GetColour()->GetRGB(), RGB(255, 0, 0));
        wheel->resize(177, 177);
        // A press in the middle of the triangle, then let go: one change while dragging, one after.
        const QPoint at(88, 88);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, wheel->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(wheel, &event);
        }
    });
    flyout.TrackFlyout(CPoint(0, 0), nullptr);
    ASSERT_FALSE(reported.empty());
    EXPECT_FALSE(reported.back().second);
    // The flyout's fill has to match the last report, so a listener that followed the changes and
    // a caller reading GetFill agree.
    EXPECT_EQ(FlyoutColour(flyout), reported.back().first);
    EXPECT_NE(reported.back().first, RGB(255, 0, 0));
}

TEST(OUIFlyout, ScriptedRunAsksTheResponder)
{
    for (const int answer : {IDOK, IDCANCEL}) {
        // With no hook installed, the flyout puts its question to this responder. It is made anew
        // for each answer, so the count of questions starts at zero.
        OCScopedResponder responder{answer};
        CColourControlFlyout flyout(CFillSolid(RGB(5, 5, 5), QString()));
        flyout.TrackFlyout(CPoint(0, 0), nullptr);
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked().front().kind, QStringLiteral("flyout"));
        // IDOK counts as a choice and any other answer as closing without one, so the flag is the
        // opposite of what its name suggests.
        EXPECT_EQ(flyout.GetLBPressed(), answer != IDOK);
    }
}

TEST(OUIColourButton, TakesTheTemplateButtonsPlaceAndExchangesItsColour)
{
    QWidget page;
    auto* original = new QPushButton(QStringLiteral("Colour"), &page);
    // The template button is found by this property, not by its text or object name.
    original->setProperty("ctrlId", 4377);
    original->setGeometry(10, 10, 60, 24);
    // Made without a parent; CreateFromButton puts it on the page, which deletes it along with its
    // other children. The old button's pointer is not used after that call.
    auto* button = new OUIColourButton;
    ASSERT_TRUE(button->CreateFromButton(&page, 4377));
    EXPECT_EQ(button->parentWidget(), &page);
    EXPECT_EQ(button->geometry(), QRect(10, 10, 60, 24));
    EXPECT_EQ(button->text(), QStringLiteral("Colour"));
    // An id that no button on the page has makes the call return false.
    EXPECT_FALSE(OUIColourButton().CreateFromButton(&page, 9999));

    button->SetColourNone();
    EXPECT_TRUE(button->IsColourNone());
    // The lowest byte is red, so 0xFF0000FF without its high byte is RGB(255, 0, 0). Setting a
    // colour also ends the "none" state.
    button->SetColour(0xFF0000FF);   // stray high byte dropped
    EXPECT_FALSE(button->IsColourNone());
    EXPECT_EQ(button->GetColour(), RGB(255, 0, 0));
}
