// The online pack and category services against a local server: the pack list is cached and asked for again
// with the cache's time, a 304 answer reads the cache, failures repeat three times in all, nothing is asked while
// online content is off, and the category service always delivers the installed catalogue.
#include "assets/AssetCategories.h"
#include "assets/AssetCategoryService.h"
#include "assets/AssetPackService.h"
#include "assets/OnlineCatalogue.h"
#include "assets/OnlineContentAccess.h"
#include "assets/AssetPackDesigner.h"
#include "assets/RemoteAssetPack.h"
#include "document/Preferences.h"
#include "platform/kernel/IClassProperty.h"

#include "support/ConfigurableTestSupport.h"
#include "support/LocalHttpResponder.h"
#include "support/QtPrinters.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

namespace onlineservices_test {

// The list holds exactly one Designer, which is why a delivery of it is logged as "received:1".
constexpr const char* kPackList =
    R"(<?xml version="1.0" encoding="UTF-8"?><_><Designer name="Ann"><AssetPack name="Roses"/></Designer></_>)";

class TestAccess : public OnlineContentAccess {
public:
    QString GetWebBase() const override { return base; }
    QString GetLocale() const override { return QStringLiteral("en_GB"); }
    bool IsAllowed() const override { return allowed; }
    QString GetCacheFolder() const override { return cache; }
    QString GetInstallFolder() const override { return install; }
    OCWebAccount GetAccount() const override { return account; }

    QString base;
    bool allowed = true;
    QString cache;
    QString install;
    OCWebAccount account;
};

// What a service raised, in order: "received:<first child>", "failed:<code>", "status:<code>".
struct ServiceLog {
    std::vector<std::string> events;

    // The number logged is the count of Designer children under the root: a pack list with one
    // designer gives "received:1", and a category catalogue, which has none, gives "received:0".
    // The categories are read into a new object first, so nothing from an earlier delivery is left
    // in lastCategories.
    void Received(OCEventDispatcher*, IClassProperty* root)
    {
        std::vector<IClassProperty*> designers;
        root->GetItems("Designer", designers);
        AssetCategories categories;
        categories.SetProperties(root);
        lastCategories = categories;
        events.push_back("received:" + std::to_string(designers.size()));
    }
    void Failed(OCEventDispatcher*, quint32 code) { events.push_back("failed:" + std::to_string(code)); }
    void Status(OCEventDispatcher*, quint32 code) { events.push_back("status:" + std::to_string(code)); }

