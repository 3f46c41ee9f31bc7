// The user guide as a person meets it: F1 in a dialog opens the dialog's topic, and every page the installation
// holds leads only to pages and pictures that are there.
#include "MainJobGestures.h"

#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCScriptedResponder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QDir InstalledHelp() { return QDir(OCAppRegistry::Instance()->GetInstallFolder() + QStringLiteral("/Help")); }

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The page the help window shows once F1 is pressed in the dialog the menu item opens; empty when no dialog came
// up. The dialog is then closed as Escape closes it.
QString PageOfF1In(mainjob::Gestures& person, const QStringList& menuPath)
{
    QString shown;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (seen || !dialog || !dialog->isVisible())
            return;
        seen = true;
        QWidget* focus = QApplication::focusWidget();
        mainjob::PressKey(focus && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key_F1);
        if (CHelpWindow* help = CHelpWindow::Find(); help && help->isVisible())
            shown = QFileInfo(help->GetPage()).fileName();
        dialog->reject();
    });
    poll.start(0);
    EXPECT_TRUE(person.ChooseMenu(menuPath)) << menuPath.join(QStringLiteral(" > ")).toStdString();
    poll.stop();
    EXPECT_TRUE(seen) << "no dialog came up";
    return shown;
}

} // namespace

// F1 in a dialog opens the dialog's own topic, or the page of the task it belongs to, or the guide's first page.
TEST(MainJob, F1InADialogOpensItsTopic)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    struct Case {
        QStringList menu;
        const char* page;
    };
    const Case cases[] = {
        {{QStringLiteral("File"), QStringLiteral("Page Setup")}, "179.html"},   // a context of its own
        {{QStringLiteral("Insert"), QStringLiteral("Page")}, "122.html"},       // the task's page
        {{QStringLiteral("Tools"), QStringLiteral("Options")}, "185.html"},     // its Help button's context
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(PageOfF1In(person, c.menu), QString::fromLatin1(c.page));
        mainjob::Gestures::Settle();
    }
    app.CloseAllDocuments(FALSE);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Every installed page's links and pictures lead to files of the help folder (web addresses aside), every picture
// reads, every page is linked from another (the first page aside), and the topics file names only pages that are
// there.
TEST(InstalledHelp, EveryPagesLinksAndPicturesResolve)
{
    MivoApplication app;
    const QDir help = InstalledHelp();
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_TRUE(pages.contains(QStringLiteral("Mivora.html"))) << help.path().toStdString();
    const QRegularExpression reference(QStringLiteral("(href|src)=\"([^\"]*)\""));
    QSet<QString> linked;
    QStringList broken;
    for (const QString& page : pages) {
        const QString text = ReadText(help.filePath(page));
        for (auto match = reference.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            const QUrl target(found.captured(2));
            const QString scheme = target.scheme();
            if (scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("mailto"))
                continue;
            const QString file = QDir::cleanPath(help.filePath(target.path()));
            const bool inside = file.startsWith(help.path() + QLatin1Char('/'));
            const bool picture = found.captured(1) == QLatin1String("src");
            if (!scheme.isEmpty() || !inside || !QFileInfo(file).isFile() || (picture && QImage(file).isNull()))
                broken << page + QStringLiteral(": ") + found.captured(2);
            if (!picture)
                linked << QFileInfo(file).fileName();
        }
    }
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
    for (const QString& page : pages)
        EXPECT_TRUE(page == QLatin1String("Mivora.html") || linked.contains(page)) << page.toStdString() << " is not linked";
    const QStringList topics = ReadText(help.filePath(QStringLiteral("topics.txt"))).split(QLatin1Char('\n'));
    int named = 0;
    for (const QString& line : topics) {
        const QStringList words = line.section(QLatin1Char('#'), 0, 0).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        ++named;
        EXPECT_TRUE(pages.contains(words.back())) << line.toStdString();
    }
    EXPECT_GT(named, 0) << "the topics file is missing";
}
