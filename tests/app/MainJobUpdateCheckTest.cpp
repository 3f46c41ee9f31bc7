// The check for a newer version through the real main window, against a service on the loopback interface:
// opening a project checks once when the settings allow and a check is due, telling the user of the newer
// version; with automatic checks off opening asks nobody; Help > Check for Update from Web always asks.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "document/Misc.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/net/CUpdateProduct.h"
#include "support/LocalHttpResponder.h"

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

OCRegistry* UpdateSettings() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }

bool LastCheckNoted()
{
    QString last;
    return UpdateSettings()->Get(CUpdateProduct::SettingsSection(), CUpdateProduct::LastCheckValueName(), last)
           && !last.isEmpty();
}

// No automatic check noted, so that one is due.
void ForgetLastCheck()
{
    UpdateSettings()->Set(CUpdateProduct::SettingsSection(), CUpdateProduct::LastCheckValueName(), QString());
}

// The update settings as a fresh installation has them, whatever the test changed.
struct UpdateSettingsReset {
    ~UpdateSettingsReset()
    {
        UpdateSettings()->DeleteKey(CUpdateProduct::SettingsSection());
        CMisc::Instance()->SetAutoUpdateEnabled(true);
    }
};

// Lets the program run until the dialogs it was to show have been answered (the service answers in its time).
void WaitForAnswers(const int& answered, int count)
{
    const QDeadlineTimer cap(mainjob::kDialogWaitCapMs);
    while (answered < count && !cap.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    mainjob::Gestures::Settle();
}

} // namespace

TEST(MainJob, OpeningAProjectChecksForAnUpdateAsTheSettingsSayAndTheHelpMenuAlways)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LocalHttpResponder service;
    ASSERT_TRUE(service.IsListening());
    service.Serve(QStringLiteral("/check"), R"({"version": "999.0", "page": "https://example.org/new"})");
    const UpdateSettingsReset reset;
    UpdateSettings()->DeleteKey(CUpdateProduct::SettingsSection());

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const QString card = dir.filePath(QStringLiteral("card.mivo"));
    const QString album = dir.filePath(QStringLiteral("album.mivo"));
    ASSERT_TRUE(project->OnSaveDocument(card));
    ASSERT_TRUE(project->OnSaveDocument(album));
    EXPECT_EQ(service.Requests(), 0) << "without an address nobody is asked";

    // The service set up and a check due: opening the card asks once, and the newer version is offered.
    UpdateSettings()->Set(CUpdateProduct::SettingsSection(), CUpdateProduct::AddressValueName(),
                          service.UrlOf(QStringLiteral("/check")).toString());
    ForgetLastCheck();
    QString offer;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(card), mainjob::Gestures::ReadMessageBox(&offer, QDialogButtonBox::No)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Open..."}));
    WaitForAnswers(answered, 2);
    ASSERT_EQ(answered, 2) << "the file dialog, then the offer";
    EXPECT_TRUE(offer.contains(QLatin1String("999.0"))) << offer.toStdString();
    EXPECT_EQ(service.RequestsOf(QStringLiteral("/check")), 1);
    EXPECT_TRUE(LastCheckNoted());

    // Automatic checks switched off: opening the album asks nobody, even with a check due.
    CMisc::Instance()->SetAutoUpdateEnabled(false);
    ForgetLastCheck();
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(album)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Open..."}));
    ASSERT_EQ(answered, 1);
    EXPECT_FALSE(LastCheckNoted()) << "no automatic check started";

    // The Help menu's command asks all the same.
    offer.clear();
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ReadMessageBox(&offer, QDialogButtonBox::No)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Help", "Check for Update from Web"}));
    WaitForAnswers(answered, 1);
    ASSERT_EQ(answered, 1);
    EXPECT_TRUE(offer.contains(QLatin1String("999.0"))) << offer.toStdString();
    EXPECT_EQ(service.RequestsOf(QStringLiteral("/check")), 2);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
