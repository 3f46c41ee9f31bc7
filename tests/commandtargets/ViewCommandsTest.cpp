// The view commands: zoom steps and presets, the zoom dialog and combo, canvas turns, render quality, the
// snapping switches and the keyboard steps of the line width.
#include "ViewCommandsFixture.h"

#include "controls/CbZoomPercent.h"
#include "app/VantilStatusBar.h"
#include "controls/ZoomToolbarCombo.h"
#include "commandtargets/AttributeNotify.h"
#include "commandtargets/ViewCt.h"
#include "document/ObjectDefaults.h"
#include "dialogs/EditZoomDlg.h"
#include "platform/common/OCScriptedResponder.h"
#include "document/Preferences.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/XTPCommandBars.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"

#include <QComboBox>

#include <QDialog>

#include <gtest/gtest.h>

#include <QListWidget>

namespace viewcommandstest {

using viewcommands_test::CommandView;

// Both commands step from the present zoom, unlike the preset commands used further down, which
// name a fixed one.
constexpr UINT kZoomIn = 32349;
constexpr UINT kZoomOut = 32356;

// Keeps the integer of every attribute notification it hears.
class AttributeProbeCt : public CBaseCt {
public:
    // The cast relies on the notification record starting with its header. It holds because the
    // message map below sends this handler nothing but line width notifications, whose value is an
    // integer.
    void OnLineWidth(NMHDR* header, LRESULT*) { widths.push_back(reinterpret_cast<CAttributeNotifyInt*>(header)->value); }
    void OnFlow(NMHDR* header, LRESULT*) { flows.push_back(reinterpret_cast<CAttributeNotifyInt*>(header)->value); }
    std::vector<int> widths;
    std::vector<int> flows;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AttributeProbeCt, CBaseCt)
    ON_NOTIFY(kAttributeNotifyLineWidth, kAttributeNotifyId, &AttributeProbeCt::OnLineWidth)
    ON_NOTIFY(kAttributeNotifyBrushFlow, kAttributeNotifyId, &AttributeProbeCt::OnFlow)
END_MESSAGE_MAP()

struct ViewCtView : CommandView {
    // Reading and setting use the same scale of 100, so the values are whole percentages and can
    // be compared directly.
    int Zoom() const { return view->GetZoom(100); }
    void SetZoom(int percent) { view->SetZoom(percent, 100); }
};

TEST(ViewCommands, ZoomInAndOutStepToNearbyPresetsOrByAQuarter)
{
    struct Case {
        int from;
        UINT command;
        int to;
    };
    // A near preset wins over the quarter step: 125 goes to 150 and not to 156, and 150 goes to
    // 200. Where no preset is near, the step is a factor of 1.25: 200 gives 250, and 3000 / 1.25
    // gives 2400. From 4500 the quarter would reach 5625, so the zoom ends at 5000.
    const Case cases[] = {
        {100, kZoomIn, 125}, {125, kZoomIn, 150},  {150, kZoomIn, 200},   {200, kZoomIn, 250},
        {800, kZoomIn, 1000}, {3000, kZoomOut, 2400}, {200, kZoomOut, 150}, {4500, kZoomIn, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.command));
        ViewCtView t;
        t.SetZoom(c.from);
        // Makes sure that the starting zoom was taken as it is, since a changed one would make the
        // result meaningless.
        ASSERT_EQ(t.Zoom(), c.from);
        ASSERT_TRUE(t.Run(c.command));
        EXPECT_EQ(t.Zoom(), c.to);
    }
}

TEST(ViewCommands, ZoomInStopsAtTheGreatestZoomAndZoomOutAtTheLeast)
{
    ViewCtView t;
    t.SetZoom(5000);
    // Each end switches off the one command that would leave the range of 1 to 5000 and keeps the
    // other on, so the user can get back.
    EXPECT_EQ(t.Update(kZoomIn).enabled, false);
    EXPECT_EQ(t.Update(kZoomOut).enabled, true);
    t.SetZoom(1);
    EXPECT_EQ(t.Update(kZoomIn).enabled, true);
    EXPECT_EQ(t.Update(kZoomOut).enabled, false);
}

