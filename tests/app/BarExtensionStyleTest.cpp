#include "app/BarExtensionStyle.h"
#include "app/DefaultSkin.h"
#include "document/ImageManager.h"
#include "exchange/FilterManager.h"
#include "platform/common/OCAppRegistry.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

constexpr char kBarChildVariable[] = "MIVORA_BAR_STYLE_CHILD";

class BarExtensionStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        ASSERT_TRUE(OpenDefaultSkin());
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
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage SkinPixels(const char* name)
{
    return ImageManager::Instance()->GetImage(QLatin1String(name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QToolButton* ExtensionButton(const QToolBar& bar)
{
    return bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
}

bool PicturePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

TEST_F(BarExtensionStyleTest, BarsShowTheSkinChevronsForTheirOrientationAndDirection)
{
    const QImage right = SkinPixels("Buttons/Bar Extension.png");
    const QImage down = SkinPixels("Buttons/Bar Extension Down.png");
    ASSERT_FALSE(right.isNull());
    ASSERT_FALSE(down.isNull());
    ASSERT_NE(right, down);

    InstallBarExtensionStyle();
    QMainWindow window;
    auto* bar = new QToolBar(&window);
    window.addToolBar(bar);
    const QToolButton* extension = ExtensionButton(*bar);
    ASSERT_TRUE(extension);
    EXPECT_EQ(Pixels(extension->icon()), right);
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

// Run as a child process by the test below, where no earlier test has loaded a picture plugin: exit 0 when
// making a bar loaded none, 2 when one was loaded before the bar (the skin's pictures), 3 when the bar loaded them.
TEST_F(BarExtensionStyleTest, ChildMakesABar)
{
    if (qEnvironmentVariableIsEmpty(kBarChildVariable))
        GTEST_SKIP() << "only run as a child process";
    // As the program starts: its picture filters, then the skin's pictures.
    GetFilterManager();
    InstallBarExtensionStyle();
    if (PicturePluginLoaded())
        std::_Exit(2);
    QMainWindow window;
    window.addToolBar(new QToolBar(&window));
    window.show();
    std::_Exit(PicturePluginLoaded() ? 3 : 0);
}

TEST_F(BarExtensionStyleTest, ReadingTheSkinsChevronsAndMakingABarLoadNoPicturePlugin)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kBarChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=BarExtensionStyleTest.ChildMakesABar")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
