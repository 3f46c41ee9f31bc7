// The Picture List: a strip of the waiting pictures' thumbnails whose choice goes to the place tool, each cell
// framed by its state and its thumbnail fitted by the cell's mode; placed pictures leave it.
#include "dialogs/InsertPictureListDialog.h"

#include "platform/gdi/LtBitmap.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Makes a solid-coloured bitmap, so a test can tell by one pixel's colour whether the thumbnail
// covers that spot.
CPtr<OrvexGDI::CLtBitmap> Thumbnail(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return OrvexGDI::CLtBitmap::FromImage(image);
}

QImage DrawnCell(CInsertPictureListInfo& item, const QSize& size, int flags)
{
    // RGB32 pixels read back fully opaque, which lets pixel() be compared directly with qRgb
    // values. The black ground differs from the white edge the tests expect, so a pixel that Draw
    // left alone would show.
    QImage cell(size, QImage::Format_RGB32);
    cell.fill(Qt::black);
    QPainter painter(&cell);
    item.Draw(painter, QRect(QPoint(), size), flags);
    return cell;
}

// Collects the regions a widget paints.
class PaintRegionRecorder : public QObject {
public:
    // Only a reference is kept: the caller's region must outlive the filter, and the caller can
    // empty it between two steps.
    explicit PaintRegionRecorder(QRegion& region) : m_region(region) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_region += static_cast<QPaintEvent*>(event)->region();
        // False passes the event on, so the widget still paints itself while it is being watched.
        return false;
    }

private:
    QRegion& m_region;
};

} // namespace

TEST(InsertPictureList, ThumbnailsFitTheirCellByMode)
{
    const QRect cell(0, 0, 60, 40);
    struct Case {
        QSize thumbnail;
        int mode;
        QRect expected;
    };
    // The 60x40 cell loses 3 pixels on each side, leaving 54x34. A 10x10 picture stretched into
    // that becomes 34x34 at x = (60 - 34) / 2 = 13. A 200x50 one becomes 54 wide and 54 * 50 / 200
    // = 13 high, at y = (40 - 13) / 2 = 13. At its own size it is only centred, so x = (60 - 200)
    // / 2 = -70 lies outside the cell. An empty size gives an empty rectangle.
    const Case cases[] = {
        {QSize(10, 10), CInsertPictureListInfo::kFitShrinkOnly, QRect(25, 15, 10, 10)},   // own size, centred
        {QSize(10, 10), CInsertPictureListInfo::kFitInset, QRect(13, 3, 34, 34)},         // stretched, square
        {QSize(10, 10), CInsertPictureListInfo::kFitOwnSize, QRect(25, 15, 10, 10)},
        {QSize(200, 50), CInsertPictureListInfo::kFitShrinkOnly, QRect(3, 13, 54, 13)},   // too big: as mode 1
        {QSize(200, 50), CInsertPictureListInfo::kFitOwnSize, QRect(-70, -5, 200, 50)},   // clipped when drawn
        {QSize(), CInsertPictureListInfo::kFitInset, QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thumbnail.width() << "x" << c.thumbnail.height() << " mode " << c.mode);
        EXPECT_EQ(CInsertPictureListInfo::GetThumbnailRect(cell, c.thumbnail, c.mode, 2), c.expected);
    }
}

