// The content the build writes into its installation folder, read back as the program reads it: every pack opens
// and holds enough of its kind, every item shows something, search by a tag finds items, pieces come out for a
// page (frames with their holes that take a photo, letters standing on the baseline), and a fresh user is given
// the installed stencil and sentiment collections.
#include "AssetPackSupport.h"

#include "assets/AssetFrame.h"
#include "assets/AssetLetter.h"
#include "assets/AssetPack.h"
#include "assets/AssetSearch.h"
#include "assets/ContentAssetTables.h"
#include "decor/sentiment/SentimentCollection.h"
#include "decor/sentiment/SentimentSet.h"
#include "decor/stencil/StencilCollection.h"
#include "decor/stencil/StencilSet.h"
#include "document/StrokeBrushManager_App.h"
#include "attributes/LookParts.h"
#include "objects/ClipFrameDo.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/gdi/MipMap.h"
#include "styles/GraphicStyle.h"
#include "support/ConfigurableTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Turns a path relative to the installation into a full one; the folder itself is a macro set by
// the build.
QString Installed(const QString& relative) { return QDir(QStringLiteral(MIVORA_INSTALL_FOLDER)).filePath(relative); }

// The name serves both as the file name and as the pack's id. Callers check the result for null
// before they lock the pack.
std::unique_ptr<AssetPack> OpenShippedPack(const char* name)
{
    const QString id = QString::fromUtf8(name);
    return OpenInstalledPack(Installed(QStringLiteral("Bravanes/%1.pack").arg(id)), id);
}

// Whether the picture has a pixel that is not fully transparent.
bool ShowsSomething(const OrvexGDI::CLtBitmap* picture)
{
    // A missing picture counts as blank, so callers can pass a preview without testing it first.
    if (!picture)
        return false;
    // One fixed format lets qAlpha read each pixel whatever the bitmap's depth. A picture without
    // an alpha channel comes out fully opaque, so it counts as showing something even when it is
    // all white.
    const QImage image = picture->ToImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// The usage record the search asks for, answering -1 for every pack and asset: nothing was ever
// used. It keeps the search results independent of any recent uses on the machine.
class NeverUsed : public AssetUsage {
public:
    std::int64_t GetLastUsedOfPack(const AssetPack&) const override { return -1; }
    std::int64_t GetLastUsed(const CAsset&) const override { return -1; }
};

// A pack, the one kind of asset looked at in it, and the fewest of that kind it may hold.
struct Shipped {
    const char* pack;
    AssetType type;
    unsigned minimum;
};
// The letters' minimum is 104: two alphabets of 26 capitals and 26 small letters. Digits are left
// out of this figure and are checked in the alphabet test.
const Shipped kShipped[] = {
    {"Papers and Patterns", AssetType::Background, 30}, {"Embellishments", AssetType::Scrap, 40},
    {"Photo Frames", AssetType::Frame, 15},             {"Materials", AssetType::Material, 10},
    {"Brushes", AssetType::Brush, 10},                  {"Stencils and Punches", AssetType::Stencil, 20},
    {"Alphabets", AssetType::Letter, 2 * 52},
};

} // namespace

TEST(ShippedContent, EveryPackOpensWithEnoughOfItsKindEachNamedAndShowingSomething)
{
    for (const Shipped& shipped : kShipped) {
        SCOPED_TRACE(shipped.pack);
        const std::unique_ptr<AssetPack> pack = OpenShippedPack(shipped.pack);
        ASSERT_NE(pack, nullptr);
        // Declared after the pack, so it is released before the pack is destroyed.
        const AssetPackLock lock(pack.get());
        const unsigned count = pack->GetAssetCount(shipped.type);
        EXPECT_GE(count, shipped.minimum);
        // A new set for each pack: names must differ within a pack but may occur again in another
        // one.
        std::set<QString> names;
        for (unsigned i = 0; i < count; ++i) {
            const CPtr<CAsset> asset = pack->GetAsset(shipped.type, i, false);
            ASSERT_NE(asset, nullptr);
            SCOPED_TRACE(asset->GetName().toStdString());
            EXPECT_FALSE(asset->GetName().isEmpty());
            EXPECT_FALSE(asset->GetTags().empty());
            // insert reports false in second when the name is already in the set, which is how a
            // repeat shows up.
            EXPECT_TRUE(names.insert(asset->GetName()).second) << "a name repeats";
            EXPECT_TRUE(ShowsSomething(asset->GetPreview().get())) << "the preview is blank";
        }
    }
}