    // Any service with these three events will do. The functors keep a pointer to this log, so a
    // log has to outlive the services it listens to; the tests declare it first or use the
    // fixture's.
    template <typename Service>
    void Listen(Service& service)
    {
        service.Received.Add(OCFunctor<ServiceLog, IClassProperty*>(this, &ServiceLog::Received));
        service.Failed.Add(OCFunctor<ServiceLog, quint32>(this, &ServiceLog::Failed));
        service.StatusError.Add(OCFunctor<ServiceLog, quint32>(this, &ServiceLog::Status));
    }
    // Waits until count events were raised.
    bool WaitFor(std::size_t count)
    {
        // The count is the total since the log was made, not the number of new events, so a second
        // request waits for 2. Answers arrive only while events are processed on this thread,
        // hence the loop in place of a plain sleep. After ten seconds it gives up, and a silent
        // service fails the test without hanging it.
        QDeadlineTimer deadline(10000);
        while (events.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return events.size() >= count;
    }

    AssetCategories lastCategories;
};

class OnlineServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(server.IsListening());
        access.base = server.UrlOf(QString()).toString();
        access.cache = folder.filePath(QStringLiteral("DownloadedData"));
        access.install = folder.filePath(QStringLiteral("install"));
        // Both folders must exist beforehand: QFile::copy, which puts the catalogue into Program
        // in some tests, does not create folders.
        ASSERT_TRUE(QDir().mkpath(access.cache));
        ASSERT_TRUE(QDir().mkpath(access.install + QStringLiteral("/Program")));
    }
    QString CacheFile() const { return QDir(access.cache).filePath(QStringLiteral("AssetPacks.xml")); }
    // A file that cannot be opened reads as empty, so a missing cache fails the comparison with
    // the pack list.
    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteAll(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Lets whatever was posted run; a repeat that should not be made would start here.
    static void Settle()
    {
        // Several passes are made because handling one event may post another. They do not wait
        // for anything to arrive.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    LocalHttpResponder server;
    TestAccess access;
    // The services draw their repeats from this shared count. Each test has its own fixture and so
    // begins with none used.
    Web::RequestRepeats repeats;
    ServiceLog log;
};

TEST_F(OnlineServices, TheFirstListIsCachedAndALaterRequestNamesTheCachesTime)
{
    server.Serve(QStringLiteral("/ws/packs.sha"), kPackList);
    // The hash contains an ampersand to show that account values are escaped: it must arrive as
    // "h%261", or the header would seem to hold a third field.
    access.account = {QStringLiteral("ann"), QStringLiteral("h&1")};
    Web::CAssetPackService service(access, repeats);
    log.Listen(service);
    ASSERT_TRUE(service.RequestPackList());
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.events, std::vector<std::string>{"received:1"});
    // With no cache file yet there is no time to name, so the first request is unconditional.
    EXPECT_FALSE(server.LastHeader("If-Modified-Since"));
    EXPECT_EQ(server.LastHeader("X-Account"), QByteArray("username=ann&passwordHash=h%261"));
    EXPECT_EQ(server.LastTarget(), QStringLiteral("/ws/packs.sha?locale=en_GB"));
    EXPECT_EQ(ReadAll(CacheFile()), QByteArray(kPackList));

    // The server has nothing new: the cache answers.
    const QDateTime cached = QDateTime(QDate(2010, 12, 1), QTime(10, 0), QTimeZone::utc());
    QFile cacheFile(CacheFile());
    ASSERT_TRUE(cacheFile.open(QIODevice::ReadWrite));
    // The file is given a fixed time in whole seconds, as an HTTP date has no finer part. The
    // header expected below is this very time written out.
    ASSERT_TRUE(cacheFile.setFileTime(cached, QFileDevice::FileModificationTime));
    cacheFile.close();
    // The body is a trap: had it been read, the log would show "received:0" because it has no
    // Designer. The "received:1" that follows can only come from the cached list.
    server.Serve(QStringLiteral("/ws/packs.sha"), "<ignored/>", 304);
    ASSERT_TRUE(service.RequestPackList());
    ASSERT_TRUE(log.WaitFor(2));
    EXPECT_EQ(log.events.back(), "received:1");
    EXPECT_EQ(server.LastHeader("If-Modified-Since"), QByteArray("Wed, 01 Dec 2010 10:00:00 GMT"));
    // A 304 leaves the cache file untouched. If it were rewritten, its time would move and later
    // requests would name the wrong one.
    EXPECT_EQ(QFileInfo(CacheFile()).lastModified(), cached);
    Settle();
    EXPECT_EQ(server.Requests(), 2);
}

TEST_F(OnlineServices, ANotModifiedAnswerWithoutCacheIsStatus418AndNotRepeated)
{
    // The server says "not modified" although the client has nothing stored, so there is no list
    // to fall back on. The service reports this with a status of its own, 418, and uses up none of
    // the repeats.
    server.Serve(QStringLiteral("/ws/packs.sha"), QByteArray(), 304);
    Web::CAssetPackService service(access, repeats);
    log.Listen(service);
    ASSERT_TRUE(service.RequestPackList());
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.events, std::vector<std::string>{"status:418"});
    Settle();
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(repeats.Used(), 0);
}

