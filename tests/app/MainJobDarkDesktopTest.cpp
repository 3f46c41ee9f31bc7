// The main window on a desktop whose palette is dark: the bars' captions, the status bar's prompt and its page box
// stand out from what lies under them.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "platform/common/OCScriptedResponder.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The spread of lightness over a widget's picture: its text against its box.
int LightnessSpread(QWidget& widget)
{
    const QImage picture = widget.grab().toImage();
    int least = 255;
    int most = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int lightness = QColor(picture.pixel(x, y)).lightness();
            least = std::min(least, lightness);
            most = std::max(most, lightness);
        }
    return most - least;
}

QPalette DarkDesktopPalette()
{
    QPalette dark;
    const QColor window(50, 50, 50);
    const QColor text(240, 240, 240);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, window);
    dark.setColor(QPalette::Base, window.darker(130));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, text);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
    dark.setColor(QPalette::Highlight, QColor(53, 132, 228));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Dark, QColor(20, 20, 20));
    return dark;
}

// Restores the application's palette however the test ends.
struct PaletteKeeper {
    QPalette before = QApplication::palette();
    ~PaletteKeeper() { QApplication::setPalette(before); }
};

} // namespace

TEST(MainJob, OnADarkDesktopTheStatusBarsPromptAndPageBoxAreReadable)
{
    const PaletteKeeper keeper;
    QApplication::setPalette(DarkDesktopPalette());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    QStatusBar* bar = app.GetMainFrame()->GetMainWindow()->statusBar();
    ASSERT_NE(bar, nullptr);
    int checked = 0;
    for (QLabel* label : bar->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty())
            continue;
        EXPECT_GT(LightnessSpread(*label), 120) << label->text().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the status bar shows a prompt";
    // The bars take the desktop's colours: a light theme's dark text would meet the dark boxes the desktop's
    // style draws in the bars.
    const QString sheet = app.GetMainFrame()->GetMainWindow()->styleSheet();
    const QPalette desktop = QApplication::palette();
    const QString window = desktop.color(QPalette::Window).name();
    const QString text = desktop.color(QPalette::WindowText).name();
    EXPECT_TRUE(sheet.contains(QStringLiteral("background: %1").arg(window))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("color: %1").arg(text))) << sheet.toStdString();
    app.CloseAllDocuments(FALSE);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
