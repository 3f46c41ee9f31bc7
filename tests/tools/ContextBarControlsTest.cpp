// The context bar's own controls: the colour popup buttons (the project's palette, a colour wheel and the colour
// picker in their popups), the roughen tool's shape list and the captions of the quick-shape parameter fields.
#include "ToolTestSupport.h"

#include "attributes/FillTableBase.h"
#include "controls/XtpColourPopupButton.h"
#include "controls/XtpKnifeProfileComboBox.h"
#include "document/DesignGuideLayer.h"
#include "document/Spread.h"
#include "objects/ThirdsDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "tools/ThirdsSelectMt.h"
#include "dialogs/ColourPickerDlg.h"
#include "attributes/QuickShapeInfo.h"
#include "objects/QShapeDo.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/ColourTriangleCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/XTPCommandBars.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using tooltest::ToolView;

// The first of these commands is one the tool makes a colour popup for; the second is not and
// serves as the counterexample.
constexpr int kFillColour = 1841;
constexpr int kLineWidth = 183;

// Stands in for the main frame: asks the current tool for the controls it does not make itself, hands the
// notifications to the tool first and writes down those nobody took.
class ColourBarSite : public CWnd {
public:
    // Not owned, and may be null. A test can point it at another tool, but must do so before
    // adding the controls that tool should make.
    CBaseMt* tool = nullptr;
    std::vector<std::pair<int, UINT>> notices;   // (control id, code)

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (tool && tool->OnCmdMsg(id, code, extra, info))
            return TRUE;
        // Only control notifications pass here. For CN_UPDATE_COMMAND_UI the extra pointer is a
        // CCmdUI and not an AFX_NOTIFY, so the cast below would misread it; a non-null info means
        // that a handler is only being looked up.
        if (extra && !info && code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI) {
            const NMHDR* header = static_cast<AFX_NOTIFY*>(extra)->pNMHDR;
            notices.emplace_back(int(header->idFrom), header->code);
        }
        return CWnd::OnCmdMsg(id, code, extra, info);
    }

protected:
    LRESULT OnCreateControl(WPARAM, LPARAM lParam)
    {
        // The record travels as a pointer in lParam and the tool puts its control into it. A
        // result of 0, also given when there is no tool, says that the tool made none.
        auto* record = reinterpret_cast<XTPCreateControlRecord*>(lParam);
        return tool && tool->CreateContextBarControl(record) ? 1 : 0;
    }
    // Comes after creation, so the tool can fill in a control whether or not it made it itself.
    LRESULT OnControlCreated(WPARAM, LPARAM lParam)
    {
        if (tool)
            tool->InitContextBarControl(reinterpret_cast<XTPCreateControlRecord*>(lParam)->created);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourBarSite, CWnd)
    ON_MESSAGE(XTPWM_CREATECONTROL, &ColourBarSite::OnCreateControl)
    ON_MESSAGE(XTPWM_CONTROLCREATED, &ColourBarSite::OnControlCreated)
END_MESSAGE_MAP()

struct ColourBarView : ToolView {
    ColourBarView()
    {
        // The site window has to exist and know its tool before a control is added, because adding
        // one sends the creation messages to it.
        EXPECT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0));
        site.tool = tool;
        bars = std::make_unique<CXTPCommandBars>(&window, &site);
        bar = bars->Add(QStringLiteral("Context"), 59500);
        // Added last, so green is the last cell of the palette; a later test finds it at the count
        // minus one.
        doc.GetFillTable()->AddFill(std::make_unique<CFillSolid>(RGB(10, 200, 30), QStringLiteral("green")),
                                    QStringLiteral("green"));
    }
    int NoticesOf(int id, UINT code) const
    {
        return int(std::count(site.notices.begin(), site.notices.end(), std::make_pair(id, code)));
    }

    // The bars refer to the window and the site and are declared after them, so they are destroyed
    // first. The last member is a plain pointer to the bar that the bars created.
    QMainWindow window;
    ColourBarSite site;
    std::unique_ptr<CXTPCommandBars> bars;
    CXTPToolBar* bar = nullptr;
};

} // namespace

