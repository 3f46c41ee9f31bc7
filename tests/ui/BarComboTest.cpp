// Combo boxes on bars: the point-size combo reads and shows sizes, and every combo tells its command's handlers
// when its list opens, an entry is highlighted, the list closes and a choice is taken.
#include "platform/ui/Wnd.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlComboBox.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The message map and the combos' SetID calls share this id. A combo given another id would send
// its notifications past the handlers, and heard would stay empty.
constexpr int kBarComboId = 1577;

class BarComboSite : public CWnd {
public:
    // Sizes are in thousandths of a point, so 12000 is 12 pt; -1 stands for a sender that is no
    // point-size combo. Entries keep the order of arrival, which the tests compare.
    std::vector<std::pair<UINT, int>> heard;   // code, the size the combo showed then

protected:
    // Reads the size from the combo while the notification is being delivered. That is what shows
    // a highlighted entry as a passing preview: the same combo reads 96000 during the highlight
    // and 12000 again at the close.
    void note(UINT code, NMHDR* header)
    {
        auto* record = reinterpret_cast<NMXTPCONTROL*>(header);
        auto* combo = dynamic_cast<CXTPFontSizeToolBarCombo*>(record->pControl);
        heard.emplace_back(code, combo ? combo->GetFontSize() : -1);
    }
    void OnDropDown(UINT, NMHDR* header, LRESULT*) { note(CBN_XTP_DROPDOWN, header); }
    void OnHighlight(UINT, NMHDR* header, LRESULT*) { note(CBN_XTP_HIGHLIGHT, header); }
    void OnCloseUp(UINT, NMHDR* header, LRESULT*) { note(CBN_XTP_CLOSEUP, header); }
    void OnExecute(UINT, NMHDR* header, LRESULT*) { note(CBN_XTP_EXECUTE, header); }
    DECLARE_MESSAGE_MAP()
};

// First and last id of every range are the same, so each handler answers for this one command
// only.
BEGIN_MESSAGE_MAP(BarComboSite, CWnd)
    ON_NOTIFY_RANGE(CBN_XTP_DROPDOWN, kBarComboId, kBarComboId, &BarComboSite::OnDropDown)
    ON_NOTIFY_RANGE(CBN_XTP_HIGHLIGHT, kBarComboId, kBarComboId, &BarComboSite::OnHighlight)
    ON_NOTIFY_RANGE(CBN_XTP_CLOSEUP, kBarComboId, kBarComboId, &BarComboSite::OnCloseUp)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, kBarComboId, kBarComboId, &BarComboSite::OnExecute)
END_MESSAGE_MAP()

} // namespace

TEST(BarCombo, FontSizesReadAndShowInPoints)
{
    struct Case {
        const char* text;
        int units;
    };
    // Units are points times 1000: "10.5" with blanks around it gives 10500, and a "pt" ending is
    // accepted. Zero is the answer for text that is no number, for sizes not above zero, for
    // 0.0004 (0.4 of a unit, less than one whole) and for sizes too large. 10000 pt still passes
    // while 20000 pt does not.
    const Case cases[] = {{"12", 12000}, {" 10.5 ", 10500}, {"9pt", 9000}, {"0", 0}, {"-4", 0},
                          {"abc", 0},    {"", 0},           {"0.0004", 0}, {"20000", 0}, {"10000", 10000000}};
    for (const Case& c : cases)
        EXPECT_EQ(CXTPFontSizeToolBarCombo::ParseFontSize(QString::fromLatin1(c.text)), c.units) << c.text;

    CXTPFontSizeToolBarCombo combo;
    combo.SetFontSize(12000);
    EXPECT_EQ(combo.GetEditText(), QStringLiteral("12"));
    EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), QStringLiteral("12"));   // the list's own entry is selected
    // 10.5 is shown in the edit field but is no entry of the list, so the selection goes to -1
    // instead of staying on "12".
    combo.SetFontSize(10500);
    EXPECT_EQ(combo.GetEditText(), QStringLiteral("10.5"));
    EXPECT_EQ(combo.GetCurSel(), -1);
    // Whole sizes show without decimals: 100000 units read "100".
    combo.SetFontSize(100000);
    EXPECT_EQ(combo.GetEditText(), QStringLiteral("100"));
    combo.SetFontSize(0);
    EXPECT_EQ(combo.GetFontSize(), 0);
}

