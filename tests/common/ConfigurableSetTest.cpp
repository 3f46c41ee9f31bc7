/*
 * Runs a small word list collection and its set against real files, in a temporary installation
 * and in the application's user folder. WordSet makes the collections, the set builds a tree of
 * nodes from the folders, and the tests reach the words of a node through wordsOf. SetUp writes
 * one installed collection and then empties the user folder, so every test starts as on a first
 * run. A set has to be loaded before its tree is used.
 */
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCConfigurableCollection.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCConfigurableSet.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A collection of words, one item each; an item without a word is left out and counted.
class WordCollection : public OCConfigurableCollection {
public:
    QStringList words;
    // Adds an item without a "Word" value on saving, which gives a file with an unreadable item
    // that is otherwise well formed.
    bool writesBlankItem = false;

    QString GetRuntimeClassName() const override { return QStringLiteral("WordCollection"); }
    bool GetProperties(IClassProperty* node) override
    {
        IClassProperty* list = node->PutChild("Words");
        for (const QString& word : words)
            list->PutChild(IClassProperty::ITEM_TAG)->PutValue("Word", CVariant(word));
        if (writesBlankItem)
            list->PutChild(IClassProperty::ITEM_TAG)->PutValue("Other", CVariant(1));
        return true;
    }
    bool SetProperties(IClassProperty* node) override
    {
        // A missing list is no error: there are then no items, and the collection reads as empty.
        const IClassProperty* list = node->GetChild("Words");
        std::vector<IClassProperty*> items;
        if (list)
            list->GetItems(IClassProperty::ITEM_TAG, items);
        for (IClassProperty* item : items) {
            CVariant value;
            if (item->GetValue("Word", value))
                words.push_back(value.ToString());
            else
                CountSkipped();
        }
        return true;
    }

protected:
    // SetProperties just appends, so the old words have to go before a load, or loading twice
    // would double them.
    void Clear() override { words.clear(); }
};

class WordSet : public OCConfigurableSet {
public:
    // To be set before Load. When false, installed collections are used where they are and not
    // copied to the user folder.
    bool copies = true;
    CPtr<OCConfigurableCollection> CreateCollection() const override { return Kernel::MakePtr<WordCollection>(); }
    QString GetFolderName() const override { return QStringLiteral("Words"); }
    bool ShouldCopyToAppData() const override { return copies; }
};

// Null for a null node and for a collection of another class.
WordCollection* wordsOf(OCConfigurableCollectionNode* node)
{
    return node ? dynamic_cast<WordCollection*>(node->GetCollection().get()) : nullptr;
}

QStringList configurableChildNames(const OCConfigurableCollectionNode* node)
{
    QStringList names;
    for (const auto& child : node->GetChildren())
        names << child->GetName();
    return names;
}

// Fresh settings and user data, and an installation with one installed collection, for every test.
class ConfigurableSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so it counts on across the fixture objects: each test gets its own name, and
        // settings stored by one are not found by the next.
        static int run = 0;
        WriteAll(m_install.path() + QStringLiteral("/install.ini"), "[directories]\nWords=Words\n");
        OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("WordSets%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
        // The counter starts anew with each run of the program, so files of an earlier run may lie
        // under the same name.
        QDir(OCAppUserFile::Instance()->GetUserFolder()).removeRecursively();
        WordSet installer;
        // A name that install.ini has no section for; the tests load with "directories", which it
        // has.
        installer.Load(QStringLiteral("elsewhere"));
        OCConfigurableCollectionNode* made = nullptr;
        bool exists = false;
        made = installer.AddCollection(nullptr, QStringLiteral("Installed"), exists);
        ASSERT_NE(made, nullptr);
        wordsOf(made)->words = {QStringLiteral("given")};
        // The installed file is made by saving a real collection, so it has the format that Load
        // expects.
        ASSERT_TRUE(made->GetCollection()->Save());
        // QFile::copy does not create folders, so the target folder must be there first.
        QDir().mkpath(m_install.path() + QStringLiteral("/Words"));
        ASSERT_TRUE(QFile::copy(made->GetPath(), m_install.path() + QStringLiteral("/Words/Installed.ocol")));
        // Comes after the copy, as it removes the source too. If the file stayed, the first load
        // of a test would already find user data.
        QDir(OCAppUserFile::Instance()->GetUserFolder()).removeRecursively();
    }

    QTemporaryDir m_install;
};

} // namespace