TEST(ColourPopups, AColourCommandGetsAPopupButtonWithThePaletteAndThePicker)
{
    ColourBarView t;
    CXTPControl* colour = t.bar->GetControls()->Add(xtpControlButton, kFillColour);
    CXTPControl* width = t.bar->GetControls()->Add(xtpControlButton, kLineWidth);
    auto* button = dynamic_cast<XtpColourPopupButton*>(colour);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(dynamic_cast<XtpColourPopupButton*>(width), nullptr) << "other commands keep their own controls";
    // It stays a colour button: picking in its popup does not make it the picked entry's button.
    EXPECT_EQ(button->GetFlags() & xtpFlagAdoptLastPicked, 0u);
    CXTPPopupBar* popup = button->GetCommandBar();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetBarID(), UINT(kFillColour));
    EXPECT_FALSE(popup->IsCustomizable());
    // The order is fixed: palette, wheel, then the entry that opens the colour picker. The tests
    // below fetch them by the indexes 0, 1 and 2.
    ASSERT_EQ(popup->GetControls()->GetCount(), 3);
    auto* palette = dynamic_cast<XtpDocumentPaletteControl*>(popup->GetControls()->GetAt(0));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetID(), 8279);
    EXPECT_EQ(palette->GetFillCount(), t.doc.GetFillTable()->GetCount());
    auto* wheel = dynamic_cast<XtpColourWheelControl*>(popup->GetControls()->GetAt(1));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->GetID(), 8280);
    EXPECT_EQ(popup->GetControls()->GetAt(2)->GetID(), 9949);
}

TEST(ColourPopups, APickedPaletteColourBecomesTheButtonsFillAndIsAnnounced)
{
    ColourBarView t;
    auto* button = dynamic_cast<XtpColourPopupButton*>(t.bar->GetControls()->Add(xtpControlButton, kFillColour));
    ASSERT_NE(button, nullptr);
    auto* palette = dynamic_cast<XtpDocumentPaletteControl*>(button->GetCommandBar()->GetControls()->GetAt(0));
    ASSERT_NE(palette, nullptr);
    // Green was the last fill added to the table.
    const int green = palette->GetFillCount() - 1;
    palette->Pick(green);
    ASSERT_NE(button->GetFill(), nullptr);
    // The fills are compared by value, so it does not matter whether the button holds the
    // palette's object or a copy.
    EXPECT_TRUE(*button->GetFill() == *palette->GetFillAt(green));
    EXPECT_EQ(t.NoticesOf(kFillColour, XtpColourPopupButton::kNotifyFillChanged), 1);

    // The palette marks the button's colour when its popup is brought up to date.
    palette->SetSelectedFill(nullptr);
    t.bars->UpdateControls(*button->GetCommandBar());
    EXPECT_EQ(palette->GetSelectedIndex(), std::optional<int>(green));

    // Out of the cells, or disabled, a pick does nothing.
    palette->Pick(palette->GetFillCount());
    palette->SetEnabled(false);
    palette->Pick(0);
    EXPECT_EQ(t.NoticesOf(kFillColour, XtpColourPopupButton::kNotifyFillChanged), 1);
}

