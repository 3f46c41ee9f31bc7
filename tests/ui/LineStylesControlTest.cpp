// The line-style pickers: which entries a list of each kind holds, which entry a line style shows as, and the bar
// combo that tells its command's handlers of a pick.
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/ui/LineStylesControl.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/XTPLineStylesComboBox.h"

#include <QComboBox>
#include <QImage>
#include <QMainWindow>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Used by the message map below and by the combo's SetID. The two must agree, or the site hears of
// no pick.
constexpr int kLineStylesTestId = 1748;

// Stands in for the window that owns the command bars. It reads the list's selection while the
// notification is being handled, so a recorded entry also shows that the list was updated before
// its handlers were told.
class LineStylesComboSite : public CWnd {
public:
    std::vector<int> picked;   // the entry chosen when each execute arrived

protected:
    void OnExecute(UINT, NMHDR* header, LRESULT*)
    {
        // The notification arrives as an NMHDR pointer and is read as the larger NMXTPCONTROL.
        // That fits the one code mapped to this handler, so do not map another code here without
        // checking its record.
        auto* record = reinterpret_cast<NMXTPCONTROL*>(header);
        auto* combo = dynamic_cast<CXTPLineStylesComboBox*>(record->pControl);
        // -2 marks a control that is not a line-style combo. It is kept apart from -1, which
        // GetCurSel gives when nothing is selected.
        picked.push_back(combo ? combo->GetLineStylesControl().GetCurSel() : -2);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LineStylesComboSite, CWnd)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, kLineStylesTestId, kLineStylesTestId, &LineStylesComboSite::OnExecute)
END_MESSAGE_MAP()

std::unique_ptr<CLineStyle> LineStylesDashed(std::vector<double> segments)
{
    // The width plays no part in finding an entry; the segments do. {100, 100, 200, 100} is found
    // as entry 2, whose dash array for 100.0 is the same list.
    auto style = std::make_unique<CLineStyleDashed>(900.0);
    style->SetSegmentSpacing(segments);
    return style;
}

// Builds a line that varies in the three things the lists look at. A doubleLine of 0 is a single
// line, while 3 is found as entry 8 and 4 is what entry 9 holds.
std::unique_ptr<CLineStyle> LineStylesSolid(int doubleLine, int start, int finish)
{
    auto style = std::make_unique<CLineStyleSolid>(900.0);
    style->SetDoubleLine(doubleLine);
    style->SetStartLineEnd(start);
    style->SetFinishLineEnd(finish);
    return style;
}

} // namespace

TEST(LineStylesControl, EachKindOfListHoldsItsEntries)
{
    CLineStylesControl styles;
    styles.SetMask(CLineStylesControl::kMaskStyles);
    styles.AddStyles();
    ASSERT_EQ(styles.GetCount(), 10);
    // Entry 0 is the plain line: no dashes at all.
    EXPECT_EQ(styles.GetStyle(0)->GetDashArray(100.0), std::vector<double>{});
    EXPECT_EQ(styles.GetStyle(2)->GetDashArray(100.0), (std::vector<double>{100, 100, 200, 100}));
    EXPECT_EQ(styles.GetStyle(9)->GetDoubleLine(), 4);
    // The ten entries are 0 to 9, so 10 is the first index outside and gives null.
    EXPECT_EQ(styles.GetStyle(10), nullptr);
    // Filling a list selects nothing.
    EXPECT_EQ(styles.GetCurSel(), -1);

    for (const int mask : {CLineStylesControl::kMaskStarts, CLineStylesControl::kMaskEnds}) {
        CLineStylesControl ends;
        ends.SetMask(mask);
        ends.AddLineEnds();
        ASSERT_EQ(ends.GetCount(), 9) << mask;
        // The argument of GetLineEnd picks the end: true for the start, false for the finish.
        // Comparing the mask with kMaskStarts thus asks for the end this list is about, and entry
        // 0 has no shape there.
        EXPECT_EQ(ends.GetStyle(0)->GetLineEnd(mask == CLineStylesControl::kMaskStarts), LineEnd::None);
        for (int i = 1; i < ends.GetCount(); ++i) {
            const CLineStyle& entry = *ends.GetStyle(i);
            // Only the end the list is for carries a shape.
            EXPECT_NE(entry.GetLineEnd(mask == CLineStylesControl::kMaskStarts), LineEnd::None) << mask << " " << i;
            EXPECT_EQ(entry.GetLineEnd(mask != CLineStylesControl::kMaskStarts), LineEnd::None) << mask << " " << i;
        }
    }
    styles.ResetContent();
    EXPECT_TRUE(styles.IsEmpty());
}