TEST_F(ConfigurableSets, NamesThatWouldLeaveTheirFolderOrHideAreRefused)
{
    struct Case { const char* name; bool valid; };
    const Case kCases[] = {
        {"Birthday", true},    {"Get well soon", true}, {"a.b", true},   {"", false},      {"   ", false},
        {"..", false},         {"../up", false},        {"a/b", false},  {"a\\b", false},  {".hidden", false},
        {"x..y", false},       {"tab\there", false},    {"bell\a", false}, {"new\nline", false},
        {"a:b", false},        {"a*b", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OCConfigurableSet::IsValidName(QString::fromUtf8(c.name)), c.valid);
    }
    // Each character is allowed here; the length of 121 is what is refused.
    EXPECT_FALSE(OCConfigurableSet::IsValidName(QString(121, QLatin1Char('a'))));

    WordSet set;
    ASSERT_TRUE(set.Load(QStringLiteral("directories")));
    // Starts as true so that the check below shows a refused name sets it to false: invalid is not
    // the same as taken.
    bool exists = true;
    EXPECT_EQ(set.AddCollection(nullptr, QStringLiteral("../outside"), exists), nullptr);
    EXPECT_FALSE(exists);
    EXPECT_EQ(set.AddCategory(nullptr, QStringLiteral("a/b"), exists), nullptr);
    EXPECT_FALSE(QFileInfo::exists(set.GetFolder() + QStringLiteral("/../outside.ocol")));
}

TEST_F(ConfigurableSets, FirstLoadCopiesTheInstallationOnceAndTheTreeReadsBack)
{
    WordSet set;
    ASSERT_TRUE(set.Load(QStringLiteral("directories")));
    ASSERT_NE(set.FindCollection(QStringLiteral("Installed")), nullptr);
    bool exists = false;
    // A null parent puts the category directly under the root.
    OCConfigurableCollectionNode* cards = set.AddCategory(nullptr, QStringLiteral("Cards"), exists);
    ASSERT_NE(cards, nullptr);
    OCConfigurableCollectionNode* verses = set.AddCollection(cards, QStringLiteral("Verses"), exists);
    ASSERT_NE(verses, nullptr);
    EXPECT_TRUE(QFileInfo(set.GetFolder() + QStringLiteral("/Cards/Verses.ocol")).isFile());
    EXPECT_EQ(set.AddCollection(cards, QStringLiteral("verses"), exists), nullptr);
    EXPECT_TRUE(exists) << "names differ by case only on some file systems";

    // The user removes the installed collection: the next run does not bring it back.
    ASSERT_TRUE(set.DeleteNode(set.FindCollection(QStringLiteral("Installed"))));
    // A second set stands for the next run: it reads the same folder and settings, but shares no
    // nodes with the first.
    WordSet again;
    ASSERT_TRUE(again.Load(QStringLiteral("directories")));
    EXPECT_EQ(configurableChildNames(again.GetRoot()), QStringList{QStringLiteral("Cards")});
    EXPECT_EQ(configurableChildNames(again.GetRoot()->FindChild(QStringLiteral("Cards"))), QStringList{QStringLiteral("Verses")});
}

TEST_F(ConfigurableSets, RenameMovesTheFilesAndDeleteRemovesThem)
{
    WordSet set;
    ASSERT_TRUE(set.Load(QStringLiteral("directories")));
    bool exists = false;
    OCConfigurableCollectionNode* cards = set.AddCategory(nullptr, QStringLiteral("Cards"), exists);
    OCConfigurableCollectionNode* verses = set.AddCollection(cards, QStringLiteral("Verses"), exists);
    wordsOf(verses)->words = {QStringLiteral("roses")};
    ASSERT_TRUE(verses->GetCollection()->Save());

    // Refused because the name is taken, which sets exists; the ".." below is refused as a name.
    EXPECT_FALSE(set.RenameNode(cards, QStringLiteral("Installed"), exists));
    EXPECT_TRUE(exists);
    EXPECT_FALSE(set.RenameNode(cards, QStringLiteral(".."), exists));
    ASSERT_TRUE(set.RenameNode(cards, QStringLiteral("Greetings"), exists));
    // The node of the collection is still the same object after its folder was renamed, and its
    // path follows.
    EXPECT_EQ(verses->GetPath(), set.GetFolder() + QStringLiteral("/Greetings/Verses.ocol"));
    WordCollection* moved = wordsOf(verses);
    // Read again from the new path, so the word comes from the moved file and not from memory.
    ASSERT_TRUE(moved->Load());
    EXPECT_EQ(moved->words, QStringList{QStringLiteral("roses")});

    OCConfigurableCollectionNode* greetings = set.GetRoot()->FindChild(QStringLiteral("Greetings"));
    ASSERT_TRUE(set.DeleteNode(greetings));
    EXPECT_FALSE(QFileInfo::exists(set.GetFolder() + QStringLiteral("/Greetings")));
    EXPECT_EQ(set.GetRoot()->FindChild(QStringLiteral("Greetings")), nullptr);
    // The root is refused because its folder holds everything else in the set.
    EXPECT_FALSE(set.DeleteNode(set.GetRoot())) << "the set's own folder stays";
}

