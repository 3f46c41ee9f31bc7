// The ten calendar designs drawn for one fixed month, with a picture in one cell and a note in another, against
// reference pictures under the tests' own fonts; the faces the designs name and what the hover outline and the
// drop-target fill put on the page.
#include "CalendarTestSupport.h"

#include "fonts/PrivateFontConfig.h"
#include "platform/fonts/FontConfig.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "support/GoldenPicture.h"

#include <QColor>

#include <gtest/gtest.h>

using calendar_test::MakeCalendar;
using calendar_test::SolidPicture;

namespace {

// One pixel for every 1000 units: a design page of 595 by 421 pixels.
constexpr int kDesignPixelUnits = 1000;

class CalendarDesigns : public PrivateFontsTest {
protected:
    // Feb 2026 in six rows with weeks from Monday: a picture in the first Wednesday, a note on the 12th.
    static CPtr<CalendarDrawObject> Sample(int type)
    {
        CPtr<CalendarDrawObject> calendar = MakeCalendar(type, 6, 2, 2026, 0);
        auto& cells = const_cast<std::vector<Calendar::Cell>&>(calendar->GetDesign()->GetCells());
        cells[12].Picture = SolidPicture(40, 30, qRgb(30, 120, 220));
        cells[21].Text = QStringLiteral("Lunch 12:30");
        cells[21].HorizontalAlignment = 1;
        return calendar;
    }

    static CPtr<OrvexGDI::CLtBitmap> Draw(CalendarDrawObject& calendar, COLORREF paper = RGB(255, 255, 255))
    {
        const CRect world(0, 0, CalendarDrawObjectImplementation::kPageWidth,
                          CalendarDrawObjectImplementation::kPageHeight);
        OrvexGDI::CBitmapRC rc;
        EXPECT_TRUE(rc.Create(CSize(world.Width() / kDesignPixelUnits, world.Height() / kDesignPixelUnits), 32, world));
        rc.Clear(paper, 255);
        calendar.DrawContent(&rc);
        return rc.DetachLtBitmap();
    }

    static QRgb At(const OrvexGDI::CLtBitmap& bitmap, const CPoint& world)
    {
        return QRgb(bitmap.GetPixelARGB(world.x / kDesignPixelUnits, world.y / kDesignPixelUnits)) | 0xFF000000u;
    }
};

} // namespace

TEST_F(CalendarDesigns, TheNamedFacesStandForInstalledSansAndSerifFaces)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(0, 6, 2, 2026);
    const struct {
        const char* named;
        const char* face;
    } kFaces[] = {{"Gothic720 BT", "DejaVu Sans"}, {"Life BT", "DejaVu Serif"}, {"Times New Roman", "Liberation Serif"}};
    for (const auto& f : kFaces) {
        SCOPED_TRACE(f.named);
        const std::vector<OCFaceMatch> matches = OCFontConfig::Match(QString::fromLatin1(f.named), 400, false);
        ASSERT_FALSE(matches.empty());
        EXPECT_EQ(matches.front().family, QString::fromLatin1(f.face));
        EXPECT_TRUE(matches.front().familyFound) << "an alias, not a fallback";
    }
}

TEST_F(CalendarDesigns, EachDesignDrawsItsReferencePicture)
{
    for (int type = 0; type < 10; ++type) {
        SCOPED_TRACE(type);
        CPtr<CalendarDrawObject> calendar = Sample(type);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = Draw(*calendar);
        ASSERT_TRUE(bitmap);
        ExpectMatchesGolden(*bitmap, QStringLiteral("golden/decor/calendar-design-%1.png").arg(type + 1), 48);
    }
}

