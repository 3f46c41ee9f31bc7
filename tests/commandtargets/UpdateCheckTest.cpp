// "Check for Update from Web" and the automatic check after a project opens ask the service named in the
// settings, tell the user about a newer version, and keep automatic checks to their interval.
#include "ViewCommandsFixture.h"

#include "commandtargets/HelpCt.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/net/CUpdateProduct.h"
#include "support/LocalHttpResponder.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace updatecheck_test {

using viewcommands_test::CommandView;

// Answers every message box with No and keeps its text.
class DecliningResponder : public OCMessageResponder {
public:
    // The list is borrowed: it has to outlive the responder, which is why TearDown takes the
    // responder out while the fixture's list still exists.
    explicit DecliningResponder(QStringList* texts) : m_texts(texts) {}
    // Texts are added in the order of the boxes, so the size of the list is also the number of
    // boxes shown. IDNO turns down the offer of the new version.
    int Respond(const OCModalRequest& request) override
    {
        *m_texts << request.text;
        return IDNO;
    }

private:
    QStringList* m_texts;
};

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test's body, while TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.IsListening());
        // The version offered is far above the 0.1 registered below, so a check that succeeds
        // finds something newer.
        server.Serve(QStringLiteral("/check"), R"({"version": "999.0", "page": "https://example.org/new"})");
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        // Values kept under this key by an earlier test would carry over into this one, so it is
        // emptied before and after.
        user()->DeleteKey(QStringLiteral("Misc"));
        previous = OCSetResponder(std::make_unique<DecliningResponder>(&messages));
    }
    void TearDown() override
    {
        OCSetResponder(std::move(previous));
        user()->DeleteKey(QStringLiteral("Misc"));
        // The temporary folder goes away with the fixture, so the registry must not keep pointing
        // at it.
        OCAppRegistry::Instance()->SetInstallFolder(QString());
    }
    static OCRegistry* user() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
    // The installation's values: the service's address and, when given, the product name to ask about.
    void Install(const QString& address, const QString& product = QString())
    {
        {
            // The inner block ends the life of this registry object before the folder is handed to
            // the application's registry.
            OCRegistry install(dir.filePath(QStringLiteral("install.ini")), false);
            install.Set(QStringLiteral("Misc"), QStringLiteral("AutoUpdate Address"), address);
            if (!product.isEmpty())
                install.Set(QStringLiteral("Misc"), QStringLiteral("AutoUpdate Product"), product);
        }
        OCAppRegistry::Instance()->SetInstallFolder(dir.path());
    }
    QString Address() const { return server.UrlOf(QStringLiteral("/check")).toString(); }
    // Runs the event loop until the condition holds or five seconds have passed. It does not
    // report a timeout, so the caller has to check the outcome itself.
    template <typename Done>
    static void Wait(Done done)
    {
        QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Gives a request or message that should not come the time to show up: 20 rounds of at most 10
    // ms, about 200 ms in all. Without it an expectation of silence could pass too early.
    static void Drain()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QTemporaryDir dir;
    LocalHttpResponder server;
    QStringList messages;
    std::unique_ptr<OCMessageResponder> previous;
};

TEST_F(UpdateCheck, TheMenuCommandAsksTheServiceAndOffersANewerVersion)
{
    Install(Address());
    CommandView t;
    CHelpCt* help = t.Add(std::make_unique<CHelpCt>());
    EXPECT_TRUE(t.Run(CHelpCt::kCheckForUpdate));
    // The command returns before the answer is in, which arrives through the event loop.
    Wait([&] { return !messages.isEmpty(); });
    // Stops the test on an empty list, since front() below needs an element.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QLatin1String("999.0")));
    EXPECT_FALSE(help->IsChecking());
    const QUrlQuery query(QUrl(server.LastTarget()));
    // With no product installed the name asked about is "MIVORA". The version registered as 0.1 is
    // sent filled up to four parts.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("product"), QUrl::FullyDecoded), QStringLiteral("MIVORA"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("version"), QUrl::FullyDecoded), QStringLiteral("0.1.0.0"));
}

TEST_F(UpdateCheck, TheInstallationMayNameAnotherProduct)
{
    Install(Address(), QStringLiteral("Mivora Home"));
    CommandView t;
    t.Add(std::make_unique<CHelpCt>());
    t.Run(CHelpCt::kCheckForUpdate);
    Wait([&] { return !messages.isEmpty(); });
    const QUrlQuery query(QUrl(server.LastTarget()));
    // The name contains a space, so the value is compared after decoding.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("product"), QUrl::FullyDecoded), QStringLiteral("Mivora Home"));
}

TEST_F(UpdateCheck, OpeningAProjectChecksOnceForAllItsViewsWithinTheInterval)
{
    Install(Address());
    CommandView first;
    CommandView second;
    CHelpCt* one = first.Add(std::make_unique<CHelpCt>());
    CHelpCt* two = second.Add(std::make_unique<CHelpCt>());
    // Both hints are given before the event loop runs again, so the second arrives while the first
    // check may still be open. The two handlers must share what they know about the last check.
    one->OnDocumentHint(CHelpCt::kDocumentOpenedHint);
    two->OnDocumentHint(CHelpCt::kDocumentOpenedHint);
    one->OnDocumentHint(7);   // other notifications start nothing
    Wait([&] { return !messages.isEmpty(); });
    Drain();
    // The drain before this leaves time for a second request, so the 1 means that none was sent.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(messages.size(), 1);
    // The menu command asks regardless of the interval.
    second.Run(CHelpCt::kCheckForUpdate);
    Wait([&] { return messages.size() == 2; });
    EXPECT_EQ(server.Requests(), 2);
}

TEST_F(UpdateCheck, WithoutAnAddressTheMenuCommandSaysSoAndAsksNobody)
{
    Install(QString());
    CommandView t;
    // The automatic check stays silent without an address, since the user asked for nothing.
    t.Add(std::make_unique<CHelpCt>())->OnDocumentHint(CHelpCt::kDocumentOpenedHint);
    Drain();
    EXPECT_TRUE(messages.isEmpty());
    t.Run(CHelpCt::kCheckForUpdate);
    // No waiting is needed: without a request to send, the message comes while the command runs.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(UpdateCheck, AFailedManualCheckIsToldAndAFailedAutomaticOneIsNot)
{
    // The server was given no answer for this path, so the check fails after a real request and
    // not for want of an address.
    Install(server.UrlOf(QStringLiteral("/missing")).toString());
    CommandView t;
    CHelpCt* help = t.Add(std::make_unique<CHelpCt>());
    help->OnDocumentHint(CHelpCt::kDocumentOpenedHint);
    // No message is expected to wait for, so the end of the check is what tells that the failure
    // has been dealt with.
    Wait([&] { return !help->IsChecking(); });
    Drain();
    EXPECT_TRUE(messages.isEmpty());
    // The failed automatic check must not keep the menu command from asking again, and this time
    // the failure is told.
    t.Run(CHelpCt::kCheckForUpdate);
    Wait([&] { return !messages.isEmpty(); });
    EXPECT_EQ(messages.size(), 1);
}

} // namespace updatecheck_test