TEST(ViewCommands, ZoomingInOnAPresetCentresTheSelection)
{
    ViewCtView t;
    t.SetZoom(100);
    // The square lies away from the middle of the page, so the zoom has to scroll to bring it to
    // the centre.
    t.AddSquare(0, true, 72000, 72000);
    ASSERT_TRUE(t.Run(32354));   // 400 %
    EXPECT_EQ(t.Zoom(), 400);
    // The check mark follows the present zoom, so the preset just used has it and its neighbour
    // does not.
    EXPECT_EQ(t.Update(32354).check, 1);
    EXPECT_EQ(t.Update(32353).check, 0);
    // These are the corners AddSquare was given. The transform then moves them to where the view
    // draws them at the new zoom and scroll position.
    CRect square(72000, 72000, 144000, 144000);
    t.view->GetSpreadToScreenTransform(0, true).ApplyToMaxRect(square);
    const CSize client = t.view->GetClientSize();
    // Two pixels are allowed for rounding in the zoom and scroll position.
    EXPECT_NEAR(square.CenterPoint().x, client.cx / 2, 2);
    EXPECT_NEAR(square.CenterPoint().y, client.cy / 2, 2);
}

TEST(ViewCommands, TheZoomTextIsANumberWithOrWithoutPercentAndAnythingElseChangesNothing)
{
    struct Case {
        const char* text;
        std::optional<int> percent;
    };
    // Fractions are rounded to the nearest whole percent, a half upwards: 87.5 gives 88, 12.4
    // gives 12 and .5 gives 1. Spaces around the number and the sign are allowed, but a second
    // sign, a minus or an exponent is not. The long row of nines is refused because it does not
    // fit an int.
    const Case cases[] = {
        {"150", 150}, {"150%", 150}, {" 87.5 % ", 88}, {"12.4", 12}, {".5", 1}, {"abc", std::nullopt},
        {"", std::nullopt}, {"%", std::nullopt}, {"-50", std::nullopt}, {"1e3", std::nullopt},
        {"50%%", std::nullopt}, {"99999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CViewCt::ParseZoomText(QString::fromLatin1(c.text)), c.percent);
    }

    // Through the combo: a number zooms, other text changes nothing.
    ViewCtView t;
    t.SetZoom(100);
    CXTPToolBar bar;
    CXTPControl* combo = bar.GetControls()->Add(xtpControlComboBox, 33154);
    // The caption of a combo control is the text in its field, so this stands for typing.
    combo->SetCaption(QStringLiteral("abc"));
    combo->NotifyThrough(t.view.get(), CBN_XTP_EXECUTE);
    EXPECT_EQ(t.Zoom(), 100);
    combo->SetCaption(QStringLiteral("250 %"));
    combo->NotifyThrough(t.view.get(), CBN_XTP_EXECUTE);
    EXPECT_EQ(t.Zoom(), 250);
    // The field is emptied first, so the text read below must come from the update pass. It is
    // written without the space that was typed.
    combo->SetCaption(QString());
    combo->UpdateThrough(t.view.get());
    EXPECT_EQ(combo->GetCaption(), QStringLiteral("250%"));
}

// Hands the commands it gets to a view, as a frame routes them to its active view.
class PercentComboRoute : public CWnd {
public:
    // Must be set before a command arrives, since OnCommand uses it unchecked.
    CView* view = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam is the command id. The rest is not passed on, so the view's
        // handler gets no data with the command.
        return view->OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr);
    }
};