TEST(ShippedContent, SearchByATagFindsItemsOfSeveralKinds)
{
    // Declared before the search that is given it, so it outlives the search.
    const NeverUsed never;
    const AssetSearch search(never);
    struct Case {
        const char* pack;
        AssetType type;
        const char* words;
        const char* found;   // the name of one item the words must find
    };
    // Words need not occur in the item's name: "polaroid" has to find Instant Photo Frame, which
    // only its tags can explain.
    const Case cases[] = {
        {"Embellishments", AssetType::Scrap, "balloon", "Heart Balloon"},
        {"Embellishments", AssetType::Scrap, "christmas", "Christmas Tree"},
        {"Papers and Patterns", AssetType::Background, "blue", "Pale Blue Paper"},
        {"Photo Frames", AssetType::Frame, "polaroid", "Instant Photo Frame"},
        {"Alphabets", AssetType::Letter, "outline", "Outline A"},
        {"Brushes", AssetType::Brush, "chalk", "Chalk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const std::unique_ptr<AssetPack> pack = OpenShippedPack(c.pack);
        ASSERT_NE(pack, nullptr);
        const AssetPackLock lock(pack.get());
        std::set<QString> found;
        const unsigned count = pack->GetAssetCount(c.type);
        for (unsigned i = 0; i < count; ++i) {
            const CPtr<CAsset> asset = pack->GetAsset(c.type, i, true);
            // Only the Tags flag is passed and any date is accepted, so neither names nor times of
            // use should decide the match.
            if (search.MatchAsset(*pack, *asset, QString::fromUtf8(c.words), kDateFilterAny, AssetSearchFlag::Tags))
                found.insert(asset->GetName());
        }
        EXPECT_TRUE(found.count(QString::fromUtf8(c.found)));
        // Finding the expected item is not enough, as a search that matches everything would do
        // that too; at least one asset has to be left out.
        EXPECT_LT(found.size(), count) << "the words find everything";
    }
}

// A frame placed on a page is a frame with a hole of its own, inside its artwork, that takes a photo.
TEST(ShippedContent, EachFrameComesOutWithAHoleInsideItsArtworkAndTakesAPhoto)
{
    const std::unique_ptr<AssetPack> pack = OpenShippedPack("Photo Frames");
    ASSERT_NE(pack, nullptr);
    const AssetPackLock lock(pack.get());
    for (unsigned i = 0; i < pack->GetFrameCount(); ++i) {
        const CPtr<CAsset> asset = pack->GetAsset(AssetType::Frame, i, false);
        auto* frameAsset = dynamic_cast<CAssetFrame*>(asset.get());
        ASSERT_NE(frameAsset, nullptr);
        SCOPED_TRACE(frameAsset->GetName().toStdString());
        // The checks work on the piece made for a page and not on the asset, which stays in the
        // pack.
        const CPtr<CBaseDo> placed = frameAsset->CloneFrame();
        auto* frame = dynamic_cast<CClipFrameDo*>(placed.get());
        ASSERT_NE(frame, nullptr);
        // The frame keeps its hole as the first object and its artwork as the second; the bounds
        // checks below depend on that order.
        const CPtr<CBaseDo> hole = frame->GetFirstObject();
        const CPtr<CBaseDo> artwork = frame->GetSecondObject();
        ASSERT_NE(hole, nullptr);
        ASSERT_NE(artwork, nullptr);
        const CRect holeBounds = hole->GetBounds();
        const CRect artBounds = artwork->GetBounds();
        // The hole must be wider and higher than a third of the artwork: for artwork 300 wide, at
        // least 101. This catches a hole that exists but is too small to be of use.
        EXPECT_GT(holeBounds.Width(), artBounds.Width() / 3);
        EXPECT_GT(holeBounds.Height(), artBounds.Height() / 3);
        // Edges may touch, so a hole exactly as large as its artwork still passes.
        EXPECT_TRUE(holeBounds.left >= artBounds.left && holeBounds.right <= artBounds.right
                    && holeBounds.top >= artBounds.top && holeBounds.bottom <= artBounds.bottom);
        O2DPolyCurve photoOutline;
        photoOutline.AddRect(holeBounds);
        // The temporary pointer from MakePtr lives until the end of this statement, so the shape
        // stays alive while the second pointer takes its own count.
        frame->AddChild(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(photoOutline).get()));
        EXPECT_EQ(frame->GetPictureCount(), 1);
    }
}

