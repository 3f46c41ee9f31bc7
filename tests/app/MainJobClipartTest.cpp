// The clip-art browser from the real main window: an installation whose settings name a browser (a stand-in that
// writes down what it gets) and two galleries. File > Clipart Browser... starts it at the first gallery, the
// Clipart Galleries entries name the galleries and bring the same browser to theirs; without a browser the
// person is told.
#include "MainJobGestures.h"

#include "app/MivoApplication.h"
#include "controls/ClipartBrowser.h"
#include "controls/GalleryNames.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An installation of its own: the built one's files, and its settings with these values added.
class ClipartInstallation {
public:
    explicit ClipartInstallation(const QString& browser)
    {
        const QDir built(OCAppRegistry::Instance()->GetInstallFolder());
        for (const QString& entry : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry != QStringLiteral("install.ini"))
                QFile::link(built.filePath(entry), QDir(m_folder.path()).filePath(entry));
        }
        const QString settings = QDir(m_folder.path()).filePath(QStringLiteral("install.ini"));
        QFile::copy(built.filePath(QStringLiteral("install.ini")), settings);
        QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner);
        OCRegistry install(settings, false);
        m_ready = install.Set(QLatin1String(CGalleryNames::kKey), QStringLiteral("Zoo"), QStringLiteral("Zoo Animals;G")) &&
                  install.Set(QLatin1String(CGalleryNames::kKey), QStringLiteral("Birds"), QStringLiteral("Garden Birds;G")) &&
                  (browser.isEmpty() || install.Set(QLatin1String(CClipartBrowser::kProgramKey),
                                                    QLatin1String(CClipartBrowser::kProgramValue), browser));
        m_previous = OCAppRegistry::Instance()->GetInstallFolder();
        OCAppRegistry::Instance()->SetInstallFolder(m_folder.path());
    }
    ~ClipartInstallation() { OCAppRegistry::Instance()->SetInstallFolder(m_previous); }
    bool IsReady() const { return m_ready && m_folder.isValid(); }

private:
    QTemporaryDir m_folder;
    QString m_previous;
    bool m_ready = false;
};

// What the stand-in browser wrote down.
QStringList BrowserLog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A gallery's name as the browser gets it: UTF-16 with its terminating zero, in hex.
QString GalleryData(const QString& name)
{
    QByteArray bytes(reinterpret_cast<const char*>(name.utf16()), (name.size() + 1) * 2);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

TEST(MainJob, TheClipartBrowserStartsAtAGalleryAndTheGalleryEntriesDriveTheSameBrowser)
{
    QTemporaryDir logs;
    const QString log = logs.filePath(QStringLiteral("browser.log"));
    const QByteArray previousLog = qgetenv("MIVORA_FAKE_BROWSER_LOG");
    qputenv("MIVORA_FAKE_BROWSER_LOG", log.toLocal8Bit());
    {
        MivoApplication app;
        ClipartInstallation installation(QStringLiteral(MIVORA_FAKE_BROWSER));
        ASSERT_TRUE(installation.IsReady());
        ASSERT_TRUE(app.InitInstance());
        app.CloseAllDocuments(FALSE);
        mainjob::Gestures person(*app.GetMainFrame());
        ASSERT_TRUE(person.ShowAndChooseFileNew());

        // The galleries are listed by name; the first starts the browser.
        ASSERT_TRUE(person.MenuItemEnabled({"File", "Clipart Galleries", "Garden Birds"}));
        ASSERT_TRUE(person.MenuItemEnabled({"File", "Clipart Galleries", "Zoo Animals"}));
        EXPECT_FALSE(person.MenuItemEnabled({"File", "Clipart Galleries", "Gallery 3"})) << "only listed galleries show";
        ASSERT_TRUE(person.ChooseMenu({"File", "Clipart Browser"}));
        ASSERT_TRUE(person.ChooseMenu({"File", "Clipart Galleries", "Zoo Animals"}));

        const QStringList lines = BrowserLog(log);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^owner "))).size(), 1) << "one browser for both";
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\d"))),
                  (QStringList{QStringLiteral("0 "), QStringLiteral("2 ") + GalleryData(QStringLiteral("Birds")),
                               QStringLiteral("2 ") + GalleryData(QStringLiteral("Zoo"))}));
        CClipartBrowser::GetInstance().Close();
        OCScopedResponder leaving({IDNO, IDNO, IDNO});
        app.ExitInstance();
    }
    qputenv("MIVORA_FAKE_BROWSER_LOG", previousLog);
}

TEST(MainJob, WithoutAClipartBrowserThePersonIsTold)
{
    MivoApplication app;
    ClipartInstallation installation{QString()};
    ASSERT_TRUE(installation.IsReady());
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    OCScopedResponder told({IDOK});
    ASSERT_TRUE(person.ChooseMenu({"File", "Clipart Browser"}));
    ASSERT_EQ(told->Asked().size(), 1u);
    EXPECT_EQ(told->Asked().front().text, LoadResString(517));
    EXPECT_FALSE(CClipartBrowser::GetInstance().IsRunning());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