TEST(ColourPopups, MoreColoursStartsFromTheButtonsColourOrRedAndTakesTheChoice)
{
    ColourBarView t;
    auto* button = dynamic_cast<XtpColourPopupButton*>(t.bar->GetControls()->Add(xtpControlButton, kFillColour));
    ASSERT_NE(button, nullptr);
    CXTPControl* more = button->GetCommandBar()->GetControls()->GetAt(2);
    COLORREF shown = 0;
    // Builds a hook that plays the user: it notes the colour the dialog opened with and closes it
    // with the given result. The result is captured by value because the hook runs after this call
    // has returned.
    auto answer = [&shown](int result) {
        return [&shown, result](CDialog& dialog) {
            auto* picker = dynamic_cast<CColourPickerDlg*>(&dialog);
            ASSERT_NE(picker, nullptr);
            // 1 stands for no colour; it equals neither of the two colours expected below.
            shown = picker->GetColour() ? picker->GetColour()->GetRGB() : 1;
            dialog.EndDialog(result);
        };
    };
    // No colour yet: the picker starts at red; cancelling it leaves the button as it was.
    const long failures = OCAssertFailureCount();
    // The hook is shared by all dialogs, so the earlier one is kept and put back after the second
    // round.
    CDialog::ModalHook previous = CDialog::SetModalHook(answer(IDCANCEL));
    more->NotifyThrough(&t.site, CBN_XTP_EXECUTE);
    // COLORREF keeps red in its lowest byte, so this is red and not blue.
    EXPECT_EQ(shown, COLORREF(0x0000FF));
    EXPECT_EQ(button->GetFill(), nullptr);
    EXPECT_GT(OCAssertFailureCount(), failures) << "a button without a colour is reported";

    // With a colour: the picker starts from it, and OK hands its colour to the button.
    const CFillSolid blue(RGB(0, 0, 200), QStringLiteral("blue"));
    button->SetFill(&blue);
    CDialog::SetModalHook(answer(IDOK));
    more->NotifyThrough(&t.site, CBN_XTP_EXECUTE);
    CDialog::SetModalHook(previous);
    EXPECT_EQ(shown, RGB(0, 0, 200));
    ASSERT_NE(button->GetFill(), nullptr);
    ASSERT_NE(button->GetFill()->GetLastColour(), nullptr);
    EXPECT_EQ(button->GetFill()->GetLastColour()->GetRGB(), RGB(0, 0, 200));
    // Counted over the whole test, the cancelled picker, SetFill and OK together.
    EXPECT_EQ(t.NoticesOf(kFillColour, XtpColourPopupButton::kNotifyFillChanged), 2);
}