TEST(BarCombo, APickFromTheListTellsDropHighlightCloseAndTake)
{
    QMainWindow window;
    BarComboSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0));
    CXTPCommandBars bars(&window, &site);
    CXTPToolBar* bar = bars.Add(QStringLiteral("Text"), 59402);
    auto owned = std::make_unique<CXTPFontSizeToolBarCombo>();
    owned->SetID(kBarComboId);
    // Add takes over the control, leaving owned empty, so the test goes on with the pointer that
    // Add returns.
    auto* combo = static_cast<CXTPFontSizeToolBarCombo*>(bar->GetControls()->Add(std::move(owned)));
    combo->SetFontSize(12000);

    combo->OnDropDown();
    // AddString returns the new entry's index, which is highlighted at once. The size reads 96000
    // only until the list closes; the close must report the 12000 set before, because a highlight
    // alone is no choice.
    combo->OnHighlight(combo->AddString(QStringLiteral("96")));
    combo->OnCloseUp();
    // The entry just added is the last one, so this takes 96 and the execute handler reads 96000.
    combo->OnPicked(combo->GetCount() - 1);
    const std::vector<std::pair<UINT, int>> expected = {
        {CBN_XTP_DROPDOWN, 12000}, {CBN_XTP_HIGHLIGHT, 96000}, {CBN_XTP_CLOSEUP, 12000}, {CBN_XTP_EXECUTE, 96000}};
    EXPECT_EQ(site.heard, expected);

    site.heard.clear();
    combo->OnHighlight(0);   // the list is closed: no preview
    combo->OnCloseUp();
    // Typed text is a choice without any list: 7.5 gives one execute with 7500, and the two calls
    // before it must add nothing to heard.
    combo->OnTextEntered(QStringLiteral("7.5"));
    ASSERT_EQ(site.heard.size(), 1U);
    EXPECT_EQ(site.heard[0], std::make_pair(CBN_XTP_EXECUTE, 7500));
}

TEST(BarCombo, RowsMakeTheirCombosByClassName)
{
    const auto control = CXTPControlFactory::Create("CXTPFontSizeToolBarCombo");
    EXPECT_NE(dynamic_cast<CXTPFontSizeToolBarCombo*>(control.get()), nullptr);
    EXPECT_EQ(control->GetType(), xtpControlComboBox);
    EXPECT_NE(dynamic_cast<CXTPControlComboBox*>(CXTPControlFactory::Create("CXTPControlComboBox").get()), nullptr);
}

// A bar's widths were set for a smaller font: a list item must still show whole ("Rectangle", not ".ectangle"),
// also where the row gives no width at all (the quick-shape type read "Quick Re"), while a list of faces drawn in
// their own fonts keeps the width it was given.
TEST(BarCombo, AComboGrowsToShowItsLongestItemButAFaceListKeepsItsWidth)
{
    QMainWindow window;
    BarComboSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0));
    CXTPCommandBars bars(&window, &site);
    CXTPToolBar* bar = bars.Add(QStringLiteral("Shapes"), 59402);
    const QString longest = QStringLiteral("Quick Rounded Rectangle");
    struct Case { bool faces; int width; };
    // Shapes at 40 must grow, faces at 40 must stay, and shapes with no width at all must grow as
    // well. The three combos pile up on one bar under one id, so the checks use the pointer from
    // Add and no search by id.
    const Case kCases[] = {{false, 40}, {true, 40}, {false, 0}};
    for (const Case& c : kCases) {
        const bool faces = c.faces;
        SCOPED_TRACE(QStringLiteral("%1, width %2").arg(faces ? "faces" : "shapes").arg(c.width).toStdString());
        auto owned = std::make_unique<CXTPControlComboBox>();
        owned->SetID(kBarComboId);
        owned->SetLinesInOwnFont(faces);
        auto* combo = static_cast<CXTPControlComboBox*>(bar->GetControls()->Add(std::move(owned)));
        const int params[1] = {};
        combo->Init(RECT{0, 0, c.width, 22}, params);
        combo->AddString(QStringLiteral("Ellipse"));
        combo->AddString(longest);
        // The short entry is selected on purpose: the width has to follow the longest item in the
        // list and not the one being shown.
        combo->SetCurSel(0);
        QComboBox* widget = combo->GetComboWidget();
        ASSERT_NE(widget, nullptr);
        if (faces)
            EXPECT_EQ(widget->width(), 40);
        else
            EXPECT_GT(widget->width(), QFontMetrics(widget->font()).horizontalAdvance(longest));
    }
}

// A size wider than its field shows from its start: 12.735 cut at the front reads "735", another size.
TEST(BarCombo, ASizeWiderThanItsFieldShowsItsStart)
{
    QMainWindow window;
    BarComboSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0));
    CXTPCommandBars bars(&window, &site);
    CXTPToolBar* bar = bars.Add(QStringLiteral("Text"), 59402);
    auto owned = std::make_unique<CXTPFontSizeToolBarCombo>();
    owned->SetID(kBarComboId);
    auto* combo = static_cast<CXTPFontSizeToolBarCombo*>(bar->GetControls()->Add(std::move(owned)));
    const int params[1] = {};
    combo->Init(RECT{0, 0, 30, 22}, params);
    // 12735 units read "12.735", which is too long for the field of a combo 30 wide.
    combo->SetFontSize(12735);
    QComboBox* widget = combo->GetComboWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->lineEdit(), nullptr);
    EXPECT_EQ(widget->lineEdit()->text(), QStringLiteral("12.735"));
    // A line edit scrolls to keep its cursor in view, so a cursor at 0 is what keeps the first
    // digits visible.
    EXPECT_EQ(widget->lineEdit()->cursorPosition(), 0);
}