TEST(InsertPictureList, ACellIsFramedByItsStateAndAnEmptyOneShowsOnlyTheFrame)
{
    CInsertPictureListInfo item;
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    struct Case {
        int flags;
        QRgb frame;
    };
    // The last case sets both flags and expects the highlight colour: being selected wins over
    // being hovered.
    const Case cases[] = {
        {0, qRgb(197, 197, 197)},
        {OUIStripCtrlInfo::kDrawHover, qRgb(97, 97, 97)},
        {OUIStripCtrlInfo::kDrawSelected | OUIStripCtrlInfo::kDrawHover, highlight.rgb()},
    };
    for (const Case& c : cases) {
        const QImage cell = DrawnCell(item, QSize(60, 40), c.flags);
        // Column 0 is the white edge outside the frame, column 1 is the frame's left side, and
        // (30, 20) is the middle, where a thumbnail would lie.
        EXPECT_EQ(cell.pixel(0, 0), qRgb(255, 255, 255)) << c.flags;
        EXPECT_EQ(cell.pixel(1, 20), c.frame) << c.flags;
        EXPECT_EQ(cell.pixel(30, 20), QApplication::palette().color(QPalette::Base).rgb()) << "no thumbnail";
    }
    item.SetBitmap(*Thumbnail(10, 10, qRgb(0, 0, 255)));
    item.SetFitMode(CInsertPictureListInfo::kFitShrinkOnly);
    const QImage own = DrawnCell(item, QSize(60, 40), 0);
    EXPECT_EQ(own.pixel(30, 20), qRgb(0, 0, 255));
    // At its own size the 10x10 thumbnail covers x from 25 to 34, so x = 20 is still ground;
    // stretched to 34x34 it covers 13 to 46 and reaches it.
    EXPECT_NE(own.pixel(20, 20), qRgb(0, 0, 255)) << "at its own size";
    item.SetFitMode(CInsertPictureListInfo::kFitInset);
    EXPECT_EQ(DrawnCell(item, QSize(60, 40), 0).pixel(20, 20), qRgb(0, 0, 255)) << "stretched";
}

TEST(InsertPictureList, TheStripsChoiceGoesToThePlaceToolAndPlacedPicturesLeave)
{
    QWidget view;
    view.resize(800, 600);
    CInsertPictureListDialog list;
    std::vector<int> chosen;
    list.SetChoiceHook([&chosen](int index) { chosen.push_back(index); });
    // The null in the middle must still get a cell, or the indices of the strip and those given to
    // the hook would no longer match the list that was passed in.
    list.Fill({Thumbnail(40, 30, qRgb(255, 0, 0)), nullptr, Thumbnail(30, 40, qRgb(0, 255, 0))}, &view);
    OUIStripCtrl* strip = list.GetStrip();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(list.IsListVisible());
    ASSERT_EQ(strip->GetItemCount(false), 3);
    EXPECT_EQ(strip->GetCurSel(), 0);
    EXPECT_FALSE(static_cast<CInsertPictureListInfo*>(strip->GetItem(1, false))->GetBitmap()) << "no picture, no thumbnail";

    // A click on the third cell chooses it.
    const QPoint third = strip->GetItemRect(2, false).center();
    QMouseEvent press(QEvent::MouseButtonPress, third, strip->mapToGlobal(third), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent returns after the strip has handled the press, so the choice can be checked at
    // once.
    QApplication::sendEvent(strip, &press);
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    EXPECT_EQ(chosen.back(), 2);

    // Placing it leaves two, the first chosen, and the cell it had is drawn again (empty now).
    QRegion repainted;
    PaintRegionRecorder recorder(repainted);
    strip->installEventFilter(&recorder);
    // Paints still pending from filling and clicking are let through first and then thrown away,
    // so that the region holds only what the removal causes.
    QApplication::processEvents();
    repainted = QRegion();
    list.RemoveCurrent();
    // Repaints asked for with update() arrive through the event loop, so it has to run before the
    // region is read.
    QApplication::processEvents();
    strip->removeEventFilter(&recorder);
    EXPECT_TRUE(repainted.contains(third));
    EXPECT_EQ(strip->GetItemCount(false), 2);
    EXPECT_EQ(strip->GetCurSel(), 0);
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    // The last value was 2, so a 0 here shows that the hook ran again when the removal moved the
    // choice.
    EXPECT_EQ(chosen.back(), 0);

    list.Close();
    EXPECT_FALSE(list.IsListVisible());
    // Closing also empties the strip, and the strip itself is still there to be asked.
    EXPECT_EQ(strip->GetItemCount(false), 0);
}
