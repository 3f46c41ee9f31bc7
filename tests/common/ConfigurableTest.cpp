/*
 * Saves small option objects through the configuration classes, in the user settings or in a file
 * of their own, and loads them into fresh objects to compare. One template supplies the values,
 * their defaults and the property exchange, while the classes derived from it choose the storage
 * and the names. Where a test needs content that cannot be read, it plants the bytes directly and
 * then checks both the object and what is left in the store. A load that returns false still
 * leaves the defaults in the object; they are also written out when nothing was stored and saving
 * is allowed.
 */
#include "platform/common/Configurable.h"

#include "support/ConfigurableTestSupport.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace {

// An option object with two values; it counts its clears and knows its defaults.
template <class Base>
class Options : public Base {
public:
    using Base::Base;
    qint32 width = 10;
    QString label = QStringLiteral("default");
    int clears = 0;

    QString GetRuntimeClassName() const override { return QStringLiteral("TestOptions"); }
    QString GetObjectRuntimeClass() const override { return GetRuntimeClassName(); }
    // Has to give the same values as the member initialisers. The tests set width to 5 before a
    // failing load, so finding 10 afterwards proves that the defaults were put back and not just
    // left alone.
    void ResetToDefaults() override
    {
        width = 10;
        label = QStringLiteral("default");
    }
    void ClearBeforeLoad() override
    {
        // The count lets a test see that one load clears the object once. The cleared values, 0
        // and an empty label, differ from the defaults, so a value that was not read cannot pass
        // for a default.
        ++clears;
        width = 0;
        label.clear();
    }
    bool GetProperties(IClassProperty* node) override
    {
        if (!node)
            return false;
        node->PutValue("Width", CVariant(width));
        node->PutValue("Label", CVariant(label));
        return true;
    }
    bool SetProperties(IClassProperty* node) override
    {
        CVariant value;
        // Width is required: without one that converts, the call fails before the label is
        // touched. Label is optional, and when it is absent the current text stays, which after a
        // clear is the empty string.
        if (!node || !node->GetValue("Width", value) || !value.ToInt32(width))
            return false;
        if (node->GetValue("Label", value))
            label = value.ToString();
        return true;
    }
};

class RegistryOptions : public Options<CConfigurableFromRegistry> {
public:
    QString GetDefaultKey() const override { return QStringLiteral("Test Options"); }
    QString GetValueName() const override { return QStringLiteral("Options"); }
};

class FileOptions : public Options<CConfigurableFromFile> {
public:
    // The bare name ends up as "/Settings/Test Table" under the user folder, the path that
    // filePath() spells out; the two have to change together.
    FileOptions() : Options(OCFileName(QStringLiteral("Test Table"))) {}
    QString GetValueName() const override { return QStringLiteral("SettingsDir"); }
    bool CanSave() const override { return canSave; }
    bool canSave = true;
};

// Another class stored under the same name: foreign data.
class OtherOptions : public RegistryOptions {
public:
    // The key and value name are inherited, so a save lands in the same slot as RegistryOptions.
    // GetObjectRuntimeClass() calls this override, so both names differ from what RegistryOptions
    // expects.
    QString GetRuntimeClassName() const override { return QStringLiteral("OtherOptions"); }
};

class ConfigurableStore : public FreshSettings {
protected:
    static QString filePath() { return OCAppUserFile::Instance()->GetUserFolder() + QStringLiteral("/Settings/Test Table"); }
    static QByteArray validArchive()
    {
        RegistryOptions options;
        options.width = 42;
        QByteArray bytes;
        OCCompressionArchive archive;
        // EXPECT and not ASSERT, because the fatal macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_TRUE(archive.NewArchive(&bytes));
        CConfigurableSerializableProxy proxy(&options);
        EXPECT_TRUE(WriteConfigurableArchive(&archive, &proxy));
        return bytes;
    }
};

} // namespace

TEST_F(ConfigurableStore, RegistryOptionsReadBackWhatWasSaved)
{
    RegistryOptions saved;
    saved.width = 77;
    saved.label = QStringLiteral("Étiquette");
    ASSERT_TRUE(saved.SaveDefaultConfiguration());
    EXPECT_TRUE(OCCompressionArchive::IsArchiveData(StoredBytes("Test Options", "Options")));

    RegistryOptions loaded;
    EXPECT_TRUE(loaded.LoadDefaultConfiguration());
    EXPECT_EQ(loaded.clears, 1);
    EXPECT_EQ(loaded.width, 77);
    EXPECT_EQ(loaded.label, QStringLiteral("Étiquette"));
}

TEST_F(ConfigurableStore, FirstStartWritesTheDefaults)
{
    RegistryOptions options;
    options.width = 5;
    // False means that nothing was read, not that nothing was done: the defaults are stored during
    // this call, which is why the second object loads with true.
    EXPECT_FALSE(options.LoadDefaultConfiguration());
    EXPECT_EQ(options.width, 10);
    ASSERT_FALSE(StoredBytes("Test Options", "Options").isEmpty());

    RegistryOptions again;
    EXPECT_TRUE(again.LoadDefaultConfiguration());
    EXPECT_EQ(again.width, 10);
}