TEST(ViewCommands, APercentageComboZoomsTheViewAndShowsItsZoom)
{
    ViewCtView t;
    t.SetZoom(100);
    PercentComboRoute route;
    // Set before the window is created, so that no command can come in while the pointer is null.
    route.view = t.view.get();
    route.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0);
    CCbZoomPercent combo(CCbZoomPercent::kOnToolbar);
    combo.Create(WS_VISIBLE, &route, 33154);
    auto* box = static_cast<QComboBox*>(combo.GetWidget());

    box->setEditText(QStringLiteral("abc"));
    // Leaving the field is what applies the typed text, so the handler is called directly and the
    // test needs no real keyboard focus.
    combo.OnKillFocus();
    EXPECT_EQ(t.Zoom(), 100);
    box->setEditText(QStringLiteral("300"));
    combo.OnKillFocus();
    EXPECT_EQ(t.Zoom(), 300);
    // Run without the combo as its data, the command changes nothing.
    ASSERT_TRUE(t.Run(33154));
    EXPECT_EQ(t.Zoom(), 300);

    t.SetZoom(75);
    CCmdUI ui;
    ui.m_nID = 33154;
    // The update handler finds the combo through this pointer and writes the zoom into it. The
    // zoom was changed behind the combo's back, so its field still belongs to the earlier 300.
    ui.m_pOther = &combo;
    ui.DoUpdate(t.view.get(), FALSE);
    int percent = 0;
    ASSERT_TRUE(combo.GetPercent(percent));
    EXPECT_EQ(percent, 75);
}

TEST(ViewCommands, TheStatusBarZoomBoxShowsTheViewsZoom)
{
    ViewCtView t;
    t.SetZoom(150);
    CVantilStatusBar bar{nullptr};
    // The bar asks for the view when it needs it. The lambda refers to the view fixture, which was
    // created before the bar and so outlives it.
    bar.SetViewSource([&t] { return t.view.get(); });
    ASSERT_EQ(bar.CreateBar(nullptr), 1);
    bar.UpdatePanes(t.view.get(), TRUE);
    ASSERT_TRUE(bar.GetZoomCombo());
    // The text is compared with the combo's own formatting, and the line below checks the digits
    // on their own, so an error in the formatter cannot hide.
    EXPECT_EQ(bar.GetZoomCombo()->GetText(), ZoomToolbarCombo::FormatPercent(150));
    EXPECT_TRUE(bar.GetZoomCombo()->GetText().startsWith(QStringLiteral("150")));
    bar.DestroyWindow();
}

TEST(ViewCommands, TheZoomDialogSetsAZoomFitsThePageOrDoesNothing)
{
    struct Case {
        const char* typed;
        int answer;   // how the dialog ends: 1 OK, 2 Cancel, or its page button
        int zoom;     // the zoom after it; -1: fitted to the page
    };
    // Cancel drops the typed 300 and leaves 100. The page button ends the dialog with its own id,
    // and the empty field is then not read as a zoom.
    const Case cases[] = {
        {"300", IDOK, 300}, {"300%", IDOK, 300}, {"300", IDCANCEL, 100},
        {"", CEditZoomDlg::kPageId, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ViewCtView t;
        t.SetZoom(100);
        // The hook drives the dialog from code where a user would otherwise have to answer it. It
        // captures the case and the view by reference, so it must be taken out again before they
        // go out of scope.
        const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& dialog) {
            ASSERT_EQ(dialog.GetTemplateId(), CEditZoomDlg::IDD);
            // The field opens with the present zoom as a bare number, though it accepts a percent
            // sign as well.
            EXPECT_EQ(dialog.GetDlgItemText(CEditZoomDlg::kZoomId), QStringLiteral("100"));
            dialog.SetDlgItemText(CEditZoomDlg::kZoomId, QString::fromLatin1(c.typed));
            if (c.answer == IDOK)
                dialog.OnOK();
            else if (c.answer == IDCANCEL)
                dialog.OnCancel();
            else
                dialog.EndDialog(c.answer);
        });
        t.Run(33288);
        CDialog::SetModalHook(old);
        if (c.zoom >= 0)
            EXPECT_EQ(t.Zoom(), c.zoom);
        else
            EXPECT_EQ(t.view->GetFitSpread(), 0);
    }
}