TEST_F(ConfigurableSets, WithoutCopiesInstalledCollectionsAreFixedAndReadOnly)
{
    WordSet set;
    set.copies = false;
    ASSERT_TRUE(set.Load(QStringLiteral("directories")));
    OCConfigurableCollectionNode* installed = set.FindCollection(QStringLiteral("Installed"));
    ASSERT_NE(installed, nullptr);
    EXPECT_TRUE(installed->IsFixed());
    // No copy was made, so the node found above belongs to the file in the installation.
    EXPECT_FALSE(QFileInfo::exists(set.GetFolder() + QStringLiteral("/Installed.ocol")));
    ASSERT_TRUE(wordsOf(installed)->Load());
    EXPECT_EQ(wordsOf(installed)->words, QStringList{QStringLiteral("given")});
    EXPECT_FALSE(installed->GetCollection()->Save());
    bool exists = false;
    EXPECT_FALSE(set.DeleteNode(installed));
    EXPECT_FALSE(set.RenameNode(installed, QStringLiteral("Mine"), exists));
    // Saving, deleting and renaming were all refused, and the installed file must still be in its
    // place.
    EXPECT_TRUE(QFileInfo(m_install.path() + QStringLiteral("/Words/Installed.ocol")).isFile());
}

TEST_F(ConfigurableSets, DamagedFilesLoadEmptyAndUnreadableItemsAreCounted)
{
    WordSet set;
    ASSERT_TRUE(set.Load(QStringLiteral("directories")));
    OCConfigurableCollectionNode* installed = set.FindCollection(QStringLiteral("Installed"));
    // Read before the Save below writes over the file.
    const QByteArray good = ReadAll(installed->GetPath());
    ASSERT_FALSE(good.isEmpty());

    QByteArray notXml;
    {
        // A complete archive whose document breaks off inside a tag: it gets past the unpacking
        // and fails at the XML, unlike the truncated and the plain text rows.
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.NewArchive(&notXml));
        archive.AddFile(QStringLiteral("document.xml"), QByteArray("<document _class=\"WordCollection\"><Wo"), true);
        ASSERT_TRUE(archive.CloseArchive(false));
    }
    WordCollection* collection = wordsOf(installed);
    collection->words = {QStringLiteral("kept")};
    collection->writesBlankItem = true;
    ASSERT_TRUE(collection->Save());
    // Switched off again once the file is written; its bytes hold the word "kept" and one item
    // without a word, hence one word and one skipped.
    collection->writesBlankItem = false;
    const QByteArray withBlank = ReadAll(installed->GetPath());
    struct Case { const char* what; QByteArray bytes; bool loads; QStringList kept; int skipped; };
    const Case kCases[] = {
        {"whole", good, true, {QStringLiteral("given")}, 0},
        {"truncated", good.left(good.size() / 2), false, {}, 0},
        {"not an archive", QByteArray("plain text"), false, {}, 0},
        {"not XML", notXml, false, {}, 0},
        {"an item without a word", withBlank, true, {QStringLiteral("kept")}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        WriteAll(installed->GetPath(), c.bytes);
        // Stale words must be gone even when the load fails, so a damaged file leaves an empty
        // collection and not the former content.
        collection->words = {QStringLiteral("stale")};
        EXPECT_EQ(collection->Load(), c.loads);
        EXPECT_EQ(collection->words, c.kept);
        EXPECT_EQ(collection->GetSkippedCount(), c.skipped);
    }
}