TEST_F(ConfigurableStore, StoredValuesThatCannotBeReadAreKept)
{
    const QByteArray archive = validArchive();
    OtherOptions other;
    ASSERT_TRUE(other.SaveDefaultConfiguration());
    // Taken before the loop, which overwrites the same slot with the content of each case.
    const QByteArray foreign = StoredBytes("Test Options", "Options");
    struct Case { const char* what; QByteArray stored; };
    // The old stream needs its explicit length of 10 (4 bytes plus the 6 of "legacy"), since it
    // holds zero bytes at which the constructor would otherwise stop.
    const Case kCases[] = {
        {"an old stream", QByteArray("\x01\x00\x00\x00legacy", 10)},
        {"a cut archive", archive.left(archive.size() / 2)},
        {"another class", foreign},
        {"an archive without the object", QByteArray("PK\x05\x06" + QByteArray(18, '\0'))},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(User().Set("Test Options", "Options", c.stored));
        RegistryOptions options;
        options.width = 5;
        EXPECT_FALSE(options.LoadDefaultConfiguration());
        EXPECT_EQ(options.width, 10) << "the defaults hold in memory";
        // Unlike an empty slot, one with unreadable content does not get the defaults written over
        // it, so data from another class or program version survives a mere load.
        EXPECT_EQ(StoredBytes("Test Options", "Options"), c.stored) << "and the stored value stays";
    }
}

TEST_F(ConfigurableStore, ASaveReplacesAValueThatCouldNotBeRead)
{
    ASSERT_TRUE(User().Set("Test Options", "Options", QByteArray("damaged")));
    RegistryOptions options;
    // The failed load must not block the object: an explicit save afterwards is a decision to
    // replace the damaged value.
    ASSERT_FALSE(options.LoadDefaultConfiguration());
    options.width = 31;
    EXPECT_TRUE(options.SaveDefaultConfiguration());
    RegistryOptions loaded;
    EXPECT_TRUE(loaded.LoadDefaultConfiguration());
    EXPECT_EQ(loaded.width, 31);
}

TEST_F(ConfigurableStore, FileOptionsReadBackWhatWasSaved)
{
    FileOptions saved;
    EXPECT_EQ(saved.GetDefaultKey(), QStringLiteral("Directories"));
    saved.width = 64;
    ASSERT_TRUE(saved.SaveDefaultConfiguration());
    EXPECT_EQ(saved.GetConfigurationFileName("Directories").Get(), filePath());
    EXPECT_TRUE(OCCompressionArchive::IsArchiveFile(filePath()));

    FileOptions loaded;
    EXPECT_TRUE(loaded.LoadDefaultConfiguration());
    EXPECT_EQ(loaded.clears, 1);
    EXPECT_EQ(loaded.width, 64);
}

TEST_F(ConfigurableStore, AMissingOrEmptyFileIsWrittenWithTheDefaults)
{
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty file" : "no file");
        // The first pass leaves a file with the defaults behind, so it has to go before the second
        // pass puts an empty one in its place.
        QFile::remove(filePath());
        if (empty)
            WriteFile(filePath(), QByteArray());
        FileOptions options;
        options.width = 5;
        EXPECT_FALSE(options.LoadDefaultConfiguration());
        EXPECT_EQ(options.width, 10);
        FileOptions again;
        EXPECT_TRUE(again.LoadDefaultConfiguration()) << "the defaults were written";
        EXPECT_EQ(again.width, 10);
    }
}

TEST_F(ConfigurableStore, ADamagedFileIsLeftAsItIs)
{
    const QByteArray archive = validArchive();
    // The second case loses just its last 10 bytes and still begins like a good archive, so
    // looking at the opening bytes alone would not reveal the damage.
    for (const QByteArray& damaged : {QByteArray("not an archive"), archive.left(archive.size() - 10)}) {
        WriteFile(filePath(), damaged);
        FileOptions options;
        EXPECT_FALSE(options.LoadDefaultConfiguration());
        EXPECT_EQ(options.width, 10);
        EXPECT_EQ(FileBytes(filePath()), damaged);
    }
}

TEST_F(ConfigurableStore, AFileThatMayNotBeSavedIsNeverWritten)
{
    FileOptions options;
    options.canSave = false;
    EXPECT_FALSE(options.LoadDefaultConfiguration());
    EXPECT_FALSE(QFile::exists(filePath())) << "not even the defaults on first start";
    options.width = 3;
    EXPECT_FALSE(options.SaveDefaultConfiguration());
    EXPECT_FALSE(QFile::exists(filePath()));
}

TEST_F(ConfigurableStore, AFileNameThatIsNoBareNameIsRefused)
{
    FileOptions options;
    options.SetFileName(OCFileName(QStringLiteral("../../escaped")));
    EXPECT_TRUE(options.GetConfigurationFileName("Directories").Get().isEmpty());
    EXPECT_FALSE(options.SaveDefaultConfiguration());
    // From the Settings folder, "../../escaped" would climb to the parent of the user folder, so
    // that is where a stray file would show up.
    EXPECT_FALSE(QFile::exists(OCAppUserFile::Instance()->GetUserFolder() + QStringLiteral("/../escaped")));
}

TEST_F(ConfigurableStore, ArchivesWithATagAndWithoutAnObject)
{
    RegistryOptions options;
    options.width = 9;
    CConfigurableSerializableProxy proxy(&options);
    QByteArray bytes;
    {
        // The inner block ends the writing archive before the bytes are opened again for reading.
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.NewArchive(&bytes));
        ASSERT_TRUE(WriteConfigurableArchive(&archive, &proxy, QStringLiteral("Inner")));
    }
    RegistryOptions loaded;
    CConfigurableSerializableProxy loadedProxy(&loaded);
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(bytes));
    EXPECT_TRUE(ReadConfigurableArchive(&archive, &loadedProxy, QStringLiteral("Inner")));
    EXPECT_EQ(loaded.width, 9);
    // The tag has to match the one used for writing: the object is there under "Inner", yet asking
    // for another tag fails.
    EXPECT_FALSE(ReadConfigurableArchive(&archive, &loadedProxy, QStringLiteral("Elsewhere")));
    EXPECT_FALSE(ReadConfigurableArchive(&archive, nullptr, QStringLiteral("Inner")))
        << "the stored class is the options' own, not a proxy";
}
