// What the program fetches for packs of the online catalogue, against a local server: previews come from the
// download cache or stand in white while they download, are decoded as pictures only, and the tags documents of
// the installed packs reach their packs. Nothing is asked while online content is off.
#include "assets/AssetBrushTable.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/OnlineAssetSearch.h"
#include "assets/OnlineContentAccess.h"
#include "assets/OnlinePreviewSource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/net/OCBlob.h"
#include "platform/net/OCStreamingQueue.h"

#include "AssetPackSupport.h"
#include "support/LocalHttpResponder.h"
#include "support/SolidPng.h"
#include "support/StreamingListener.h"

#include <QImage>
#include <QUrlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace onlinepackcontent_test {

// The answers come from public fields, so a test can change them under an object that already
// holds this access. The search test relies on it: one search is refused while allowed is false
// and must look at the field again on its next call.
class LocalAccess : public OnlineContentAccess {
public:
    QString GetWebBase() const override { return base; }
    QString GetLocale() const override { return QStringLiteral("en_GB"); }
    bool IsAllowed() const override { return allowed; }

    QString base;
    bool allowed = true;
};

class OnlinePackContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cache.isValid());
        ASSERT_TRUE(server.IsListening());
        queue.SetCacheLocation(cache.path());
        access.base = server.UrlOf(QString()).toString();
    }
    // Downloads still running are waited for while the server and the cache folder exist, since
    // both go away with the fixture right after this.
    void TearDown() override { test_support::WaitForStreaming([this] { return queue.ActiveItems() == 0; }); }

    // Members are destroyed in reverse order, so the queue goes before the server it talks to and
    // the folder it writes to. Keep it declared after both.
    QTemporaryDir cache;
    LocalHttpResponder server;
    OCStreamingQueue queue;
    LocalAccess access;
};

TEST(OnlinePreviewSource, PathsNameThePackTheItemAndTheSizeWidthFirst)
{
    const QSize square(256, 256);
    // Only a size with unequal sides can show that the width comes first: 300 by 200 must give
    // "300x200", while the square would look the same either way round.
    const QSize wide(300, 200);
    struct Case {
        const char* pack;
        int type;
        int number;
        const QSize* size;
        const char* path;
    };
    // The type chooses the folder, 1 for Scrap and 2 for Background, and -1 asks for the preview
    // of the pack itself, where the number does not appear in the path. Without a size the suffix
    // is left out. A name holding ".." or a backslash yields an empty path, so there is nothing to
    // request.
    const Case cases[] = {
        {"Roses", 1, 7, nullptr, "/packs/Roses/Scrap/7.wdp"},
        {"Roses", 1, 7, &square, "/packs/Roses/Scrap/7_256x256.wdp"},
        {"Roses", 2, 0, &wide, "/packs/Roses/Background/0_300x200.wdp"},
        {"Roses", -1, 0, &wide, "/packs/Roses/preview_300x200.wdp"},
        {"../Roses", 1, 7, nullptr, ""},
        {"Ro\\ses", -1, 0, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(OnlinePreviewSource::PreviewPath(QString::fromLatin1(c.pack), c.type, c.number, c.size),
                  QString::fromLatin1(c.path));
    }
}

TEST(OnlinePreviewSource, OnlyPicturesWithinTheBoundDecode)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool decodes;
    };
    // The program's bytes are written as two literals because a hex escape takes every hex digit
    // that follows, and the E would become part of it. The length of 7 is given explicitly. The
    // last picture is one pixel too wide but only one high, so it is the side that is bounded and
    // not the area.
    const Case cases[] = {
        {"a PNG", SolidPng(30, 20, 0, qRgb(200, 0, 0)), true},
        {"a script", QByteArray("#!/bin/sh\necho hello\n"), false},
        {"a program", QByteArray("\x7f" "ELF\x02\x01\x01", 7), false},
        {"a PNG wider than the bound", SolidPng(OnlinePreviewSource::kMaxSide + 1, 1, 0, qRgb(0, 0, 0)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OnlinePreviewSource::Decode(c.bytes) != nullptr, c.decodes);
    }
}