// Each list looks at one side of a style and passes over the rest. The solid line with Arrow at
// its start and Dot at its finish is entry 1 in the list of starts and entry 5 in the list of
// ends. A style without an exact match, such as dashes of 150, gets -1 and not the nearest entry,
// and so does a null style.
TEST(LineStylesControl, ALineShowsAsTheEntryOfWhatTheListIsFor)
{
    struct Case {
        int mask;
        std::function<std::unique_ptr<CLineStyle>()> style;
        int entry;
    };
    const Case cases[] = {
        {CLineStylesControl::kMaskStarts, [] { return LineStylesSolid(0, LineEnd::Arrow, LineEnd::Dot); }, 1},
        {CLineStylesControl::kMaskEnds, [] { return LineStylesSolid(0, LineEnd::Arrow, LineEnd::Dot); }, 5},
        {CLineStylesControl::kMaskEnds, [] { return LineStylesSolid(2, LineEnd::Arrow, LineEnd::None); }, 0},
        // A line's width and ends do not matter to its kind.
        {CLineStylesControl::kMaskStyles, [] { return LineStylesSolid(0, LineEnd::Arrow, LineEnd::Bar); }, 0},
        {CLineStylesControl::kMaskStyles, [] { return LineStylesDashed({200, 200}); }, 5},
        {CLineStylesControl::kMaskStyles, [] { return LineStylesDashed({100, 100, 200, 100}); }, 2},
        {CLineStylesControl::kMaskStyles, [] { return LineStylesDashed({150, 150}); }, -1},
        {CLineStylesControl::kMaskStyles, [] { return LineStylesSolid(3, 0, 0); }, 8},
        {CLineStylesControl::kMaskStyles, [] { return std::make_unique<CLineStyleNone>(); }, -1},
        {CLineStylesControl::kMaskStarts, [] { return std::make_unique<CLineStyleNone>(); }, -1},
        {CLineStylesControl::kMaskStarts, [] { return std::unique_ptr<CLineStyle>(); }, -1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CLineStylesControl list;
        list.SetMask(cases[i].mask);
        // The mask decides what a list is for, and the entries have to be filled in to suit it.
        if (cases[i].mask == CLineStylesControl::kMaskStyles)
            list.AddStyles();
        else
            list.AddLineEnds();
        // Starts from an entry that no case expects. A result of -1 then shows that the old
        // selection was cleared, and not that there never was one.
        list.SetCurSel(3);
        // Held until the end of the round, so the style outlives the calls that use it. For the
        // last case it is null, and get() hands on a null pointer.
        const std::unique_ptr<CLineStyle> style = cases[i].style();
        EXPECT_EQ(list.SetCurStyle(style.get()), cases[i].entry) << "case " << i;
        EXPECT_EQ(list.GetCurSel(), cases[i].entry) << "case " << i;
    }
}

TEST(LineStylesControl, EntriesDrawTheirLineAndTheirEnd)
{
    CLineStylesControl ends;
    ends.SetMask(CLineStylesControl::kMaskEnds);
    ends.AddLineEnds();
    const QImage plain = ends.DrawEntry(0, QSize(64, 16), Qt::black).toImage();
    const QImage arrow = ends.DrawEntry(1, QSize(64, 16), Qt::black).toImage();
    ASSERT_FALSE(plain.isNull());
    // Both lines cross the middle; only the arrow reaches above and below it near the finish.
    EXPECT_GT(qAlpha(plain.pixel(32, 8)), 0);
    EXPECT_GT(qAlpha(arrow.pixel(32, 8)), 0);
    // Counts the inked pixels in the last 14 columns, x 50 to 63, that lie at least 3 rows from
    // row 8: rows 0 to 5 and 11 to 15. A plain line that stays within rows 6 to 10 counts 0.
    auto inkNearFinish = [](const QImage& image) {
        int ink = 0;
        for (int x = 50; x < 64; ++x)
            for (int y = 0; y < 16; ++y)
                ink += std::abs(y - 8) >= 3 && qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return ink;
    };
    EXPECT_EQ(inkNearFinish(plain), 0);
    EXPECT_GT(inkNearFinish(arrow), 0);
    // Nine entries end at index 8, so 9 gives a null picture.
    EXPECT_TRUE(ends.DrawEntry(9, QSize(64, 16), Qt::black).isNull());
}

TEST(LineStylesControl, APickInTheBarComboIsTakenOnceAndShownStylesTellNobody)
{
    QMainWindow window;
    LineStylesComboSite site;
    ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0));
    // The bars belong to the window, but what their controls report goes to the site.
    CXTPCommandBars bars(&window, &site);
    CXTPToolBar* bar = bars.Add(QStringLiteral("Context"), 59402);
    auto owned = std::make_unique<CXTPLineStylesComboBox>();
    owned->SetID(kLineStylesTestId);
    // The bar's controls take the combo over. The pointer from Add is borrowed and serves the rest
    // of the test.
    auto* combo = static_cast<CXTPLineStylesComboBox*>(bar->GetControls()->Add(std::move(owned)));
    CLineStylesControl& list = combo->GetLineStylesControl();
    list.SetMask(CLineStylesControl::kMaskStarts);
    list.AddLineEnds();
    auto* box = qobject_cast<QComboBox*>(bar->GetToolBar()->widgetForAction(combo->GetAction()));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 9) << "entries added after the combo was placed show in it";

    const std::unique_ptr<CLineStyle> shown = LineStylesSolid(0, LineEnd::Tail, 0);
    // Showing a style from code moves the box to entry 4, the one with Tail, and must not look
    // like a pick: an application that shows the style of the selected line would otherwise apply
    // it as a command.
    list.SetCurStyle(shown.get());
    EXPECT_EQ(box->currentIndex(), 4);
    EXPECT_TRUE(site.picked.empty());

    // Qt sends activated for a choice by the user, not for a change made by code, so emitting it
    // stands for a pick in the box.
    emit box->activated(2);
    EXPECT_EQ(site.picked, std::vector<int>{2});
    EXPECT_EQ(list.GetCurStyle()->GetStartLineEnd(), LineEnd::NarrowArrow);
    combo->OnPicked(42);   // outside the list: no pick
    EXPECT_EQ(site.picked, std::vector<int>{2});
}
