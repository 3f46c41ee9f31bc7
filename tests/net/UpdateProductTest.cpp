// The update check talks only to allowed addresses, sends the product and version escaped, reports a newer
// version with its page, treats every odd answer as "no update", and keeps to the interval of automatic checks.
#include "platform/common/OCRegistry.h"
#include "platform/net/CUpdateProduct.h"

#include "support/LocalHttpResponder.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>

namespace updateproduct_test {

using Outcome = CUpdateCheckResult::Outcome;
using Start = CUpdateProduct::Start;

// Two settings files in a temporary folder hold the installation's and the user's settings, and
// the clients made by Client() within a test share them. A record written by one client is
// therefore seen by the next, as the interval test needs.
class UpdateProduct : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(server.IsListening());
        user = std::make_unique<OCRegistry>(folder.filePath(QStringLiteral("user.ini")), false);
        install = std::make_unique<OCRegistry>(folder.filePath(QStringLiteral("install.ini")), false);
    }
    // Sets both halves of a check: what the local server answers at /check, and the installation
    // setting that sends the client there.
    void ServeAnswer(const QByteArray& answer)
    {
        server.Serve(QStringLiteral("/check"), answer);
        install->Set(CUpdateProduct::SettingsSection(), CUpdateProduct::AddressValueName(),
                     server.UrlOf(QStringLiteral("/check")).toString());
    }
    std::unique_ptr<CUpdateProduct> Client(const QString& version = QStringLiteral("2.1.0.5"),
                                           CUpdatePreferences preferences = {})
    {
        return std::make_unique<CUpdateProduct>(install.get(), user.get(), QStringLiteral("MIVORA & CO"), version,
                                                QString(), preferences);
    }
    // Runs a manual check to its end.
    std::optional<CUpdateCheckResult> RunManual(CUpdateProduct& client)
    {
        // Stays empty when the check was refused at the start or gave no result in time, so
        // callers assert on it before reading an outcome.
        std::optional<CUpdateCheckResult> result;
        if (client.ManualCheck([&](const CUpdateCheckResult& r) { result = r; }) != Start::Started)
            return std::nullopt;
        Wait([&] { return result.has_value(); });
        return result;
    }
    template <typename Done>
    static void Wait(Done done)
    {
        // The answer comes through the event loop of this same thread, so waiting has to pump
        // events; a plain sleep would hold the answer back. The five seconds end a wait that would
        // otherwise never finish.
        QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QTemporaryDir folder;
    LocalHttpResponder server;
    std::unique_ptr<OCRegistry> user;
    std::unique_ptr<OCRegistry> install;
};

TEST_F(UpdateProduct, ANewerVersionIsReportedWithItsPageAndTheRequestNamesTheProductEscaped)
{
    ServeAnswer(R"({"version": "2.2", "page": "https://example.org/new?x=1"})");
    auto client = Client();
    const std::optional<CUpdateCheckResult> result = RunManual(*client);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, Outcome::NewerVersion);
    EXPECT_EQ(result->version, QStringLiteral("2.2"));
    EXPECT_EQ(result->page, QUrl(QStringLiteral("https://example.org/new?x=1")));

    // With the ampersand left raw, the query would split there and the product would come back cut
    // off after "MIVORA ".
    const QUrlQuery query(QUrl(server.LastTarget()));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("product"), QUrl::FullyDecoded), QStringLiteral("MIVORA & CO"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("version"), QUrl::FullyDecoded), QStringLiteral("2.1.0.5"));
    EXPECT_FALSE(server.LastTarget().contains(QLatin1Char(' ')));
}