TEST_F(OnlinePackContent, AnUncachedPreviewIsWhiteUntilItsDownloadArrivesAndThenComesFromTheCache)
{
    const QString path = QStringLiteral("/packs/Roses/Scrap/7_300x200.wdp");
    // The picture served is 30 by 20 although 300 by 200 is asked for. The difference in size
    // tells the placeholder from the downloaded picture further down.
    server.Serve(path, SolidPng(30, 20, 0, qRgb(200, 0, 0)));
    const OnlinePreviewSource source(access, queue);
    const QSize size(300, 200);

    const OnlinePreviewSource::Preview first = source.Fetch(QStringLiteral("Roses"), 1, 7, &size);
    ASSERT_TRUE(first.bitmap);
    EXPECT_FALSE(first.fromCache);
    const QImage placeholder = first.bitmap->ToImage();
    // The placeholder takes the requested size, so whoever lays it out gets the expected room
    // before the picture is there.
    EXPECT_EQ(placeholder.size(), size);
    EXPECT_EQ(placeholder.pixel(150, 100), qRgb(255, 255, 255));
    ASSERT_TRUE(first.download);
    // The download starts out empty and is filled while the events are processed; only then can a
    // second fetch find the picture in the cache.
    ASSERT_TRUE(test_support::WaitForStreaming([&first] { return !first.download->IsEmpty(); }));
    EXPECT_EQ(server.LastTarget(), path);

    const OnlinePreviewSource::Preview second = source.Fetch(QStringLiteral("Roses"), 1, 7, &size);
    EXPECT_TRUE(second.fromCache);
    EXPECT_FALSE(second.download);
    ASSERT_TRUE(second.bitmap);
    // A cached picture keeps its own size and is not stretched to the one requested. The request
    // count of 1 below confirms that the second fetch never reached the server.
    EXPECT_EQ(second.bitmap->ToImage().size(), QSize(30, 20));
    EXPECT_EQ(server.RequestsOf(path), 1);
}