// The presets under the field, "10%" to "5000%": a click puts one in the field, a double click zooms to it.
TEST(ViewCommands, ADoubleClickedZoomPresetIsTakenAsOk)
{
    ViewCtView t;
    t.SetZoom(100);
    QStringList presets;
    QString caption;
    // The rows are copied while the dialog is open, because the list belongs to its window. The
    // order is kept, so a position in the copy is also a row number in the list.
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& dialog) {
        caption = dialog.GetDialogWindow()->windowTitle();
        auto* list = dialog.GetDialogWindow()->findChild<QListWidget*>(QStringLiteral("zoomList"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            presets << list->item(i)->text();
        // The present zoom of 100 is one of the presets, so its row is selected when the dialog
        // opens.
        ASSERT_NE(list->currentItem(), nullptr) << "the present zoom is picked";
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("100%"));
        QListWidgetItem* wide = list->item(presets.indexOf(QStringLiteral("400%")));
        // The single click fills the field and leaves the dialog open, which lets the double click
        // follow on another row.
        emit list->itemClicked(wide);
        EXPECT_EQ(dialog.GetDlgItemText(CEditZoomDlg::kZoomId), QStringLiteral("400%"));
        emit list->itemDoubleClicked(list->item(presets.indexOf(QStringLiteral("25%"))));
    });
    t.Run(33288);
    CDialog::SetModalHook(old);
    EXPECT_EQ(caption, QStringLiteral("Edit Zoom"));
    EXPECT_EQ(presets, QStringList({"10%", "25%", "33%", "75%", "100%", "150%", "200%", "400%", "1000%", "2000%",
                                    "3000%", "4000%", "5000%"}));
    // The double click on 25% overrides the 400% left in the field by the single click.
    EXPECT_EQ(t.Zoom(), 25);
}

TEST(ViewCommands, TheZoomDialogKeepsOpenOnTextThatIsNoNumber)
{
    ViewCtView t;
    t.SetZoom(100);
    bool stillOpen = false;
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& dialog) {
        dialog.SetDlgItemText(CEditZoomDlg::kZoomId, QStringLiteral("lots"));
        dialog.OnOK();
        // Refused text must leave the window in place, so the user can correct it.
        stillOpen = dialog.GetDialogWindow() != nullptr;
        // The dialog is still open, so the hook has to end it.
        dialog.OnCancel();
    });
    t.Run(33288);
    CDialog::SetModalHook(old);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(t.Zoom(), 100);
}

// A zoom outside the view's range is refused with a message naming the range, and the dialog stays open; the
// range's own ends are taken.
TEST(ViewCommands, TheZoomDialogRefusesAZoomOutsideTheRange)
{
    struct Case {
        const char* typed;
        bool refused;
    };
    // The top end, 5000, belongs to the range. 0 and -5 lie below the least zoom of 1, and 9000
    // lies above the greatest.
    const Case cases[] = {{"9000", true}, {"0", true}, {"-5", true}, {"5000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ViewCtView t;
        t.SetZoom(100);
        bool stillOpen = false;
        // Holds one scripted OK for the message box that a refusal brings up, and records what was
        // asked.
        OCScopedResponder responder(std::initializer_list<int>{IDOK});
        const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& dialog) {
            dialog.SetDlgItemText(CEditZoomDlg::kZoomId, QString::fromLatin1(c.typed));
            dialog.OnOK();
            // QDialog sets its result to 1 when it is accepted, so a 0 after OnOK means that the
            // zoom was refused.
            stillOpen = dialog.GetDialogWindow() && dialog.GetDialogWindow()->result() == 0;
            if (stillOpen)
                dialog.OnCancel();
        });
        t.Run(33288);
        CDialog::SetModalHook(old);
        EXPECT_EQ(stillOpen, c.refused);
        EXPECT_EQ(t.Zoom(), c.refused ? 100 : 5000);
        if (c.refused) {
            // One refusal asks once. The check also guards the access to the first entry below.
            ASSERT_EQ(responder->Asked().size(), 1u);
            EXPECT_TRUE(responder->Asked()[0].text.startsWith(QStringLiteral("Please enter a number between")))
                << qPrintable(responder->Asked()[0].text);
            EXPECT_TRUE(responder->Asked()[0].text.contains(QStringLiteral("5000")))
                << qPrintable(responder->Asked()[0].text);
        } else {
            EXPECT_TRUE(responder->Asked().empty());
        }
    }
}