TEST(ColourPopups, TheWheelTellsItsColourOnceTheDragEndsAndShowsOnlyPlainColours)
{
    ColourBarView t;
    auto* button = dynamic_cast<XtpColourPopupButton*>(t.bar->GetControls()->Add(xtpControlButton, kFillColour));
    ASSERT_NE(button, nullptr);
    auto* wheel = dynamic_cast<XtpColourWheelControl*>(button->GetCommandBar()->GetControls()->GetAt(1));
    ASSERT_NE(wheel, nullptr);
    OrvexUiGdi::ColourTriangleCtrl* triangle = wheel->GetWheel();
    ASSERT_NE(triangle, nullptr);

    // The popup shows the button's fill: a plain colour as that colour, a gradient as none.
    const CFillSolid blue(RGB(0, 0, 200), QStringLiteral("blue"));
    button->SetFill(&blue);
    // The wheel learns of the button's fill in this update pass, not in SetFill on the button.
    t.bars->UpdateControls(*button->GetCommandBar());
    ASSERT_NE(triangle->GetColour(), nullptr);
    EXPECT_EQ(triangle->GetColour()->GetRGB(), RGB(0, 0, 200));
    const OrvexGDI::CFillLinear gradient;
    // The gradient goes straight to the wheel, so the button keeps its blue and the last check can
    // tell whether the drag replaced it.
    wheel->SetFill(&gradient);
    EXPECT_TRUE(triangle->IsUnknownColour());
    ASSERT_NE(wheel->GetFill(), nullptr) << "the gradient is held until a colour is picked";

    // A drag round the ring says nothing until the button is let go; then the button takes the last colour.
    const int before = t.NoticesOf(kFillColour, XtpColourPopupButton::kNotifyFillChanged);
    // Three points 80 units from the centre: right, up (y grows downwards) and left. Each lies at
    // a different angle, so the colour changes during the drag.
    const QPointF centre(XtpColourWheelControl::kWheelSize / 2.0, XtpColourWheelControl::kWheelSize / 2.0);
    const QPointF onRing[] = {centre + QPointF(80, 0), centre + QPointF(0, -80), centre + QPointF(-80, 0)};
    auto mouse = [triangle](QEvent::Type type, const QPointF& at) {
        // A release reports no button as still held, as Qt does for real mouse events. sendEvent
        // delivers at once, so the checks may follow without running the event loop.
        QMouseEvent event(type, at, triangle->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(triangle, &event);
    };
    mouse(QEvent::MouseButtonPress, onRing[0]);
    mouse(QEvent::MouseMove, onRing[1]);
    EXPECT_TRUE(triangle->IsDragging());
    // The move has already changed the wheel, but the button must not have been told yet.
    EXPECT_EQ(t.NoticesOf(kFillColour, XtpColourPopupButton::kNotifyFillChanged), before);
    mouse(QEvent::MouseButtonRelease, onRing[2]);
    EXPECT_EQ(t.NoticesOf(kFillColour, XtpColourPopupButton::kNotifyFillChanged), before + 1);
    ASSERT_NE(triangle->GetColour(), nullptr);
    ASSERT_NE(button->GetFill(), nullptr);
    ASSERT_NE(button->GetFill()->GetLastColour(), nullptr);
    // Compared with the wheel's own colour, so the test does not depend on how an angle maps to a
    // colour; the next line makes sure it is not still the old blue.
    EXPECT_EQ(button->GetFill()->GetLastColour()->GetRGB(), triangle->GetColour()->GetRGB());
    EXPECT_NE(button->GetFill()->GetLastColour()->GetRGB(), RGB(0, 0, 200));
}

TEST(RoughenShapeList, StartsWithRandomSelectedAndListsTheProfilesThatExist)
{
    struct Case {
        const char* name;
        std::vector<QString> profiles;
        QStringList lines;
    };
    const Case kCases[] = {
        {"no profiles", {}, {QStringLiteral("Random")}},
        {"two profiles, one missing", {QStringLiteral("Zigzag"), QString(), QStringLiteral("Waves")},
         {QStringLiteral("Random"), QStringLiteral("Zigzag"), QStringLiteral("Waves")}},
    };
    // The factory below creates the lists by class name, so the names have to be registered first.
    XtpKnifeProfileComboBox::RegisterClasses();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The source refers to the loop's case. It is replaced on each pass and cleared after the
        // loop, before it could be used with a case that is gone.
        XtpKnifeProfileComboBox::SetProfileSource([&c] { return c.profiles; });
        const long failures = OCAssertFailureCount();
        std::unique_ptr<CXTPControl> made = CXTPControlFactory::Create("XtpRoughenProfileComboBox");
        auto* combo = dynamic_cast<XtpRoughenProfileComboBox*>(made.get());
        ASSERT_NE(combo, nullptr);
        combo->Init(RECT{0, 0, 225, 0}, nullptr);
        QStringList lines;
        for (int i = 0; i < combo->GetCount(); ++i)
            lines << combo->GetLBText(i);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(combo->GetCurSel(), 0);
        // Each profile without a name is left out and reported once. Three profiles and "Random"
        // make 4 candidates against 3 lines, so 1 report; no profiles give 1 - 1 = 0. The count is
        // read before the scissor list is made, which goes through the same profiles.
        EXPECT_EQ(OCAssertFailureCount() - failures, long(c.profiles.size() + 1 - size_t(c.lines.size())));
        // The scissor list is the same with "Straight" first.
        std::unique_ptr<CXTPControl> knife = CXTPControlFactory::Create("XtpKnifeProfileComboBox");
        auto* scissors = dynamic_cast<XtpKnifeProfileComboBox*>(knife.get());
        ASSERT_NE(scissors, nullptr);
        scissors->Init(RECT{0, 0, 225, 0}, nullptr);
        EXPECT_EQ(scissors->GetLBText(0), QStringLiteral("Straight"));
        // Same length, because "Straight" takes the place of "Random".
        EXPECT_EQ(scissors->GetCount(), c.lines.size());
    }
    XtpKnifeProfileComboBox::SetProfileSource(nullptr);
}

