// The page-type folder read into categories: the index file alone, several files merged by category name,
// sub-categories over page types, path forms, bad values and paths that would leave the folder.
#include "document/PageTypeLoader.h"

#include "support/VerifyRecorder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Category = PageTypeLoader::PageTypeCategory;

// Puts the items inside the root element that the loader reads.
QString PageTypeXml(const QString& items)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PageTypes>%1</PageTypes>\n").arg(items);
}

// The attributes are inserted as written, so a case can add documentType or a preview path to the
// category. The three texts go into one arg call, which fills the places in a single pass and
// leaves any percent signs inside them alone.
QString CategoryXml(const QString& name, const QString& pageTypes, const QString& attributes = QString())
{
    return QStringLiteral("<_item name=\"%1\" %2><PageTypes>%3</PageTypes></_item>").arg(name, attributes, pageTypes);
}

QString PageTypeItem(const QString& name, const QString& path)
{
    return QStringLiteral("<_item name=\"%1\" relativePath=\"%2\"/>").arg(name, path);
}

// Writing to a name that exists replaces the file's content, which the reload test relies on. A
// failed ASSERT leaves only this helper, not the test that called it.
void WritePageTypeFile(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

QStringList NamesOf(const std::vector<Category>& categories)
{
    QStringList names;
    for (const Category& c : categories)
        names << c.name;
    return names;
}

QStringList PageTypeNamesOf(const Category& category)
{
    QStringList names;
    for (const auto& p : category.pageTypes)
        names << p.name;
    return names;
}

// One folder to load: the files by name and text, and a check that gets the loader, the answer of
// LoadFolder and the number of failed internal checks it caused.
struct PageTypeFolderCase {
    const char* name;
    std::vector<std::pair<QString, QString>> files;
    std::function<void(const PageTypeLoader&, quint8 loaded, int reported)> check;
};

// Built once at the first call and then shared. An ASSERT inside a check ends only that check, so
// the remaining cases still run.
const std::vector<PageTypeFolderCase>& PageTypeFolderCases()
{
    static const std::vector<PageTypeFolderCase> cases = {
        {"the index file is read alone, in file order, unsorted",
         {{"index.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("Zed", "z.mivo") + PageTypeItem("Abe", "a.mivo"))
                                    + CategoryXml("Albums", PageTypeItem("Page", "p.mivo")))},
          {"other.xml", PageTypeXml(CategoryXml("Calendars", PageTypeItem("Month", "m.mivo")))}},
         [](const PageTypeLoader& loader, quint8 loaded, int) {
             EXPECT_EQ(loaded, 1);
             // Calendars from other.xml must not appear. Zed before Abe and Cards before Albums
             // show that nothing was sorted.
             EXPECT_EQ(NamesOf(loader.GetCategories()), (QStringList{"Cards", "Albums"}));
             EXPECT_EQ(PageTypeNamesOf(loader.GetCategories()[0]), (QStringList{"Zed", "Abe"}));
         }},
        {"files merge by category: a later file's page types go in front, then sorted; new categories are added",
         {{"a.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("Beta", "b.mivo") + PageTypeItem("Delta", "d.mivo")))},
          {"b.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("Alpha", "a.mivo")))},
          {"c.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("Gamma", "g.mivo"))
                                + CategoryXml("Calendars", PageTypeItem("Month", "m.mivo")))}},
         [](const PageTypeLoader& loader, quint8 loaded, int) {
             EXPECT_EQ(loaded, 1);
             ASSERT_EQ(NamesOf(loader.GetCategories()), (QStringList{"Cards", "Calendars"}));
             // Beta and Delta come from the first file, Alpha and Gamma from the later two; all
             // four end up in one category, sorted by name.
             EXPECT_EQ(PageTypeNamesOf(loader.GetCategories()[0]), (QStringList{"Alpha", "Beta", "Delta", "Gamma"}));
         }},
        {"a category with sub-categories reads no page types of its own",
         {{"a.xml", PageTypeXml(QStringLiteral("<_item name=\"Cards\"><Categories>%1</Categories><PageTypes>%2</PageTypes></_item>")
                                    .arg(CategoryXml("Folded", PageTypeItem("A5", "a5.mivo")), PageTypeItem("Lost", "l.mivo")))}},
         [](const PageTypeLoader& loader, quint8, int) {
             ASSERT_EQ(loader.GetCategories().size(), 1u);
             const Category& cards = loader.GetCategories()[0];
             // Lost stands beside the sub-categories in the same element and is dropped.
             EXPECT_TRUE(cards.pageTypes.empty());
             ASSERT_EQ(cards.subCategories.size(), 1u);
             EXPECT_EQ(PageTypeNamesOf(cards.subCategories[0]), QStringList{"A5"});
             // The category has no page types itself, but the one inside its sub-category makes it
             // count as filled.
             EXPECT_FALSE(cards.IsEmpty());
         }},
        {"paths written with / are kept with \\ and found only in that form",
         {{"a.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("A5", "Cards/a5.mivo")))}},
         [](const PageTypeLoader& loader, quint8, int) {
             // The lookup compares with the stored form, so the caller has to use backslashes too.
             // GetTemplatePath turns them back into forward slashes for the file system. The
             // ASSERT guards the pointer that is dereferenced below.
             ASSERT_NE(loader.FindPageType(QStringLiteral("Cards\\a5.mivo")), nullptr);
             EXPECT_EQ(loader.FindPageType(QStringLiteral("Cards/a5.mivo")), nullptr);
             const auto* pageType = loader.FindPageType(QStringLiteral("Cards\\a5.mivo"));
             EXPECT_EQ(loader.GetTemplatePath(*pageType), loader.GetFolder() + QStringLiteral("/Cards/a5.mivo"));
         }},
        {"documentType 7 is reported and kept",
         {{"a.xml", PageTypeXml(CategoryXml("Odd", PageTypeItem("P", "p.mivo"), "documentType=\"7\""))}},
         [](const PageTypeLoader& loader, quint8, int reported) {
             ASSERT_EQ(loader.GetCategories().size(), 1u);
             // The odd number is reported once but not replaced, and it doesn't count as a
             // restricted type.
             EXPECT_EQ(loader.GetCategories()[0].documentType, 7);
             EXPECT_FALSE(PageTypeLoader::IsRestrictedType(7));
             EXPECT_EQ(reported, 1);
         }},
        {"paths that leave the folder count as empty",
         {{"a.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("Up", "../outside.mivo")
                                                         + PageTypeItem("Deep", "x/../../outside.mivo")
                                                         + PageTypeItem("Root", "/etc/passwd")
                                                         + PageTypeItem("Fine", "x/../inside.mivo")))}},
         [](const PageTypeLoader& loader, quint8, int) {
             // A path is judged by where it ends up, not by whether it contains dots:
             // x/../inside.mivo resolves to a file in the folder and is kept, while
             // x/../../outside.mivo climbs one level above it and gives an empty path, as the
             // absolute path does.
             const Category& cards = loader.GetCategories().at(0);
             for (const auto& pageType : cards.pageTypes) {
                 const QString path = loader.GetTemplatePath(pageType);
                 if (pageType.name == QLatin1String("Fine"))
                     EXPECT_EQ(path, loader.GetFolder() + QStringLiteral("/inside.mivo"));
                 else
                     EXPECT_TRUE(path.isEmpty()) << qPrintable(pageType.name) << " " << qPrintable(path);
             }
         }},
        {"an unreadable file is skipped and the others still load",
         {{"a.xml", QStringLiteral("<PageTypes><_item name=")},
          {"b.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("A5", "a5.mivo")))}},
         [](const PageTypeLoader& loader, quint8 loaded, int) {
             // One readable file is enough for the load to count as a success.
             EXPECT_EQ(loaded, 1);
             EXPECT_EQ(NamesOf(loader.GetCategories()), QStringList{"Cards"});
         }},
        {"an unreadable index file gives an empty chooser",
         {{"index.xml", QStringLiteral("<PageTypes><_item")},
          {"b.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("A5", "a5.mivo")))}},
         [](const PageTypeLoader& loader, quint8 loaded, int) {
             // The loader doesn't fall back to b.xml: once an index file is there, it alone
             // decides the result.
             EXPECT_EQ(loaded, 0);
             EXPECT_TRUE(loader.GetCategories().empty());
         }},
        {"a missing preview is reported once and leaves no picture",
         {{"a.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("A5", "a5.mivo"), "previewRelativePath=\"none.png\""))}},
         [](const PageTypeLoader& loader, quint8, int reported) {
             // The runner asks for pictures, so the missing file is noticed during the load; the
             // category itself is still listed.
             EXPECT_TRUE(loader.GetCategories().at(0).preview.isNull());
             EXPECT_EQ(reported, 1);
         }},
    };
    return cases;
}

TEST(PageTypeLoader, ReadsEachFolderFixtureAsItsCaseSays)
{
    for (const PageTypeFolderCase& c : PageTypeFolderCases()) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so no file of one case can be merged into the next.
        QTemporaryDir dir;
        for (const auto& [name, text] : c.files)
            WritePageTypeFile(dir, name, text);
        // Made after the files are written and before the load, so the count covers only what the
        // loader reports.
        VerifyRecorder recorder;
        // A loader that has loaded successfully doesn't read again, so each case needs a new one.
        PageTypeLoader loader;
        const quint8 loaded = loader.LoadFolder(dir.path(), true);
        c.check(loader, loaded, recorder.Count());
    }
}

TEST(PageTypeLoader, ASecondLoadAfterSuccessReadsNothingAndAFailedOneLeavesNothingBehind)
{
    QTemporaryDir dir;
    WritePageTypeFile(dir, "a.xml", QStringLiteral("<PageTypes><_item"));
    PageTypeLoader loader;
    EXPECT_EQ(loader.LoadFolder(dir.path(), false), 0);
    // A category that did not name itself lists, but fails the file: the next load starts afresh.
    WritePageTypeFile(dir, "a.xml", PageTypeXml(QStringLiteral("<_item><PageTypes>%1</PageTypes></_item>")
                                                     .arg(PageTypeItem("A5", "a5.mivo"))));
    {
        // The inner scope limits the recorder to this one load.
        VerifyRecorder recorder;
        EXPECT_EQ(loader.LoadFolder(dir.path(), false), 0);
    }
    // The nameless category stays listed although the load answered 0, so the list alone doesn't
    // tell whether loading worked.
    EXPECT_EQ(loader.GetCategories().size(), 1u);
    WritePageTypeFile(dir, "a.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("A5", "a5.mivo"))));
    EXPECT_EQ(loader.LoadFolder(dir.path(), false), 1);
    // Exactly one name: the category left by the failed load was cleared before this one read the
    // folder.
    EXPECT_EQ(NamesOf(loader.GetCategories()), QStringList{"Cards"});
    WritePageTypeFile(dir, "b.xml", PageTypeXml(CategoryXml("Albums", PageTypeItem("P", "p.mivo"))));
    // Answers 1 again without looking at the folder, so Albums from the new file doesn't appear.
    EXPECT_EQ(loader.LoadFolder(dir.path(), false), 1);
    EXPECT_EQ(NamesOf(loader.GetCategories()), QStringList{"Cards"});
}

// The shared loader is first read by a caller that needs no pictures; a later one that shows them gets them.
TEST(PageTypeLoader, ALoadWithoutPicturesReadsThemWhenALaterLoadWantsThem)
{
    QTemporaryDir dir;
    WritePageTypeFile(dir, "a.xml", PageTypeXml(CategoryXml("Cards", PageTypeItem("A5", "a5.mivo"),
                                                            "previewRelativePath=\"cards.png\"")));
    // The picture is in place before the first load, so the empty preview after it comes from the
    // flag and not from a missing file.
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("cards.png"))));
    PageTypeLoader loader;
    EXPECT_EQ(loader.LoadFolder(dir.path(), false), 1);
    EXPECT_TRUE(loader.GetCategories().at(0).preview.isNull());
    EXPECT_EQ(loader.LoadFolder(dir.path(), true), 1);
    EXPECT_EQ(loader.GetCategories().at(0).preview.size(), QSize(4, 3));
}

TEST(PageTypeLoader, ContentAndEmptinessLookAtEveryDepth)
{
    Category empty;
    EXPECT_TRUE(empty.IsEmpty());
    // With no page types at all the answer is false, not true for want of a counterexample.
    EXPECT_FALSE(empty.AllPageTypesHaveContent());
    Category withContent;
    withContent.subCategories.emplace_back();
    // The second flag is the one that differs between P and Q and decides about the content.
    withContent.subCategories[0].pageTypes.push_back({false, true, {}, "P", "p.mivo"});
    EXPECT_FALSE(withContent.IsEmpty());
    EXPECT_TRUE(withContent.AllPageTypesHaveContent());
    // Q lies in the category itself and P in its sub-category; one page type without content at
    // either depth makes the whole answer false.
    withContent.pageTypes.push_back({false, false, {}, "Q", "q.mivo"});
    EXPECT_FALSE(withContent.AllPageTypesHaveContent());
}

} // namespace