TEST_F(UpdateProduct, AnswersThatAreNotExactlyTheOfferMeanNoUpdate)
{
    struct Case {
        const char* name;
        QByteArray answer;
        Outcome expected;
    };
    // Valid JSON with a newer version and an https page: the filling sits inside the page string,
    // so only the size can be the reason for refusing it.
    const QByteArray oversized = R"({"version": "9.0", "page": "https://example.org/)"
                                 + QByteArray(CUpdateProduct::kMaxAnswerBytes, 'a') + "\"}";
    const Case cases[] = {
        {"same version", R"({"version": "2.1.0.5", "page": "https://example.org/"})", Outcome::UpToDate},
        {"older version", R"({"version": "2.0.9", "page": "https://example.org/"})", Outcome::UpToDate},
        {"newer patch", R"({"version": "2.1.0.6", "page": "https://a.org/"})", Outcome::NewerVersion},
        {"http page", R"({"version": "3.0", "page": "http://example.org/"})", Outcome::Failed},
        {"file page", R"({"version": "3.0", "page": "file:///usr/bin/sh"})", Outcome::Failed},
        {"page with user", R"({"version": "3.0", "page": "https://u:p@example.org/"})", Outcome::Failed},
        {"extra member", R"({"version": "3.0", "page": "https://a.org/", "run": "x"})", Outcome::Failed},
        {"missing page", R"({"version": "3.0"})", Outcome::Failed},
        {"number version", R"({"version": 3, "page": "https://a.org/"})", Outcome::Failed},
        {"five parts", R"({"version": "3.0.0.0.1", "page": "https://a.org/"})", Outcome::Failed},
        {"huge part", R"({"version": "123456", "page": "https://a.org/"})", Outcome::Failed},
        {"letters", R"({"version": "3.0b", "page": "https://a.org/"})", Outcome::Failed},
        {"trailing garbage", R"({"version": "3.0", "page": "https://a.org/"} x)", Outcome::Failed},
        {"array", R"([{"version": "3.0", "page": "https://a.org/"}])", Outcome::Failed},
        {"empty", "", Outcome::Failed},
        {"oversized", oversized, Outcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeAnswer(c.answer);
        auto client = Client();
        const std::optional<CUpdateCheckResult> result = RunManual(*client);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, c.expected);
        // Neither an old offer nor a refused one leaves a version or page behind for a caller to
        // show or open.
        if (c.expected != Outcome::NewerVersion) {
            EXPECT_TRUE(result->version.isEmpty());
            EXPECT_TRUE(result->page.isEmpty());
        }
    }
}

TEST_F(UpdateProduct, AMissingPageOrADeadServerFails)
{
    install->Set(CUpdateProduct::SettingsSection(), CUpdateProduct::AddressValueName(),
                 server.UrlOf(QStringLiteral("/nothing-here")).toString());
    auto client = Client();
    std::optional<CUpdateCheckResult> result = RunManual(*client);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, Outcome::Failed);

    // A port nobody listens on.
    install->Set(CUpdateProduct::SettingsSection(), CUpdateProduct::AddressValueName(),
                 QStringLiteral("http://127.0.0.1:1/check"));
    // A client can check again once its earlier check has ended. This time the connection itself
    // fails, while before the server did answer.
    result = RunManual(*client);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, Outcome::Failed);
}

TEST_F(UpdateProduct, OnlyHttpsOrLoopbackAddressesAreAskedAndAnEmptyAddressMeansNoCheck)
{
    struct Case {
        const char* address;
        Start expected;
    };
    // A blank address counts as an empty one and means that no check is set up, which is told
    // apart from an address that is refused. A user name in the address is refused even with
    // https.
    const Case cases[] = {
        {"", Start::NoAddress},
        {"   ", Start::NoAddress},
        {"http://example.org/check", Start::BadAddress},
        {"ftp://example.org/check", Start::BadAddress},
        {"file:///etc/passwd", Start::BadAddress},
        {"https://user:pw@example.org/check", Start::BadAddress},
        {"not an address", Start::BadAddress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        install->Set(CUpdateProduct::SettingsSection(), CUpdateProduct::AddressValueName(),
                     QString::fromLatin1(c.address));
        auto client = Client();
        bool called = false;
        // The caller learns of the refusal from the return value alone. Events are pumped
        // afterwards so that a callback that was merely queued would show.
        EXPECT_EQ(client->ManualCheck([&](const CUpdateCheckResult&) { called = true; }), c.expected);
        QCoreApplication::processEvents();
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_TRUE(CUpdateProduct::IsAllowedAddress(QUrl(QStringLiteral("https://example.org/check"))));
    EXPECT_TRUE(CUpdateProduct::IsAllowedAddress(QUrl(QStringLiteral("http://localhost:8080/check"))));
    EXPECT_TRUE(CUpdateProduct::IsAllowedAddress(QUrl(QStringLiteral("http://[::1]:8080/check"))));
}

TEST_F(UpdateProduct, TheUserSettingsAddressComesBeforeTheInstallations)
{
    ServeAnswer(R"({"version": "9.0", "page": "https://a.org/"})");
    server.Serve(QStringLiteral("/mine"), R"({"version": "1.0", "page": "https://a.org/"})");
    user->Set(CUpdateProduct::SettingsSection(), CUpdateProduct::AddressValueName(),
              server.UrlOf(QStringLiteral("/mine")).toString());
    auto client = Client();
    const std::optional<CUpdateCheckResult> result = RunManual(*client);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, Outcome::UpToDate);
    EXPECT_TRUE(server.LastTarget().startsWith(QLatin1String("/mine?")));
}

TEST_F(UpdateProduct, AutomaticChecksKeepToTheIntervalAndTheEnabledSettingWhileManualOnesDoNot)
{
    ServeAnswer(R"({"version": "9.0", "page": "https://a.org/"})");
    const auto noted = [] { return [](const CUpdateCheckResult&) {}; };

    // The false switches automatic checks off, which gives Disabled although no earlier check is
    // on record.
    auto disabled = Client(QStringLiteral("2.1"), CUpdatePreferences{7, false});
    EXPECT_EQ(disabled->AutomaticCheck(noted()), Start::Disabled);

    // No record yet: due; the start is noted at once so that a second view's check is not.
    auto first = Client();
    EXPECT_EQ(first->AutomaticCheck(noted()), Start::Started);
    // A new client over the same user settings. It is not Busy, since it runs nothing itself, but
    // it finds the start noted by the first. The manual check below starts all the same.
    auto second = Client();
    EXPECT_EQ(second->AutomaticCheck(noted()), Start::NotDue);
    EXPECT_TRUE(RunManual(*second).has_value());

    // Eight days ago is beyond a week; three days ago is not; a time in the future does not block.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    struct Case {
        int daysAgo;
        Start expected;
    };
    for (const Case& c : {Case{8, Start::Started}, Case{3, Start::NotDue}, Case{-30, Start::Started}}) {
        SCOPED_TRACE(c.daysAgo);
        // Replaces the record that an earlier check left. Subtracting a negative count moves
        // forward: -30 gives a time thirty days ahead, which must not lock checks out until that
        // day.
        user->Set(CUpdateProduct::SettingsSection(), CUpdateProduct::LastCheckValueName(),
                  now.addDays(-c.daysAgo).toString(Qt::ISODate));
        auto client = Client();
        std::optional<CUpdateCheckResult> result;
        EXPECT_EQ(client->AutomaticCheck([&](const CUpdateCheckResult& r) { result = r; }), c.expected);
        if (c.expected == Start::Started) {
            Wait([&] { return result.has_value(); });
            ASSERT_TRUE(result);
            EXPECT_EQ(result->outcome, Outcome::NewerVersion);
        }
    }
}

TEST_F(UpdateProduct, ASecondCheckWhileOneRunsIsRefusedAndDestroyingARunningClientCallsNothing)
{
    ServeAnswer(R"({"version": "9.0", "page": "https://a.org/"})");
    // Declared outside the block because the callback refers to it, and a late call would come
    // after the client is gone.
    bool called = false;
    {
        auto client = Client();
        EXPECT_EQ(client->ManualCheck([&](const CUpdateCheckResult&) { called = true; }), Start::Started);
        EXPECT_EQ(client->ManualCheck([&](const CUpdateCheckResult&) {}), Start::Busy);
    }
    // Gives the server's answer a chance to arrive after the client was destroyed in the middle of
    // its check.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(called);
}

TEST(UpdateProductVersions, VersionsCompareNumberByNumber)
{
    struct Case {
        const char* candidate;
        const char* current;
        bool newer;
    };
    // Parts compare as numbers from the left, so 2.10 beats 2.9 (10 over 9) though it sorts lower
    // as text. Missing parts count as zero: 2.1 equals 2.1.0.0. An unreadable version on either
    // side gives false, as for 1..0 against 0.1.
    const Case cases[] = {
        {"2.10", "2.9", true}, {"2.9", "2.10", false}, {"3", "2.99.99.99", true}, {"2.1", "2.1.0.0", false},
        {"2.1.0.1", "2.1", true}, {"x", "1.0", false}, {"1.0", "", false}, {"1..0", "0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.candidate) + " vs " + c.current);
        EXPECT_EQ(CUpdateProduct::IsNewer(QString::fromLatin1(c.candidate), QString::fromLatin1(c.current)), c.newer);
    }
}

} // namespace updateproduct_test