TEST(ViewCommands, LineWidthStepsFollowTheOldWidth)
{
    struct Case {
        double width;
        bool thicker;
        int result;
    };
    // The old width picks the step: 100 below 1000, 250 from there to below 2000, and 1000 from
    // 2000 on. So 1950 goes up to 2200 although it passes 2000. Widths under 100 go up to 100
    // itself, and going down ends at 0. Rounding comes last: 1999.6 still steps by 250 to 1749.6,
    // giving 1750, where rounding first would have given 1000. Likewise 150.5 becomes 250.5 and
    // then 251.
    const Case cases[] = {
        {50, true, 100},    {0, true, 100},     {99, false, 0},     {100, false, 0},    {100, true, 200},
        {999, true, 1099},  {1000, false, 750}, {1000, true, 1250}, {1950, true, 2200}, {1999.6, false, 1750},
        {2000, true, 3000}, {2000, false, 1000}, {150.5, true, 251},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.thicker ? " ]" : " ["));
        EXPECT_EQ(CViewCt::StepLineWidth(c.width, c.thicker), c.result);
    }
}

TEST(ViewCommands, TheLineWidthKeysAskForTheSelectionsNextWidth)
{
    ViewCtView t;
    // Targets are asked from the last one registered, so the probe hears the notifications before
    // the view's other targets.
    auto* probe = t.Add(std::make_unique<AttributeProbeCt>());
    const CPtr<CBaseDo> square = t.AddSquare();
    const OrvexGDI::CLineStyleSolid style(1950.0);
    square->SetLineStyle(&style, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    ASSERT_NE(square->GetLineStyle(), nullptr);
    t.Run(33562);
    t.Run(33561);
    // Both results start from 1950: 1950 + 250 = 2200 and 1950 - 250 = 1700. The keys send a
    // notification with the wanted width, and here the square itself keeps its old one between the
    // two.
    EXPECT_EQ(probe->widths, (std::vector<int>{2200, 1700}));
    t.Run(33650);
    t.Run(33651);
    // The two flow values lie 5 on either side of 100, so the second key also started from 100 and
    // not from 105.
    EXPECT_EQ(probe->flows, (std::vector<int>{105, 95}));

    // With nothing selected the current line of the project's defaults is the one stepped.
    t.doc.GetSelection()->RemoveAll();
    const OrvexGDI::CLineStyleSolid current(3000.0);
    t.doc.GetObjectDefaults()->SetLineStyle(CObjectDefaults::kCurrent, current, OrvexGDI::CLineStyle::MaskAll);
    // Created after the setup, so that it counts just the checks that fail while the key command
    // runs without a selection.
    VerifyRecorder checks;
    t.Run(33562);
    EXPECT_EQ(checks.Count(), 0);
    // A width of 3000 is in the range of the large step, so the next one is 3000 + 1000 = 4000.
    EXPECT_EQ(probe->widths.back(), 4000);
    EXPECT_EQ(t.view->GetToolChangeDepth(), 0);
}

TEST(ViewCommands, TheCanvasTurnsInFifteenDegreeStepsOntoTheGrid)
{
    struct Case {
        int from;
        UINT command;
        int to;
    };
    // Angles are hundredths of a degree, so a step is 1500. An angle off the grid moves to the
    // next multiple: 2000 goes to 3000 and not to 3500. The range wraps at 36000: going back from
    // 0 gives 34500, and going on from 35000 gives 0. The last two commands set a fixed angle,
    // whatever the canvas had before.
    const Case cases[] = {
        {2000, 33560, 3000}, {0, 33559, 34500}, {35000, 33560, 0}, {4500, 33559, 3000},
        {0, 2564, 6000},     {9000, 2561, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.command));
        ViewCtView t;
        t.view->SetViewRotation(c.from);
        t.Run(c.command);
        EXPECT_EQ(t.view->GetRotation(), c.to);
        EXPECT_EQ(t.view->GetToolChangeDepth(), 0);
    }

    // "To Object" needs exactly one object and turns the canvas against it.
    ViewCtView t;
    EXPECT_EQ(t.Update(2567).enabled, false);
    const CPtr<CBaseDo> square = t.AddSquare();
    EXPECT_EQ(t.Update(2567).enabled, true);
    t.Run(2567);
    // The remainder turns 36000 into 0 for an object that is not rotated, since the view keeps its
    // angle below a full turn.
    EXPECT_EQ(t.view->GetRotation(), (36000 - square->GetRotationAngle()) % 36000);
}

