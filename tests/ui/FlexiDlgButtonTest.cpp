// The flat pane button: its click reaches the window above it as a command, the split arrow is told apart, a
// separator takes no clicks, and a strip gives the picture of one cell.
#include "platform/ui/CtrlId.h"
#include "platform/ui/FlexiDlgButton.h"
#include "platform/ui/Wnd.h"
#include "platform/win/WinMessages.h"

#include <QLabel>
#include <QPainter>
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

class FlexiCommandSite : public CWnd {
public:
    std::vector<std::pair<int, int>> commands;   // id, notification code

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
};

void FlexiClick(QWidget* widget, const QPoint& at)
{
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// Three 4-pixel cells: red, green, blue.
QImage FlexiStrip()
{
    QImage strip(12, 4, QImage::Format_ARGB32);
    QPainter painter(&strip);
    painter.fillRect(0, 0, 4, 4, Qt::red);
    painter.fillRect(4, 0, 4, 4, Qt::green);
    painter.fillRect(8, 0, 4, 4, Qt::blue);
    return strip;
}

class FlexiDlgButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 200, 100}, nullptr, 0));
    }

    FlexiCommandSite site;
};

} // namespace

TEST_F(FlexiDlgButtonTest, ClickSendsItsIdToTheWindowAbove)
{
    auto* button = new FlexiDlgButton(FlexiDlgButton::kImage);
    ASSERT_TRUE(button->FastCreate(4711, site.GetWidget(), QRect(0, 0, 24, 24)));
    FlexiClick(button, QPoint(12, 12));
    ASSERT_EQ(site.commands.size(), 1u);
    EXPECT_EQ(site.commands[0], std::make_pair(4711, int(BN_CLICKED)));
    EXPECT_FALSE(button->WasMenuPressed());
}

TEST_F(FlexiDlgButtonTest, SplitButtonTellsTheArrowFromTheButton)
{
    auto* button = new FlexiDlgButton(FlexiDlgButton::kSplit);
    ASSERT_TRUE(button->FastCreate(12, site.GetWidget(), QRect(0, 0, 40, 24)));
    FlexiClick(button, QPoint(40 - FlexiDlgButton::kSplitArrowWidth / 2, 12));
    EXPECT_TRUE(button->WasMenuPressed());
    FlexiClick(button, QPoint(8, 12));
    EXPECT_FALSE(button->WasMenuPressed());
    EXPECT_EQ(site.commands.size(), 2u);   // both parts send the command; the handler asks which was pressed
}

TEST_F(FlexiDlgButtonTest, SeparatorTakesNoClicks)
{
    auto* button = new FlexiDlgButton(FlexiDlgButton::kSeparator);
    ASSERT_TRUE(button->FastCreate(13, site.GetWidget(), QRect(0, 0, 6, 24)));
    FlexiClick(button, QPoint(3, 12));
    EXPECT_TRUE(site.commands.empty());
}

TEST_F(FlexiDlgButtonTest, ASeparatorDrawsAlongItsLongerSide)
{
    // A pane's rule is one pixel high and a row's divider a few pixels wide: each is a line from end to end.
    const struct {
        QSize size;
        QPoint inked[2];
        QPoint blank;
    } kCases[] = {{QSize(192, 1), {QPoint(0, 0), QPoint(191, 0)}, QPoint(96, 0)},
                  {QSize(6, 24), {QPoint(3, 2), QPoint(3, 21)}, QPoint(0, 12)}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.size.width());
        FlexiDlgButton button(FlexiDlgButton::kSeparator);
        button.resize(c.size);
        QImage image(c.size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        for (const QPoint& point : c.inked)
            EXPECT_GT(qAlpha(image.pixel(point)), 0) << point.x() << "," << point.y();
        if (c.size.height() > 1)
            EXPECT_EQ(qAlpha(image.pixel(c.blank)), 0);
    }
}

TEST_F(FlexiDlgButtonTest, TakesTheStaticsPlaceAndId)
{
    auto* placeholder = new QLabel(site.GetWidget());
    SetDlgCtrlID(placeholder, 1201);
    placeholder->setGeometry(10, 20, 30, 18);
    auto* button = new FlexiDlgButton(FlexiDlgButton::kText);
    ASSERT_TRUE(button->CreateFromStatic(site.GetWidget(), 1201));
    EXPECT_EQ(button->geometry(), QRect(10, 20, 30, 18));
    EXPECT_EQ(FindDlgItem(site.GetWidget(), 1201), button);
}

TEST(FlexiDlgButtonBitmap, PicksOneCellOfTheStrip)
{
    FlexiDlgButton button;
    ASSERT_TRUE(button.SetBitmap(FlexiStrip(), 1, 4));
    EXPECT_EQ(button.GetBitmap().size(), QSize(4, 4));
    EXPECT_EQ(button.GetBitmap().pixelColor(2, 2), QColor(Qt::green));
    ASSERT_TRUE(button.SetBitmap(FlexiStrip(), 2));   // square cells as high as the strip
    EXPECT_EQ(button.GetBitmap().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_FALSE(button.SetBitmap(FlexiStrip(), 3, 4));   // past the end: the picture stays
    EXPECT_EQ(button.GetBitmap().pixelColor(0, 0), QColor(Qt::blue));
}