// Day names too wide for their columns would run into each other ("WednesdayThursday"): where they would, the
// short names stand instead, so nothing the labels draw crosses the line between two columns.
TEST_F(CalendarDesigns, DayNamesAboveTheGridKeepToTheirColumns)
{
    for (const int type : {0, 1, 2, 7}) {   // the designs with whole names over the grid
        SCOPED_TRACE(type);
        CPtr<CalendarDrawObject> calendar = Sample(type);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = Draw(*calendar);
        ASSERT_TRUE(bitmap);
        const auto& cells = calendar->GetDesign()->GetCells();
        ASSERT_GE(cells.size(), 7U);
        const LONG gridTop = cells[0].Rect.top;
        for (size_t column = 1; column < 7; ++column) {
            const LONG x = cells[column].Rect.left;
            const QRgb above = At(*bitmap, CPoint(x, gridTop - 24000));
            for (LONG y = gridTop - 24000; y < gridTop - 2000; y += kDesignPixelUnits)
                ASSERT_EQ(At(*bitmap, CPoint(x, y)), above) << "column " << column << " at " << y;
        }
    }
}

TEST_F(CalendarDesigns, TheHoverOutlineAndTheDropTargetFillMarkTheirCells)
{
    CPtr<CalendarDrawObject> calendar = Sample(0);
    const auto& cells = calendar->GetDesign()->GetCells();
    const CRect hover = cells[3].Rect;
    const CRect drop = cells[4].Rect;
    const CPtr<OrvexGDI::CLtBitmap> plain = Draw(*calendar);
    calendar->SetHoverCell(hover.CenterPoint());
    calendar->GetDesign()->SetDropTarget(drop.CenterPoint(), SolidPicture(2, 2, qRgb(0, 0, 0)));
    const CPtr<OrvexGDI::CLtBitmap> marked = Draw(*calendar);

    // The outline is blue on the cell's edge (one pixel wide, so it may share two rows) and leaves the inside
    // alone.
    const auto blueAt = [](const OrvexGDI::CLtBitmap& bitmap, const CPoint& at, const CPoint& step) {
        const auto bluish = [](QRgb c) { return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60; };
        return bluish(At(bitmap, at)) || bluish(At(bitmap, CPoint(at.x - step.x, at.y - step.y)));
    };
    const CPoint top(hover.CenterPoint().x, hover.top);
    const CPoint left(hover.left, hover.CenterPoint().y);
    EXPECT_TRUE(blueAt(*marked, top, CPoint(0, kDesignPixelUnits)));
    EXPECT_TRUE(blueAt(*marked, left, CPoint(kDesignPixelUnits, 0)));
    EXPECT_FALSE(blueAt(*plain, top, CPoint(0, kDesignPixelUnits)));
    const CPoint inside(hover.left + hover.Width() / 4, hover.bottom - hover.Height() / 4);
    EXPECT_EQ(At(*marked, inside), At(*plain, inside));
    // The drop target is filled whole.
    EXPECT_EQ(At(*marked, drop.CenterPoint()), qRgb(254, 111, 111));
    EXPECT_EQ(At(*marked, CPoint(drop.left + 2500, drop.top + 2500)), qRgb(254, 111, 111));
    // Other cells stay as they were.
    const CPoint other = cells[20].Rect.CenterPoint();
    EXPECT_EQ(At(*marked, other), At(*plain, other));
}

// The white panel behind design types 7 and 8 has slightly rounded corners: on grey paper its corner stays grey while
// its edges are white.
TEST_F(CalendarDesigns, TheWhitePanelHasRoundedCorners)
{
    for (const int type : {7, 8}) {
        SCOPED_TRACE(type);
        CPtr<CalendarDrawObject> calendar = Sample(type);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = Draw(*calendar, RGB(128, 128, 128));
        ASSERT_TRUE(bitmap);
        const auto& cells = calendar->GetDesign()->GetCells();
        ASSERT_FALSE(cells.empty());
        const LONG left = cells[0].Rect.left - 3600;
        const LONG top = calendar->GetDesign()->GetContentRect().top;
        const LONG middle = (cells[0].Rect.top + cells[0].Rect.bottom) / 2;
        EXPECT_EQ(At(*bitmap, CPoint(left + 1500, top + 1500)), qRgb(128, 128, 128)) << "corner";
        EXPECT_EQ(At(*bitmap, CPoint(left + 1500, middle)), qRgb(255, 255, 255)) << "edge";
    }
}