TEST(ViewCommands, RenderQualityIsOffWhileTheDynamicPreviewRuns)
{
    ViewCtView t;
    // The quality commands exclude one another: choosing one sets the display mode, and the check
    // mark moves with it.
    t.Run(33403);
    EXPECT_EQ(t.view->GetDisplayMode(), 0);
    EXPECT_EQ(t.Update(33403).check, 1);
    EXPECT_EQ(t.Update(33404).check, 0);
    t.Run(33425);
    EXPECT_EQ(t.view->GetDisplayMode(), 1);
    EXPECT_EQ(t.Update(33425).enabled, true);
    // This command switches the preview on and, when run again below, off.
    t.Run(262);
    EXPECT_TRUE(t.view->IsDynamicPreviewOn());
    // All three are off during the preview, including the one whose mode is in use.
    for (UINT id : {33403u, 33425u, 33404u})
        EXPECT_EQ(t.Update(id).enabled, false) << id;
    t.Run(262);
    EXPECT_EQ(t.Update(33404).enabled, true);
}

TEST(ViewCommands, TilingSnappingGridAndPlanesToggle)
{
    ViewCtView t;
    // The check mark stands for the mode 0 that the view starts with. The command goes from 0 to 1
    // and back.
    EXPECT_EQ(t.Update(32789).check, 1);
    t.Run(32789);
    EXPECT_EQ(t.view->GetTilingMode(), 1);
    t.Run(32789);
    EXPECT_EQ(t.view->GetTilingMode(), 0);
    // From in-place tiling it goes to all spreads.
    t.view->SetTilingMode(2);
    t.Run(32789);
    EXPECT_EQ(t.view->GetTilingMode(), 1);

    // The preferences are one object shared by the tests in this program. The starting value is
    // read and not assumed, and the second run of the command puts it back for the tests that
    // follow.
    CPreferences* preferences = CPreferences::Instance();
    const bool grid = preferences->GetGridEnabled();
    t.Run(32832);
    EXPECT_EQ(preferences->GetGridEnabled(), !grid);
    EXPECT_EQ(t.Update(32832).check, grid ? 0 : 1);
    t.Run(32832);

    t.Run(2367);
    // The projection planes are a choice and not a toggle: each command sets its own plane, and
    // the check mark shows on the chosen one alone.
    EXPECT_EQ(t.view->GetProjectionPlane(), 3);
    EXPECT_EQ(t.Update(2367).check, 1);
    EXPECT_EQ(t.Update(2368).check, 0);
    t.Run(2365);
    EXPECT_EQ(t.view->GetProjectionPlane(), 0);
}

} // namespace viewcommandstest