// Both alphabets have every letter and digit; letters with a descender reach below the baseline, the others
// stand on it.
TEST(ShippedContent, BothAlphabetsAreCompleteAndStandOnTheBaseline)
{
    const std::unique_ptr<AssetPack> pack = OpenShippedPack("Alphabets");
    ASSERT_NE(pack, nullptr);
    const AssetPackLock lock(pack.get());
    // Letters are grouped by category path, one path for each alphabet, and then by character. A
    // character that occurs twice in one alphabet overwrites the earlier one, so the map shows
    // what is there and not how often.
    std::map<QString, std::map<char16_t, CPtr<CAssetLetter>>> alphabets;
    for (unsigned i = 0; i < pack->GetLetterCount(); ++i) {
        const CPtr<CAsset> asset = pack->GetAsset(AssetType::Letter, i, false);
        // The cast gives a plain pointer; wrapping it takes a count of its own, so the letter
        // outlives asset at the end of the loop step.
        CPtr<CAssetLetter> letter(dynamic_cast<CAssetLetter*>(asset.get()));
        ASSERT_NE(letter, nullptr);
        alphabets[letter->GetCategoryPath()][letter->GetChar()] = letter;
    }
    ASSERT_EQ(alphabets.size(), 2u);
    const QString expected = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    for (auto& [name, letters] : alphabets) {
        SCOPED_TRACE(name.toStdString());
        for (const QChar character : expected)
            EXPECT_TRUE(letters.count(character.unicode())) << QString(character).toStdString();
        // Checked with an assertion because operator[] below would otherwise insert a null letter
        // for a missing character and then use it.
        ASSERT_TRUE(letters.count(u'g') && letters.count(u'a'));
        // The em is 108000 units, so g must reach more than 10800 below the baseline and a less
        // than 5400. A positive offset points down, and the gap between the two limits leaves room
        // for round letters that dip slightly.
        const double em = 1.5 * 72000;
        EXPECT_GT(letters[u'g']->GetYOffset().GetValue(), em * 0.1);
        EXPECT_LT(letters[u'a']->GetYOffset().GetValue(), em * 0.05);
    }
}

namespace {

// A user without stencils or sentiments of their own, on the build's installation.
class ShippedCollections : public FreshSettings {
protected:
    void SetUp() override
    {
        FreshSettings::SetUp();
        OCAppRegistry::Instance()->SetInstallFolder(QStringLiteral(MIVORA_INSTALL_FOLDER));
        // Both sets are single instances shared by the whole process. What an earlier test loaded
        // has to go, or Load would not start from this test's empty user folder.
        StencilSet::GetInstance().Unload();
        SentimentSet::Instance().Unload();
    }
    void TearDown() override
    {
        // The sets are emptied while the test's settings still exist, and only then does the base
        // class take those down.
        StencilSet::GetInstance().Unload();
        SentimentSet::Instance().Unload();
        FreshSettings::TearDown();
    }
    // The number of items of each collection of the set.
    template <class Collection> static std::map<QString, int> Counts(OCConfigurableSet& set)
    {
        std::map<QString, int> counts;
        set.Load(QStringLiteral("directories"));
        // A set that did not load gives an empty map, which the callers' checks on names and
        // totals then report.
        if (!set.GetRoot())
            return counts;
        for (const auto& child : set.GetRoot()->GetChildren()) {
            if (!child->IsCollection())
                continue;
            const CPtr<OCConfigurableCollection> collection = child->GetCollection();
            auto* typed = dynamic_cast<Collection*>(collection.get());
            // The value -1 marks a collection of the wrong type or one that fails to load, which
            // keeps it apart from one that loads with 0 items.
            counts[child->GetName()] = typed && typed->Load() ? typed->GetCount() : -1;
        }
        return counts;
    }
};

} // namespace

TEST_F(ShippedCollections, AFreshUserIsGivenTheInstalledStencilsPunchesAndSentiments)
{
    const std::map<QString, int> stencils = Counts<StencilCollection>(StencilSet::GetInstance());
    // Both names are asserted first because at() below throws when a name is missing.
    ASSERT_TRUE(stencils.count(QStringLiteral("Shapes")) && stencils.count(QStringLiteral("Punches")));
    EXPECT_GE(stencils.at(QStringLiteral("Shapes")), 10);
    EXPECT_GE(stencils.at(QStringLiteral("Punches")), 10);
    // The copies are the user's own, in the user's folder.
    EXPECT_TRUE(StencilSet::GetInstance().GetFolder().startsWith(OCAppUserFile::Instance()->GetUserFolder()));

    const std::map<QString, int> sentiments = Counts<SentimentCollection>(SentimentSet::Instance());
    // A collection that failed counts as -1 and must not lower the sum: counts of 8, -1 and 3 add
    // up to 11.
    int verses = 0;
    for (const auto& [name, count] : sentiments)
        verses += std::max(0, count);
    EXPECT_GE(verses, 10);
    EXPECT_EQ(sentiments.count(QStringLiteral("Birthdays")), 1u);
}

