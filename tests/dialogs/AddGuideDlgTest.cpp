#include "dialogs/AddGuideDlg.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "platform/common/OCScriptedResponder.h"
#include "units/Units.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <functional>
#include <vector>

namespace {

using Guide = CAddGuideDlg::Guide;
constexpr int kInch = 72000;
const OCUnit::UnitId kInches{OCUnit::kInches, 1.0};

// A spread of two pages side by side, each 4 x 3 inches, starting at (0, 0).
struct TwoPageSpread {
    CPtr<CSpread> spread = MakePtr<CSpread>();
    TwoPageSpread()
    {
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 4 * kInch, 3 * kInch)));
        spread->InsertPage(1, MakePtr<CPage>(CRect(4 * kInch, 0, 8 * kInch, 3 * kInch)));
    }
    std::vector<long> Positions(int page, bool vertical) const
    {
        if (page < 0)
            return vertical ? spread->GetVGuides().GetPositions() : spread->GetHGuides().GetPositions();
        const CPtr<CPage> p = spread->GetPage(page);
        return vertical ? p->GetVGuides().GetPositions() : p->GetHGuides().GetPositions();
    }
};

// The program measures in 1/72000 inch; the units module starts in twips until told.
struct ProgramUnits {
    double before = GetUnitsPerInch();
    ProgramUnits() { SetUnitsPerInch(kInch); }
    ~ProgramUnits() { SetUnitsPerInch(before); }
};

// Runs the dialog with user standing in for the person; returns what DoModal gave.
int RunGuides(CAddGuideDlg& dialog, const std::function<void(CAddGuideDlg&)>& user)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(dialog); });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

void TypePosition(CAddGuideDlg& dialog, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CAddGuideDlg::kPosition));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
}

} // namespace

// Guides are listed from the rulers' zero point, horizontal ones first, and OK puts the edited list back with
// the zero point added again, replacing what the spread and its pages held.
TEST(AddGuideDlg, ListsTheSpreadsGuidesFromTheRulerOriginAndOkWritesTheListBack)
{
    TwoPageSpread s;
    s.spread->GetVGuides().Add(2 * kInch);
    s.spread->GetPage(1)->GetHGuides().Add(kInch);
    const CPoint origin(kInch, 0);
    CAddGuideDlg dialog(*s.spread, 4, kInches, origin);
    const std::vector<Guide> loaded = {{1, false, kInch}, {CAddGuideDlg::kSpreadPlacement, true, kInch}};
    EXPECT_EQ(dialog.GetGuides(), loaded);
    EXPECT_EQ(dialog.GetSortState(), CAddGuideDlg::OrientationUp);
    EXPECT_EQ(dialog.RowText(loaded[0], CAddGuideDlg::PlacementColumn), QStringLiteral("Page 6"));
    EXPECT_EQ(dialog.RowText(loaded[1], CAddGuideDlg::PlacementColumn), QStringLiteral("Spread"));

    std::vector<std::pair<const CGuides*, int>> redrawn;
    dialog.SetGuideRedraw([&](CGuides& guides, int index) { redrawn.emplace_back(&guides, index); });
    OCScopedResponder quiet;
    ASSERT_EQ(RunGuides(dialog, [](CAddGuideDlg& d) {
                  EXPECT_EQ(d.GetSelected(), 0) << "the first row starts selected";
                  EXPECT_TRUE(d.Add({0, true, 0}));
                  d.OnOK();
              }),
              IDOK);
    EXPECT_EQ(s.Positions(-1, true), (std::vector<long>{2 * kInch}));
    EXPECT_EQ(s.Positions(1, false), (std::vector<long>{kInch}));
    EXPECT_EQ(s.Positions(0, true), (std::vector<long>{kInch})) << "0 from an origin one inch in";
    EXPECT_EQ(redrawn.size(), 3u);
}

// Page guides must lie on the pages, measured where the rulers' zero point puts them; spread guides may lie
// anywhere; an existing guide is refused, and each refusal tells the user and keeps the list.
TEST(AddGuideDlg, RefusesPageGuidesOffThePagesAndDuplicates)
{
    TwoPageSpread s;
    const CPoint origin(2 * kInch, kInch);
    CAddGuideDlg dialog(*s.spread, 0, kInches, origin);
    struct Case {
        Guide guide;
        CAddGuideDlg::Refusal refusal;
    };
    // Vertical page guides span -2..6 inches from this origin, horizontal ones -1..2.
    const Case kCases[] = {
        {{0, true, -2 * kInch}, CAddGuideDlg::Refusal::None},
        {{0, true, 6 * kInch - 1}, CAddGuideDlg::Refusal::None},
        {{0, true, 6 * kInch}, CAddGuideDlg::Refusal::OffPage},
        {{1, true, -2 * kInch - 1}, CAddGuideDlg::Refusal::OffPage},
        {{0, false, 2 * kInch}, CAddGuideDlg::Refusal::OffPage},
        {{0, false, -kInch}, CAddGuideDlg::Refusal::None},
        {{CAddGuideDlg::kSpreadPlacement, true, 50 * kInch}, CAddGuideDlg::Refusal::None},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.guide.position);
        EXPECT_EQ(dialog.CheckGuide(c.guide), c.refusal);
    }

    OCScopedResponder answers({IDOK, IDOK});
    ASSERT_EQ(RunGuides(dialog, [](CAddGuideDlg& d) {
                  EXPECT_TRUE(d.Add({0, true, kInch}));
                  EXPECT_FALSE(d.Add({0, true, 7 * kInch}));
                  EXPECT_FALSE(d.Change({0, true, kInch})) << "a Change that alters nothing is a duplicate";
                  EXPECT_EQ(d.GetGuides().size(), 1u);
                  d.OnCancel();
              }),
              IDCANCEL);
    ASSERT_EQ(answers->Asked().size(), 2u);
    EXPECT_EQ(answers->Asked()[0].text, QStringLiteral("Cannot create guide. Page guides must be on the page."));
    EXPECT_EQ(answers->Asked()[1].text, QStringLiteral("Ruler guide already exists."));
    EXPECT_TRUE(s.Positions(0, true).empty()) << "Cancel leaves the guides";
}

