/*
 * Compares what the installed application style hands out and paints with reference pixels. The
 * fixture opens the default skin and remembers the current style's name, then puts the style back
 * and closes the skin, so each test starts from the same global state. The chevron tests read
 * icons from a real toolbar's extension button and from the style directly. The menu test renders
 * a menu off screen and compares whole images.
 */
#include "app/BarExtensionStyle.h"
#include "app/DefaultSkin.h"
#include "document/ImageManager.h"
#include "platform/common/OCAppRegistry.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class BarExtensionStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        ASSERT_TRUE(OpenDefaultSkin());
        // The name is kept rather than the pointer, because QApplication deletes its old style
        // when another is set.
        m_styleName = QApplication::style()->name();
    }
    void TearDown() override
    {
        QApplication::setStyle(m_styleName);
        ImageManager::Instance()->Close();
    }

    QString m_styleName;
};

QImage Pixels(const QIcon& icon)
{
    // QImage equality also depends on the pixel format, so both helpers convert to the same one
    // before any comparison.
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage SkinPixels(const char* name)
{
    return ImageManager::Instance()->GetImage(QLatin1String(name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QToolButton* ExtensionButton(const QToolBar& bar)
{
    // This is the object name Qt itself gives the overflow button; findChild returns null when the
    // toolbar has no such child.
    return bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
}

} // namespace

TEST_F(BarExtensionStyleTest, BarsShowTheSkinChevronsForTheirOrientationAndDirection)
{
    const QImage right = SkinPixels("Buttons/Bar Extension.png");
    const QImage down = SkinPixels("Buttons/Bar Extension Down.png");
    ASSERT_FALSE(right.isNull());
    ASSERT_FALSE(down.isNull());
    // If both chevrons were the same picture, the orientation checks below could not tell one from
    // the other.
    ASSERT_NE(right, down);

    InstallBarExtensionStyle();
    QMainWindow window;
    auto* bar = new QToolBar(&window);
    window.addToolBar(bar);
    const QToolButton* extension = ExtensionButton(*bar);
    ASSERT_TRUE(extension);
    EXPECT_EQ(Pixels(extension->icon()), right);
    // The button is the same object as before, so its icon has to change with the orientation, not
    // only when the button is created.
    bar->setOrientation(Qt::Vertical);
    EXPECT_EQ(Pixels(extension->icon()), down);

    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    EXPECT_EQ(Pixels(QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft)),
              right.mirrored(true, false));
    // Every other icon is the base style's.
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton).isNull());
}

TEST_F(BarExtensionStyleTest, WithoutTheSkinTheChevronIsTheBaseStyles)
{
    ImageManager::Instance()->Close();
    const CBarExtensionStyle style(m_styleName);
    EXPECT_FALSE(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
    EXPECT_FALSE(style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).isNull());
}

namespace {

// A menu of an item marked checked and one more item, which can be checked or not; drawn in the given style.
QImage MenuPixels(QStyle& style, bool secondCanBeChecked)
{
    QMenu menu;
    menu.setStyle(&style);
    QAction* marked = menu.addAction(QStringLiteral("Zoom to Fit Page"));
    marked->setCheckable(true);
    marked->setChecked(true);
    QAction* other = menu.addAction(QStringLiteral("Zoom 100%"));
    other->setCheckable(secondCanBeChecked);
    menu.ensurePolished();
    // The menu is never shown, so it is polished and sized by hand before grab paints it.
    menu.resize(menu.sizeHint());
    return menu.grab().toImage();
}

} // namespace

TEST_F(BarExtensionStyleTest, MenusDrawNoBoxBesideAnItemThatIsNotChecked)
{
    // Fusion, which every Qt build has, draws the empty box, so the comparison below can see one.
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(base);
    ASSERT_NE(MenuPixels(*base, true), MenuPixels(*base, false));

    CBarExtensionStyle style(QStringLiteral("Fusion"));
    // The two menus differ only in whether the unchecked second item is checkable, so equal images
    // mean no empty box was drawn.
    EXPECT_EQ(MenuPixels(style, true), MenuPixels(style, false));
}