TEST_F(OnlineServices, FailuresRepeatThreeTimesInAllAndThenNever)
{
    struct Case {
        const char* name;
        QByteArray body;
        int status;
        const char* event;
    };
    // A list that is unreadable or empty comes with status 200 and still counts as a failure,
    // reported as "failed:0". The last body is one byte over the limit; its event is null because
    // only the kind of failure is checked there, not the code.
    const Case kCases[] = {
        {"server error", "oops", 500, "status:500"},
        {"unreadable list", "<Designer", 200, "failed:0"},
        {"empty list", "", 200, "failed:0"},
        {"answer over 8 MiB", QByteArray(Web::OnlineCatalogueRequest::kMaxAnswerBytes + 1, 'x'), 200, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own count, server and log, because the case before has used up all
        // its repeats.
        Web::RequestRepeats shared;
        LocalHttpResponder local;
        local.Serve(QStringLiteral("/ws/packs.sha"), c.body, c.status);
        // The access belongs to the fixture, so its address has to be turned to this case's server
        // before the service asks.
        access.base = local.UrlOf(QString()).toString();
        ServiceLog caseLog;
        Web::CAssetPackService service(access, shared);
        caseLog.Listen(service);
        ASSERT_TRUE(service.RequestPackList());
        // One request and three repeats make four events and four requests. Settling afterwards
        // gives a fifth the chance to show up before the counts are compared.
        ASSERT_TRUE(caseLog.WaitFor(4));
        Settle();
        EXPECT_EQ(caseLog.events.size(), 4u);
        EXPECT_EQ(local.Requests(), 4);
        // Where no event is named, rfind with position 0 tests only whether the text begins with
        // "failed:".
        for (const std::string& event : caseLog.events)
            EXPECT_TRUE(c.event ? event == c.event : event.rfind("failed:", 0) == 0) << event;
        // A failed answer must not leave a cache file, or a later 304 would deliver the bad list.
        EXPECT_FALSE(QFileInfo::exists(CacheFile()));

        // Later requests of the process fail once each.
        Web::CAssetPackService later(access, shared);
        caseLog.Listen(later);
        ASSERT_TRUE(later.RequestPackList());
        ASSERT_TRUE(caseLog.WaitFor(5));
        Settle();
        EXPECT_EQ(local.Requests(), 5);
    }
}

TEST_F(OnlineServices, NothingIsRequestedWhileOnlineContentIsOffOrHasNoAddress)
{
    server.Serve(QStringLiteral("/ws/packs.sha"), kPackList);
    access.allowed = false;
    Web::CAssetPackService packs(access, repeats);
    Web::CAssetCategoryService categories(access);
    log.Listen(packs);
    log.Listen(categories);
    EXPECT_FALSE(packs.RequestPackList());
    EXPECT_FALSE(categories.RequestCategories());
    access.allowed = true;
    // Permission is on again, so the address alone decides. An empty one, a plain http address on
    // another host and a scheme other than http are each refused before anything is sent.
    for (const char* base : {"", "http://shop.example.org", "ftp://127.0.0.1"}) {
        access.base = QString::fromLatin1(base);
        EXPECT_FALSE(packs.RequestPackList()) << base;
    }
    Settle();
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(OnlineServices, ThePlainCategoryServiceDeliversTheServersCatalogue)
{
    server.Serve(QStringLiteral("/ws/categories.sha"),
                 R"(<_><Packs><Styles><_item _value="Retro"/></Styles></Packs></_>)");
    Web::CAssetCategoryService service(access);
    log.Listen(service);
    ASSERT_TRUE(service.RequestCategories());
    ASSERT_TRUE(log.WaitFor(1));
    // A category catalogue has no designers, so the count is 0; what was delivered is checked
    // through lastCategories.
    EXPECT_EQ(log.events.front(), "received:0");
    EXPECT_EQ(log.lastCategories.packs.styles, QStringList{QStringLiteral("Retro")});
    EXPECT_EQ(server.LastTarget(), QStringLiteral("/ws/categories.sha?locale=en_GB"));
}

TEST_F(OnlineServices, TheRedundantCategoryServiceAlwaysDeliversTheInstalledCatalogue)
{
    // The program's own catalogue is placed where the service looks for the installed one, so the
    // values expected below come from that file.
    ASSERT_TRUE(QFile::copy(SourceRootPath() + QStringLiteral("/resources/catalogues/AssetCategories.xml"),
                            access.install + QStringLiteral("/Program/AssetCategories.xml")));
    struct Case {
        const char* name;
        int status;
        bool allowed;
    };
    const Case kCases[] = {
        {"a good catalogue of the server's own", 200, true},
        {"a server error", 500, true},
        {"online content off", 200, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The server's catalogue is well formed and carries the style "Server", which the
        // installed one lacks. If that style turned up, the server's answer would have been
        // delivered.
        server.Serve(QStringLiteral("/ws/categories.sha"),
                     R"(<_><Packs><Styles><_item _value="Server"/></Styles></Packs></_>)", c.status);
        access.allowed = c.allowed;
        ServiceLog caseLog;
        Web::CAssetCategoryServiceRedundant service(access);
        caseLog.Listen(service);
        // The request succeeds even with online content off, unlike that of the plain service,
        // because the installed file can answer without the web.
        ASSERT_TRUE(service.RequestCategories());
        ASSERT_TRUE(caseLog.WaitFor(1));
        // The server's error is not passed on: the one event is the delivery, with no "status:500"
        // before it.
        EXPECT_EQ(caseLog.events, std::vector<std::string>{"received:0"});
        const AssetCategories& installed = caseLog.lastCategories;
        EXPECT_TRUE(installed.packs.categories.contains(QStringLiteral("Birthday")));
        EXPECT_FALSE(installed.packs.styles.contains(QStringLiteral("Server")));
        EXPECT_FALSE(installed.assets.categories.isEmpty());
        EXPECT_TRUE(installed.occasions.contains(QStringLiteral("Wedding")));
    }
}

TEST_F(OnlineServices, TheRedundantCategoryServiceWithoutAnInstalledCatalogueRaisesNothing)
{
    // Tells when the server's answer was handled.
    struct WatchedService : Web::CAssetCategoryServiceRedundant {
        using CAssetCategoryServiceRedundant::CAssetCategoryServiceRedundant;
        // The flag is set before the base class runs, yet the test cannot see it too early: the
        // waiting loop looks again only after processEvents has returned, and by then the base
        // handler is done.
        void OnStatusError(quint32 status) override
        {
            handled = true;
            CAssetCategoryServiceRedundant::OnStatusError(status);
        }
        bool handled = false;
    };
    server.Serve(QStringLiteral("/ws/categories.sha"), "<_/>", 500);
    // No catalogue was copied into the Program folder here, so the fallback finds nothing to
    // deliver.
    WatchedService service(access);
    log.Listen(service);
    ASSERT_TRUE(service.RequestCategories());
    QDeadlineTimer deadline(10000);
    // The log cannot be waited on, as the expected result is that it stays empty. The flag marks
    // the moment from which an empty log means something.
    while (!service.handled && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(service.handled);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(OnlineServices, TheCatalogueKeepsTheDesignersAndTheInstalledCategories)
{
    ASSERT_TRUE(QFile::copy(SourceRootPath() + QStringLiteral("/resources/catalogues/AssetCategories.xml"),
                            access.install + QStringLiteral("/Program/AssetCategories.xml")));
    // Ann's attributes are mostly empty but all present, and she is kept. The second designer has
    // only a name and is dropped, which leaves one. No categories are served, so those must come
    // from the installed file.
    server.Serve(QStringLiteral("/ws/packs.sha"),
                 R"(<_><Designer name="Ann" logoText="" logoUrl="" shopUrl=""><AssetPack name="Roses" tags="" )"
                 R"(timestamp="" id="1" cost="0" baseUrl="/r"/></Designer><Designer name="Incomplete"/></_>)");
    OnlineCatalogue catalogue(access);
    EXPECT_FALSE(catalogue.IsPackListReady());
    catalogue.Request();
    QDeadlineTimer deadline(10000);
    // The pack list and the categories are separate requests that may finish in either order, so
    // the loop waits for both.
    while (!(catalogue.IsPackListReady() && catalogue.AreCategoriesReady()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(catalogue.IsPackListReady());
    ASSERT_TRUE(catalogue.AreCategoriesReady());
    const auto designers = catalogue.GetDesigners();
    ASSERT_EQ(designers.size(), 1u);
    EXPECT_EQ(designers[0]->GetPacks().size(), 1u);
    EXPECT_TRUE(catalogue.GetCategories().packs.categories.contains(QStringLiteral("Birthday")));
}

class OnlineContentSettings : public FreshSettings {};

TEST_F(OnlineContentSettings, OnlineContentIsOffWhileSchoolModeOrCleanModeIsOnAndCleanModeIsOnByDefault)
{
    struct Case {
        int school;   // -1: not stored
        int clean;
        bool allowed;
    };
    // The first row stores nothing and is refused, so clean mode is on by default. The second
    // turns only clean mode off and is allowed, so school mode is off by default. Either mode
    // alone is enough to refuse.
    const Case kCases[] = {{-1, -1, false}, {-1, 0, true}, {1, 0, false}, {0, 1, false}, {0, 0, true}};
    const QString section = QStringLiteral("Preferences");
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.school << " " << c.clean);
        // The values of the row before are removed first; otherwise a -1 would find an old value
        // where it means "not stored".
        User().DeleteKey(section);
        if (c.school >= 0) {
            ASSERT_TRUE(User().Set(section, QStringLiteral("SchoolMode"), c.school == 1));
        }
        if (c.clean >= 0) {
            ASSERT_TRUE(User().Set(section, QStringLiteral("CleanMode"), c.clean == 1));
        }
        // The preferences are made anew after the values are stored, so that loading picks up this
        // row's values and keeps nothing from the last.
        CPreferences preferences;
        preferences.LoadDefaultConfiguration();
        EXPECT_EQ(OnlineContentAccess::IsAllowedBy(preferences), c.allowed);
    }
}

} // namespace onlineservices_test