TEST(QuickShapeParameterCaptions, NameTheParametersOfTheOnlySelectedQuickShape)
{
    ColourBarView t;
    CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
    shape->SetShapeType(0);
    shape->FitShapeToRect(CRect(144000, 144000, 288000, 216000), O2DLtGeneral());
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(shape));
    // One handle means one parameter: the first field gets a name and the second must stay blank.
    ASSERT_EQ(shape->GetHandleCount(), 1);
    QString name;
    shape->GetShapeInfo().GetHandleName(name, 0);
    // An empty name would equal the empty caption of a field that was never named.
    ASSERT_FALSE(name.isEmpty());

    t.Select({CPtr<CBaseDo>(shape)});
    // The caption is set while the control is being made, so every check adds a new one to see the
    // selection of that moment.
    EXPECT_EQ(t.bar->GetControls()->Add(xtpControlButton, 1794)->GetCaption(), name);
    EXPECT_EQ(t.bar->GetControls()->Add(xtpControlButton, 1795)->GetCaption(), QString()) << "no second parameter";
    // Anything else selected: no names.
    t.Select({t.AddSquare(QStringLiteral("a"), 360000, 144000)});
    EXPECT_EQ(t.bar->GetControls()->Add(xtpControlButton, 1794)->GetCaption(), QString());
}

// The palette's keys move its hot cell within the cells there are; past an edge, or on an empty palette, a key
// is left to others and nothing changes.
TEST(ColourPopups, ThePalettesKeysMoveTheHotCellOnlyOntoCellsThatExist)
{
    ColourBarView t;
    // Empties the project's palette first, so the number of cells is exactly the number asked for.
    // OnSetSelected(2) enters the palette forwards, which makes the first cell hot if there is
    // one.
    const auto paletteOf = [&t](int fills) {
        CFillTableBase* table = t.doc.GetFillTable();
        table->RemoveAll();
        for (int i = 0; i < fills; ++i)
            table->AddFill(std::make_unique<CFillSolid>(RGB(i, 0, 0), QString()), QString());
        auto palette = std::make_unique<XtpDocumentPaletteControl>(&t.doc);
        palette->Refresh();
        palette->OnSetSelected(2);
        return palette;
    };
    struct Step {
        int key;
        // False leaves the key to others, and the hot cell must then be the same as before.
        bool handled;
        std::optional<int> hot;
    };
    const std::optional<int> none;
    struct Case {
        int fills;
        std::vector<Step> steps;
    };
    // Cells lie ten to a row, so 23 fills make rows 0-9, 10-19 and 20-22. Down goes 1, 11, 21 and
    // then stops, as 31 does not exist; Up from 22 gives 12. The steps of a case run on one
    // palette, each starting where the last one ended, so their order matters.
    const Case kCases[] = {
        {0, {{Qt::Key_End, false, none}, {Qt::Key_Right, false, none}, {Qt::Key_Down, false, none},
             {Qt::Key_Home, false, none}, {Qt::Key_Return, false, none}}},
        {23, {{Qt::Key_Right, true, 1}, {Qt::Key_Down, true, 11}, {Qt::Key_Down, true, 21}, {Qt::Key_Down, false, 21},
              {Qt::Key_End, true, 22}, {Qt::Key_Right, false, 22}, {Qt::Key_Up, true, 12}, {Qt::Key_Left, true, 11},
              {Qt::Key_Home, true, 0}, {Qt::Key_Left, false, 0}, {Qt::Key_Up, false, 0}, {Qt::Key_A, false, 0}}},
        {10, {{Qt::Key_Down, false, 0}, {Qt::Key_End, true, 9}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fills);
        const std::unique_ptr<XtpDocumentPaletteControl> palette = paletteOf(c.fills);
        EXPECT_EQ(palette->GetHotIndex(), c.fills > 0 ? std::optional<int>(0) : none);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.key);
            EXPECT_EQ(palette->OnHookKeyDown(step.key), step.handled);
            EXPECT_EQ(palette->GetHotIndex(), step.hot);
        }
    }

    // Entered backwards the last cell is hot; Return picks the hot cell; leaving clears it.
    const std::unique_ptr<XtpDocumentPaletteControl> palette = paletteOf(5);
    // Leaves the palette first, so that the hot cell found next comes from entering backwards: 4,
    // the last of five. Left then moves to 3, and Return picks it.
    palette->OnSetSelected(0);
    palette->OnSetSelected(3);
    EXPECT_EQ(palette->GetHotIndex(), std::optional<int>(4));
    EXPECT_TRUE(palette->OnHookKeyDown(Qt::Key_Left));
    EXPECT_TRUE(palette->OnHookKeyDown(Qt::Key_Return));
    EXPECT_EQ(palette->GetSelectedIndex(), std::optional<int>(3));
    palette->OnSetSelected(0);
    EXPECT_EQ(palette->GetHotIndex(), none);
}