// The Brushes tab opens on the user's own brush folder: a fresh user finds the shipped brushes there, as files of
// their own that load as brushes.
TEST_F(ShippedCollections, AFreshUserFindsTheShippedBrushesInTheirOwnBrushFolder)
{
    StrokeBrushManager_App library;
    const QString user = GetUserBrushesFolder();
    // The folder must not exist yet; otherwise brushes left in it could pass for ones that Load
    // brought in.
    ASSERT_FALSE(QFileInfo::exists(user));
    library.Load(user);
    int brushes = 0;
    for (const OCCryptoID& id : library.GetSortedIDs()) {
        auto* brush = dynamic_cast<OrvexGDI::CStroke_Brush*>(library.Find(id));
        ASSERT_TRUE(brush);
        // The path has to lie in the user's folder: a brush used straight from the installation
        // would load too, but would not be the user's own.
        EXPECT_TRUE(brush->GetFileName().startsWith(user)) << brush->GetFileName().toStdString();
        EXPECT_FALSE(brush->GetLabel().isEmpty());
        ++brushes;
    }
    EXPECT_GE(brushes, 10);
}

// The Styles tab's presets: at least ten, filed under fills, lines, shadows and 3D, each changing on a shape what
// its category says; a 3D preset stands the shape up as a solid.
TEST(ShippedContent, TheStylePresetsCoverFillsLinesShadowsAnd3D)
{
    const QDir presets(Installed(QStringLiteral("GraphicStyles/Presets - Default")));
    // Maps the name of a preset's folder to the part of the look that its presets must set.
    const std::map<QString, LookPart> kinds = {{QStringLiteral("Fills"), LookPart::BrushFill},
                                               {QStringLiteral("Lines"), LookPart::LineStyle},
                                               {QStringLiteral("Shadows"), LookPart::LayerEffects},
                                               {QStringLiteral("3D"), LookPart::ThreeD}};
    std::map<QString, int> perCategory;
    int total = 0;
    QDirIterator files(presets.path(), {QStringLiteral("*.gstyle")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The category is the folder directly around the file: a file in Fills belongs to "Fills",
        // however deep that folder lies.
        const QString category = QFileInfo(path).dir().dirName();
        SCOPED_TRACE(path.toStdString());
        CGraphicStyle style;
        ASSERT_TRUE(style.LoadFromFile(path));
        EXPECT_FALSE(style.GetTags().isEmpty());
        ++total;
        ++perCategory[category];
        const auto kind = kinds.find(category);
        // A preset in some other folder still has to load and have tags, and it counts towards the
        // total, but nothing says what it should change.
        if (kind == kinds.end())
            continue;
        EXPECT_TRUE(style.GetLookParts().testFlag(kind->second));
        O2DPolyCurve outline;
        outline.AddRect(CRect(0, 0, 72000, 72000));
        CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(outline);
        // Each preset is applied to a new square, so no effect of an earlier preset can carry
        // over.
        style.ApplyTo(*shape);
        if (kind->second == LookPart::ThreeD) {
            const CDo3dBaseEffects* solid = shape->Get3dEffects();
            // Both are needed: the effects object must exist on the shape and also be switched on.
            EXPECT_TRUE(solid && solid->IsEnabled());
        }
    }
    EXPECT_GE(total, 10);
    // Runs over the known categories and not over the folders found, so a missing category reads
    // as 0 and fails.
    for (const auto& [category, part] : kinds)
        EXPECT_GE(perCategory[category], 2) << category.toStdString();
}

// Everything the installation ships beside the program stays small enough to download and install quickly.
TEST(ShippedContent, TheInstalledShareFolderStaysUnderFiftyMegabytes)
{
    qint64 bytes = 0;
    QDirIterator files(QStringLiteral(MIVORA_INSTALL_FOLDER), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // The iterator has to step forward before fileInfo describes a file.
        files.next();
        bytes += files.fileInfo().size();
    }
    // A missing or empty folder would add up to 0 and pass the upper limit, so that case is ruled
    // out first.
    EXPECT_GT(bytes, 0);
    // The limit is decimal, 50000000 bytes, and counts the installed files, not a compressed
    // download.
    EXPECT_LT(bytes, qint64(50) * 1000 * 1000);
}