// A header click sorts; the same header again reverses only its own key; additions stay where they are put.
TEST(AddGuideDlg, HeaderClicksSortAndAdditionsKeepTheirPlace)
{
    TwoPageSpread s;
    CAddGuideDlg dialog(*s.spread, 0, kInches, CPoint(0, 0));
    OCScopedResponder quiet;
    RunGuides(dialog, [](CAddGuideDlg& d) {
        const Guide a{1, true, 3 * kInch}, b{CAddGuideDlg::kSpreadPlacement, false, kInch},
            c{CAddGuideDlg::kSpreadPlacement, true, 2 * kInch}, e{0, false, kInch + kInch / 2};
        for (const Guide& g : {a, b, c, e})
            ASSERT_TRUE(d.Add(g));
        EXPECT_EQ(d.GetSortState(), CAddGuideDlg::Unsorted);
        EXPECT_EQ(d.GetGuides(), (std::vector<Guide>{a, b, c, e}));

        d.SortByColumn(CAddGuideDlg::PlacementColumn);
        EXPECT_EQ(d.GetGuides(), (std::vector<Guide>{b, c, e, a}));
        d.SortByColumn(CAddGuideDlg::PlacementColumn);
        EXPECT_EQ(d.GetSortState(), CAddGuideDlg::PlacementDown);
        EXPECT_EQ(d.GetGuides(), (std::vector<Guide>{a, e, b, c})) << "ties stay ascending";

        d.SortByColumn(CAddGuideDlg::OrientationColumn);
        EXPECT_EQ(d.GetGuides(), (std::vector<Guide>{b, e, c, a}));
        d.SortByColumn(CAddGuideDlg::PositionColumn);
        EXPECT_EQ(d.GetSortState(), CAddGuideDlg::PositionUp);
        EXPECT_EQ(d.GetGuides().back(), a);

        const Guide f{CAddGuideDlg::kSpreadPlacement, true, 0};
        ASSERT_TRUE(d.Add(f));
        EXPECT_EQ(d.GetGuides().back(), f) << "an addition goes last until the next header click";
        d.OnCancel();
    });
}

// Typed text is read in the display unit; Remove selects the first row left; OK with no guides removes them all.
TEST(AddGuideDlg, FieldsReadTheDisplayUnitAndAnEmptyListRemovesEveryGuide)
{
    const ProgramUnits units;
    TwoPageSpread s;
    s.spread->GetHGuides().Add(kInch);
    s.spread->GetPage(0)->GetVGuides().Add(kInch);
    // A scale of 2: one inch on the page is shown as two.
    CAddGuideDlg dialog(*s.spread, 0, OCUnit::UnitId{OCUnit::kInches, 2.0}, CPoint(0, 0));
    OCScopedResponder quiet;
    ASSERT_EQ(RunGuides(dialog, [&](CAddGuideDlg& d) {
                  EXPECT_EQ(qobject_cast<QLineEdit*>(d.GetDlgItem(CAddGuideDlg::kPosition))->text(),
                            QStringLiteral("2.00 in")) << "the selected spread guide, one page inch shown as two";
                  TypePosition(d, QStringLiteral("3in"));
                  Guide typed;
                  ASSERT_TRUE(d.ReadFields(typed));
                  EXPECT_EQ(typed.position, 3 * kInch / 2);
                  EXPECT_EQ(typed.placement, CAddGuideDlg::kSpreadPlacement)
                      << "the first row, the spread's horizontal guide, was selected";
                  EXPECT_FALSE(typed.vertical);
                  d.Select(1);
                  d.Remove();
                  EXPECT_EQ(d.GetGuides().size(), 1u);
                  EXPECT_EQ(d.GetSelected(), 0);
                  d.RemoveAll();
                  EXPECT_EQ(d.GetSelected(), -1);
                  d.OnOK();
              }),
              IDOK);
    EXPECT_TRUE(s.Positions(-1, false).empty());
    EXPECT_TRUE(s.Positions(0, true).empty());
}
