// The main window under a German desktop: its menus speak German, and so do the windows the program builds
// itself (the print studio here), a person choosing them by their German names.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "exchange/ui/PrintStudio.h"
#include "platform/common/OCLanguage.h"
#include "platform/print/Printer.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace languagejob {

// Runs the program with German chosen and an empty print system in place, then reads texts back
// from the live windows. The stub lists no queues and accepts a file without doing anything, so
// the test does not depend on the machine's printers. The language and the stub are both set
// before the application starts. The print studio is found among the top-level windows, as the
// menu choice hands back no pointer to it.
class NoQueues : public IPrintSystem {
public:
    std::vector<PrintQueueInfo> ListQueues() override { return {}; }
    int SubmitFile(const QString&, const QString&, const QString&, int, int, QString&) override { return 0; }
};

CPrintStudioFrame* ShownPrintStudio()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped, so the same search can show both that the studio opened and,
        // after closing, that it is gone, even if the widget still exists.
        if (auto* studio = dynamic_cast<CPrintStudioFrame*>(widget); studio && studio->isVisible())
            return studio;
    }
    return nullptr;
}

QStringList Tooltips(const QWidget& window)
{
    QStringList tips;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        tips << button->toolTip();
    return tips;
}

// The language stays German for the test and is English again after it, whatever fails on the way.
struct GermanDesktop {
    GermanDesktop() { OCLanguage::Choose({QStringLiteral("de-DE")}); }
    ~GermanDesktop() { OCLanguage::Choose({QStringLiteral("en")}); }
};

} // namespace languagejob

TEST(MainJob, UnderAGermanDesktopTheMenusAndThePrintStudioSpeakGerman)
{
    // Declared before the application, so German is in force when the menus are built and English
    // returns only after the application has been destroyed.
    const languagejob::GermanDesktop german;
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<languagejob::NoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    QMainWindow* window = person.Window();
    window->resize(1200, 900);
    window->show();
    window->activateWindow();
    person.Settle();
    ASSERT_FALSE(window->menuBar()->actions().isEmpty());
    // The raw text carries the mnemonic mark, while the menu paths below are given without it.
    EXPECT_EQ(window->menuBar()->actions().front()->text(), QStringLiteral("&Datei"));

    ASSERT_TRUE(person.ChooseMenu({QStringLiteral("Datei"), QStringLiteral("Neu")}));
    ASSERT_NE(mainjob::OnlyProject(app), nullptr);
    ASSERT_TRUE(person.ChooseMenu({QStringLiteral("Datei"), QStringLiteral("Druckvorschau")}));
    CPrintStudioFrame* studio = languagejob::ShownPrintStudio();
    ASSERT_NE(studio, nullptr);
    EXPECT_EQ(studio->windowTitle(), QStringLiteral("Druckvorschau"));
    // The total is taken from the studio itself, so the check holds for any project: with 3 sheets
    // it expects "Bogen 1 von 3".
    EXPECT_EQ(studio->GetCounterText(), QStringLiteral("Bogen 1 von %1").arg(studio->GetSheetCount()));
    const QStringList tips = languagejob::Tooltips(*studio);
    EXPECT_TRUE(tips.contains(QStringLiteral("Nächster Bogen"))) << tips.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(tips.contains(QStringLiteral("Next sheet")));
    studio->close();
    person.Settle();
    EXPECT_EQ(languagejob::ShownPrintStudio(), nullptr);
}