TEST_F(OnlinePackContent, NothingIsAskedWhileOnlineContentIsOffOrForANameThatCannotStandInAPath)
{
    struct Case {
        const char* what;
        bool allowed;
        const char* pack;
    };
    const Case cases[] = {{"online content off", false, "Roses"}, {"a name that climbs", true, "../Roses"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        access.allowed = c.allowed;
        const OnlinePreviewSource::Preview preview =
            OnlinePreviewSource(access, queue).Fetch(QString::fromLatin1(c.pack), -1, 0, nullptr);
        ASSERT_TRUE(preview.bitmap);
        // No size was passed, so the placeholder falls back to 100 by 100. A refused fetch still
        // returns a bitmap, and the missing download is what tells the caller that nothing will
        // follow.
        EXPECT_EQ(preview.bitmap->ToImage().size(), QSize(100, 100));
        EXPECT_FALSE(preview.download);
    }
    EXPECT_EQ(queue.ActiveItems(), 0u);
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(OnlinePackContent, TagsDocumentsReachTheirPacksFromTheWebAndThenFromTheCache)
{
    server.Serve(QStringLiteral("/packs/Roses/tags/"), MakeTagsDocument(QStringLiteral("Sea, Sky"), {"soft"}));
    // The plain pointer is taken before the move, which empties the unique_ptr. The manager owns
    // the pack from then on, so the pointer is good only as long as that manager lives.
    const auto loadRoses = [](AssetPackManager& manager) {
        auto pack = std::make_unique<AssetPack>();
        pack->SetName(QStringLiteral("Roses"));
        pack->GetBrushTable(false);
        AssetPack* held = pack.get();
        manager.AddPack(std::move(pack));
        return held;
    };
    {
        // This manager ends with the block, so the second one starts with a pack that has no tags
        // and can get them only from the cache.
        AssetPackManager manager;
        AssetPack* roses = loadRoses(manager);
        manager.LoadPackTags(access, queue);
        ASSERT_TRUE(test_support::WaitForStreaming([roses] { return !roses->GetTags().empty(); }));
        // The text "Sea, Sky" is split at the comma, trimmed and put in lower case. The document's
        // other list arrives as the tags of the brush table.
        EXPECT_EQ(roses->GetTags(), (std::vector<QString>{"sea", "sky"}));
        EXPECT_EQ(roses->GetAssetTagList(AssetType::Brush), std::vector<QString>{"soft"});
    }
    // Cached: at once, even with the web out of reach.
    access.allowed = false;
    AssetPackManager manager;
    AssetPack* roses = loadRoses(manager);
    manager.LoadPackTags(access, queue);
    // There is no wait here on purpose: cached tags must be in the pack by the time LoadPackTags
    // returns.
    EXPECT_EQ(roses->GetTags(), (std::vector<QString>{"sea", "sky"}));
    EXPECT_EQ(server.RequestsOf(QStringLiteral("/packs/Roses/tags/")), 1);
}

TEST_F(OnlinePackContent, WithOnlineContentOffAnUncachedTagsDocumentIsNotAskedFor)
{
    server.Serve(QStringLiteral("/packs/Roses/tags/"), MakeTagsDocument(QStringLiteral("Sea"), {}));
    access.allowed = false;
    AssetPackManager manager;
    auto pack = std::make_unique<AssetPack>();
    pack->SetName(QStringLiteral("Roses"));
    manager.AddPack(std::move(pack));
    manager.LoadPackTags(access, queue);
    EXPECT_EQ(queue.ActiveItems(), 0u);
    EXPECT_EQ(server.Requests(), 0);
}

TEST(OnlineAssetSearch, OnlyWholeHitsOfWellFormedAnswersCount)
{
    using Hits = std::vector<std::tuple<QString, int, int>>;
    struct Case {
        const char* what;
        const char* answer;
        Hits hits;
    };
    // A faulty hit is dropped alone and its neighbours stay, so one of the four in the second case
    // remains. A document that breaks off gives no hits at all, even though its first asset is
    // complete.
    const Case cases[] = {
        {"items and a pack",
         "<r><asset><pack>Roses</pack><type>1</type><index>7</index></asset>"
         "<asset><pack>Lace</pack><type>1000</type><index>0</index></asset></r>",
         {{"Roses", 1, 7}, {"Lace", 1000, 0}}},
        {"a hit without its index, one with a climbing name, one with a negative type",
         "<r><asset><pack>Roses</pack><type>1</type></asset>"
         "<asset><pack>../x</pack><type>1</type><index>0</index></asset>"
         "<asset><pack>Roses</pack><type>-1</type><index>0</index></asset>"
         "<asset><pack>Roses</pack><type>2</type><index>3</index></asset></r>",
         {{"Roses", 2, 3}}},
        {"a document cut short", "<r><asset><pack>Roses</pack><type>1</type><index>7</index></asset><asset>", {}},
        {"not a document", "Roses,1,7", {}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hits read;
        for (const OnlineAssetSearch::Hit& hit : OnlineAssetSearch::ReadHits(QByteArray(c.answer)))
            read.emplace_back(hit.pack, hit.type, hit.index);
        EXPECT_EQ(read, c.hits);
    }
}

TEST_F(OnlinePackContent, TheOnlineSearchSendsItsWordsWhole)
{
    server.Serve(QStringLiteral("/ws/asset.sha"),
                 "<r><asset><pack>Roses</pack><type>1</type><index>7</index></asset></r>");
    OnlineAssetSearch search(access);
    // The optional separates "no answer yet" from an answer with no hits, which an empty vector
    // could not do.
    std::optional<std::vector<OnlineAssetSearch::Hit>> answered;
    // The words contain an ampersand, an equals sign and a hash. Sent unescaped, the first would
    // start a new parameter and the last would cut the query off.
    ASSERT_TRUE(search.Begin(QStringLiteral("Roses"), 1, QStringLiteral("red & rose=#1"),
                             [&answered](const std::vector<OnlineAssetSearch::Hit>& hits) { answered = hits; }));
    ASSERT_TRUE(test_support::WaitForStreaming([&answered] { return answered.has_value(); }));
    ASSERT_EQ(answered->size(), 1u);
    EXPECT_EQ(answered->front().pack, QStringLiteral("Roses"));
    // Everything behind the first question mark is taken as the query, and the tag is then decoded
    // fully so that it can be compared with the words as typed.
    const QUrlQuery sent(server.LastTarget().section(QLatin1Char('?'), 1));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("tag"), QUrl::FullyDecoded), QStringLiteral("red & rose=#1"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("pack")), QStringLiteral("Roses"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("type")), QStringLiteral("1"));

    // Off the web, or without words, nothing is asked.
    access.allowed = false;
    EXPECT_FALSE(search.Begin(QString(), 1000, QStringLiteral("lace"), {}));
    access.allowed = true;
    // Words made of blanks alone count as none. Permission is back on by now, so the refusal can
    // only come from the words.
    EXPECT_FALSE(search.Begin(QString(), 1000, QStringLiteral("  "), {}));
    EXPECT_EQ(server.RequestsOf(QStringLiteral("/ws/asset.sha")), 1);
}

} // namespace onlinepackcontent_test