// A guide's colour button built before a colour joined the project's palette lists it once the bar is brought up
// to date; while the palette stays as it is, updates leave the popup alone.
TEST(ColourPopups, AGuidesColourButtonCatchesUpWithColoursAddedToThePalette)
{
    ColourBarView t;
    O2DPolyCurve lines;
    lines.AddRect(CRect(0, 0, 72000, 72000));
    const CPtr<CBaseDo> guide(MakePtr<CThirdsDo>(lines));
    t.doc.GetSpread(0)->GetDesignLayer()->AddObject(guide);
    t.Select({guide});
    auto* thirds = dynamic_cast<CThirdsSelectMt*>(t.view->FindTool(QStringLiteral("CThirdsSelectMt")));
    ASSERT_NE(thirds, nullptr);
    // Has to happen before the button is added, since the site asks its current tool to make the
    // control.
    t.site.tool = thirds;
    auto* button =
        dynamic_cast<XtpColourPopupButton*>(t.bar->GetControls()->Add(xtpControlButton, CThirdsSelectMt::kColourButton));
    ASSERT_NE(button, nullptr);
    auto* palette = dynamic_cast<XtpDocumentPaletteControl*>(button->GetCommandBar()->GetControls()->GetAt(0));
    ASSERT_NE(palette, nullptr);
    const int listed = palette->GetFillCount();

    // The first update settles the popup, so the next one has nothing new to list. The hot cell
    // set in between is the telltale: it must still be there afterwards.
    button->UpdateThrough(thirds, FALSE);
    palette->OnSetSelected(2);
    ASSERT_EQ(palette->GetHotIndex(), std::optional<int>(0));
    button->UpdateThrough(thirds, FALSE);
    EXPECT_EQ(palette->GetHotIndex(), std::optional<int>(0)) << "an unchanged palette is not listed again";

    const CFillSolid added(RGB(1, 2, 3), QStringLiteral("added"));
    // The table gets a clone, so the local fill stays valid for the comparisons below.
    t.doc.GetFillTable()->AddFill(added.Clone(), QStringLiteral("added"));
    // The popup keeps its old list until the button is updated; adding to the table alone does not
    // reach it.
    EXPECT_EQ(palette->GetFillCount(), listed);
    button->UpdateThrough(thirds, FALSE);
    ASSERT_EQ(palette->GetFillCount(), listed + 1);
    EXPECT_TRUE(*palette->GetFillAt(listed) == added);

    // Picked from the popup, the new colour colours the guide.
    palette->Pick(listed);
    button->UpdateThrough(thirds, FALSE);
    const auto* pen = dynamic_cast<const CFillSolid*>(static_cast<CThirdsDo&>(*guide).GetPenFill());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetColour().GetRGB(), RGB(1, 2, 3));
}
