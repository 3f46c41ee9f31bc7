/*
 * Tests OCCompressionArchive, which reads and writes ZIP archives, on files and in memory. In the
 * round trips, entries are added to a new archive, CloseArchive writes them, and a second open
 * compares names, sizes and bytes. Input that the class would not write itself is built by hand,
 * with ZipBomb or with libzip directly. Two rules run through the tests: the target receives its
 * content at CloseArchive, not before, and the first error stays until it is reset and makes a
 * close fail, so a writer that goes on after an expected failure calls ResetError first.
 */
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/ZipBomb.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// The seed fixes the bytes, so a failure can be repeated. Random bytes hardly compress, so an
// entry made of them stays about as large as size says.
QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

struct Item {
    QString name;
    QByteArray data;
    // Handed to AddFile; false stores the bytes as they are.
    bool compress;
};

// Entries as a project holds them: forks, a stored picture, an empty entry, a name written with "\".
const QList<Item>& ProjectItems()
{
    // Static, so the random pictures are made once and the returned reference stays valid for the
    // callers.
    static const QList<Item> items = {
        {QStringLiteral("summary.xml"), QByteArray("<summary/>").repeated(50), true},
        {QStringLiteral("document.xml"), QByteArray("<document/>"), true},
        {QStringLiteral("Spreads/1.xml"), QByteArray("<spread id=\"1\"/>"), true},
        {QStringLiteral("Spreads\\1\\Layer1.png"), RandomBytes(3000, 7), false},
        {QStringLiteral("empty.bin"), QByteArray(), true},
        {QStringLiteral("preview.png"), RandomBytes(500, 9), false},
    };
    return items;
}

// The spelling in which an archive reports a name: Spreads\1\Layer1.png comes back as
// Spreads/1/Layer1.png. The parameter is a copy because replace changes the string in place.
QString Slashed(QString name)
{
    return name.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// A failed ASSERT leaves this helper alone, not the test that called it.
void AddItems(OCCompressionArchive& archive, const QList<Item>& items)
{
    for (const Item& item : items)
        ASSERT_TRUE(archive.AddFile(item.name, item.data, item.compress)) << item.name.toStdString();
}

// Expects exactly these entries, in the order in which they were added, since entry i is compared
// with item i.
void ExpectItems(OCCompressionArchive& archive, const QList<Item>& items)
{
    ASSERT_EQ(archive.GetFileCount(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].name.toStdString());
        QString name;
        // Starts at -1 so that a size left unset cannot pass for the 0 of the empty entry.
        qint64 size = -1;
        ASSERT_TRUE(archive.FindFile(i, &name, &size));
        EXPECT_EQ(name, Slashed(items[i].name));
        EXPECT_EQ(size, items[i].data.size());
        // Looks the entry up by the name as it was added, so a name with backslashes must be found
        // although it is listed with slashes.
        EXPECT_TRUE(archive.FileExists(items[i].name));
        // Extract has to replace what the array held; for the empty entry nothing may remain of
        // the junk.
        QByteArray bytes("junk");
        ASSERT_TRUE(archive.Extract(bytes, items[i].name));
        EXPECT_EQ(bytes, items[i].data);
    }
    EXPECT_EQ(archive.GetError(), S_OK);
}

// A ZIP written by hand, for entries whose recorded sizes lie: each entry claims the given size and
// carries a few bytes of deflate data.
QByteArray HandMadeZip(const QList<QPair<QByteArray, quint32>>& entries)
{
    QByteArray out;
    // The directory records are gathered apart, because a ZIP keeps them behind all entries and
    // each must give the offset of its entry in out.
    QByteArray central;
    // ZIP numbers are little-endian: 20 is written as the bytes 14 00, and 1 GiB, 0x40000000, as
    // 00 00 00 40.
    const auto le16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto le32 = [&](QByteArray& b, quint32 v) { le16(b, quint16(v & 0xFFFF)); le16(b, quint16(v >> 16)); };
    // The length is given because the data holds a zero byte, at which a C string would end.
    const QByteArray data("\x03\x00", 2);   // an empty deflate stream
    for (const auto& [name, claimed] : entries) {
        const quint32 offset = quint32(out.size());
        out.append("PK\x03\x04", 4);
        le16(out, 20); le16(out, 0); le16(out, 8); le16(out, 0); le16(out, 0x21);
        // A checksum of 0 is correct for empty data and the packed size of 2 is true as well, so
        // the claimed size is the one value that can be false.
        le32(out, 0); le32(out, quint32(data.size())); le32(out, claimed);
        le16(out, quint16(name.size())); le16(out, 0);
        out.append(name).append(data);
        central.append("PK\x01\x02", 4);
        le16(central, 20); le16(central, 20); le16(central, 0); le16(central, 8); le16(central, 0); le16(central, 0x21);
        // The directory repeats the claimed size, so the two headers agree and comparing them does
        // not show the lie.
        le32(central, 0); le32(central, quint32(data.size())); le32(central, claimed);
        le16(central, quint16(name.size())); le16(central, 0); le16(central, 0); le16(central, 0); le16(central, 0);
        le32(central, 0); le32(central, offset);
        central.append(name);
    }
    // Taken before the directory is appended, while the end of out is still the place where the
    // directory starts.
    const quint32 centralOffset = quint32(out.size());
    out.append(central);
    out.append("PK\x05\x06", 4);
    // The entry count is a 16-bit field, so this helper is good for fewer than 65536 entries; the
    // tests pass at most five.
    le16(out, 0); le16(out, 0); le16(out, quint16(entries.size())); le16(out, quint16(entries.size()));
    le32(out, quint32(central.size())); le32(out, centralOffset); le16(out, 0);
    return out;
}

class ArchiveTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    // Hidden files are listed as well, so a temporary file with a leading dot would be noticed.
    QStringList FilesInDir() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Uses EXPECT, since ASSERT works only in functions that return nothing. The bytes are in mem
    // only once CloseArchive has run.
    QByteArray GoodZip()
    {
        QByteArray mem;
        OCCompressionArchive archive;
        EXPECT_TRUE(archive.NewArchive(&mem));
        AddItems(archive, ProjectItems());
        EXPECT_TRUE(archive.CloseArchive());
        return mem;
    }

    // GoogleTest builds a new fixture for each test, so each starts with an empty folder.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ArchiveTest, RoundTripOnAFile)
{
    const QString path = PathOf(QStringLiteral("project.mivo"));
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(path, true, true));
    EXPECT_FALSE(QFile::exists(path)) << "nothing is made before the whole archive is written";
    EXPECT_EQ(archive.GetFilePath(), path);
    AddItems(archive, ProjectItems());
    ASSERT_TRUE(archive.CloseArchive(false));
    EXPECT_FALSE(archive.IsOpen());
    EXPECT_EQ(FilesInDir(), QStringList{QStringLiteral("project.mivo")}) << "no temporary file is left";
    EXPECT_TRUE(OCCompressionArchive::IsArchiveFile(path));

    OCCompressionArchive reader;
    HRESULT hr = E_FAIL;
    // Both values start out wrong, so a successful open has to set them: E_FAIL becomes S_OK and
    // the old text becomes empty.
    QString text = QStringLiteral("stale");
    ASSERT_TRUE(reader.OpenArchive(path, false, false, &hr, &text, true));
    EXPECT_EQ(hr, S_OK);
    EXPECT_TRUE(text.isEmpty());
    ExpectItems(reader, ProjectItems());
    // Tried last, because the refusal leaves an error behind and ExpectItems wants none.
    EXPECT_FALSE(reader.AddFile(QStringLiteral("more.xml"), QByteArray("x"))) << "reading is read-only";
    EXPECT_TRUE(FAILED(reader.GetError()));
}

TEST_F(ArchiveTest, RoundTripInMemory)
{
    QByteArray mem;
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.NewArchive(&mem));
    AddItems(archive, ProjectItems());
    EXPECT_TRUE(mem.isEmpty()) << "the bytes come at close";
    ASSERT_TRUE(archive.CloseArchive());
    EXPECT_TRUE(OCCompressionArchive::IsArchiveData(mem));
    EXPECT_TRUE(archive.GetFilePath().isEmpty());

    OCCompressionArchive reader;
    ASSERT_TRUE(reader.OpenArchive(mem));
    mem.fill('x');   // the reader keeps its own copy
    ExpectItems(reader, ProjectItems());
}

TEST_F(ArchiveTest, AnArchiveWithoutEntriesIsStillAnArchive)
{
    const QString path = PathOf(QStringLiteral("empty.mivo"));
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(path));
    ASSERT_TRUE(archive.CloseArchive());
    // The same object is used again after each close, first to read the file back and then for the
    // archive in memory.
    ASSERT_TRUE(archive.OpenArchive(path));
    EXPECT_EQ(archive.GetFileCount(), 0);
    EXPECT_EQ(archive.FindNext(QStringLiteral("*")), -1);
    archive.CloseArchive();

    QByteArray mem;
    ASSERT_TRUE(archive.NewArchive(&mem));
    ASSERT_TRUE(archive.CloseArchive());
    ASSERT_TRUE(archive.OpenArchive(mem));
    EXPECT_EQ(archive.GetFileCount(), 0);
}

TEST_F(ArchiveTest, FindNextMatchesWildcardsCaseSensitivelyAcrossFolders)
{
    const QStringList names = {
        QStringLiteral("summary.xml"),          // 0
        QStringLiteral("Spreads/1.xml"),        // 1
        QStringLiteral("Spreads/1/Layer1.png"), // 2
        QStringLiteral("spreads/2.xml"),        // 3
        QStringLiteral("Spreads/2.xml"),        // 4
        QStringLiteral("preview.png"),          // 5
        QStringLiteral("Spreads"),              // 6
    };
    QByteArray mem;
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.NewArchive(&mem));
    for (const QString& name : names)
        ASSERT_TRUE(archive.AddFile(name, QByteArray("x")));
    ASSERT_TRUE(archive.CloseArchive());
    ASSERT_TRUE(archive.OpenArchive(mem));

    // The search begins behind start, so -1 begins at the first entry; expected is the index
    // found, or -1 for no match.
    struct Case { const char* pattern; int start; int expected; };
    const Case kCases[] = {
        {"Spreads/*", -1, 1}, {"Spreads/*", 1, 2}, {"Spreads/*", 2, 4}, {"Spreads/*", 4, -1},
        {"*.png", -1, 2}, {"*.png", 2, 5}, {"Spreads/?.xml", -1, 1}, {"Spreads/?.xml", 1, 4},
        {"spreads/*", -1, 3}, {"SPREADS/*", -1, -1}, {"*", -1, 0}, {"*", 5, 6}, {"*", 6, -1},
        {"preview.png", -1, 5}, {"preview.pn?", -1, 5}, {"preview.png?", -1, -1}, {"*Layer?.png", -1, 2},
        {"S*s", -1, 6}, {"**.xml", 0, 1}, {"nothing*", -1, -1}, {"", -1, -1}, {"*.xml", 100, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pattern) + " after " + std::to_string(c.start));
        EXPECT_EQ(archive.FindNext(QString::fromLatin1(c.pattern), c.start), c.expected);
    }
}

TEST_F(ArchiveTest, AddingANameThatIsThereReplacesIt)
{
    const QString path = PathOf(QStringLiteral("replace.mivo"));
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(path));
    ASSERT_TRUE(archive.AddFile(QStringLiteral("document.xml"), QByteArray("first")));
    ASSERT_TRUE(archive.AddFile(QStringLiteral("Spreads\\1.xml"), QByteArray("one")));
    ASSERT_TRUE(archive.AddFile(QStringLiteral("document.xml"), QByteArray("second, longer"), false));
    // Slash and backslash name the same entry, so this replaces the one added above and the count
    // stays at 2.
    ASSERT_TRUE(archive.AddFile(QStringLiteral("Spreads/1.xml"), QByteArray("uno")));
    EXPECT_EQ(archive.GetFileCount(), 2);
    ASSERT_TRUE(archive.CloseArchive());

    ASSERT_TRUE(archive.OpenArchive(path));
    // The replaced entries keep their places: document.xml is still entry 0, now with its longer
    // data.
    ExpectItems(archive, {{QStringLiteral("document.xml"), QByteArray("second, longer"), false},
                          {QStringLiteral("Spreads/1.xml"), QByteArray("uno"), true}});
}

TEST_F(ArchiveTest, NamesThatCouldLeadOutsideAreRefused)
{
    QByteArray mem;
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.NewArchive(&mem));
    // Refused are the empty name, absolute paths, drive letters and any ".." part, with either
    // separator. "a/.." is refused as well, although it does not climb above the start.
    const char* kRefused[] = {"", "/etc/passwd", "\\abs", "..", "../up.xml", "a/../../b", "a/..", "a\\..\\b", "C:/x",
                              "c:evil"};
    for (const char* name : kRefused) {
        SCOPED_TRACE(name);
        // Without the reset, each case after the first would see the error of the case before it.
        archive.ResetError();
        EXPECT_FALSE(archive.AddFile(QString::fromLatin1(name), QByteArray("x")));
        EXPECT_EQ(archive.GetError(), HRESULT_FROM_WIN32(ERROR_INVALID_NAME));
    }
    // Clears the last refusal, since CloseArchive below fails while an error is pending.
    archive.ResetError();
    // Two dots matter only as a whole part of the path: "a..b", "..a" and "b.." are ordinary
    // names. A slash at the end is allowed.
    const char* kAccepted[] = {"a..b", "..a", "a/b../c", "dir/"};
    for (const char* name : kAccepted) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(archive.AddFile(QString::fromLatin1(name), QByteArray()));
    }
    EXPECT_EQ(archive.GetFileCount(), 4);
    EXPECT_TRUE(archive.CloseArchive());
}

TEST_F(ArchiveTest, DamagedFilesFailCleanly)
{
    const QByteArray good = GoodZip();
    // The cuts below need enough bytes to take away. The end record of a ZIP without a comment is
    // 22 bytes long, so cutting 30 also removes the last 8 bytes of the directory before it.
    ASSERT_GT(good.size(), 100);
    struct Case { const char* name; QByteArray bytes; };
    const Case kCases[] = {
        {"empty", QByteArray()},
        {"random bytes", RandomBytes(4096, 3)},
        {"truncated", good.left(good.size() / 2)},
        {"end record only", good.right(22)},
        {"text", QByteArray("PK\x03\x04 this only looks like a zip")},
        {"central directory cut", good.left(good.size() - 30)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(QStringLiteral("damaged.mivo"));
        WriteAll(path, c.bytes);
        OCCompressionArchive archive;
        HRESULT hr = S_OK;
        QString text;
        EXPECT_FALSE(archive.OpenArchive(path, false, false, &hr, &text, true));
        EXPECT_TRUE(FAILED(hr));
        EXPECT_FALSE(text.isEmpty());
        // The code handed out through the parameter is also the one the object keeps.
        EXPECT_EQ(archive.GetError(), hr);
        EXPECT_FALSE(archive.IsOpen());
        // After a failed open there are no entries, so a loop over the count does nothing.
        EXPECT_EQ(archive.GetFileCount(), 0);

        // The same bytes must also fail when they come from memory. That call has no error
        // parameters, so the object is asked instead.
        OCCompressionArchive inMemory;
        EXPECT_FALSE(inMemory.OpenArchive(c.bytes));
        EXPECT_TRUE(FAILED(inMemory.GetError()));
    }
}

TEST_F(ArchiveTest, AMissingFileFailsWithFileNotFound)
{
    OCCompressionArchive archive;
    HRESULT hr = S_OK;
    QString text;
    EXPECT_FALSE(archive.OpenArchive(PathOf(QStringLiteral("none.mivo")), false, false, &hr, &text));
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(text.contains(QStringLiteral("none.mivo")));
    EXPECT_FALSE(OCCompressionArchive::IsArchiveFile(PathOf(QStringLiteral("none.mivo"))));
}

TEST_F(ArchiveTest, DamagedEntryDataFailsOnExtract)
{
    QByteArray mem;
    OCCompressionArchive writer;
    ASSERT_TRUE(writer.NewArchive(&mem));
    // Stored without compression, so the text can be found again in the archive. It is 13
    // characters times 40, 520 bytes, and position 100 is an "a", so writing "X" there does change
    // the data.
    const QByteArray stored = QByteArray("picture data ").repeated(40);
    ASSERT_TRUE(writer.AddFile(QStringLiteral("stored.bin"), stored, false));
    ASSERT_TRUE(writer.CloseArchive());
    const qsizetype at = mem.indexOf(stored);
    ASSERT_GT(at, 0);
    mem[at + 100] = 'X';   // breaks the CRC, not the directory

    OCCompressionArchive archive;
    // Opening succeeds because the directory is intact; the damage shows only when the entry is
    // read.
    ASSERT_TRUE(archive.OpenArchive(mem));
    QByteArray bytes;
    EXPECT_FALSE(archive.Extract(bytes, QStringLiteral("stored.bin")));
    EXPECT_TRUE(FAILED(archive.GetError()));
}

TEST_F(ArchiveTest, ReadingRefusesEntriesClaimingTooMuch)
{
    const quint32 kOneGiB = 1u << 30;
    struct Case { const char* name; QList<QPair<QByteArray, quint32>> entries; bool opens; };
    // In the last case no entry is over 1 GiB, but the sum is 4 GiB and one byte. A total kept in
    // 32 bits would wrap round to 1.
    const Case kCases[] = {
        // At the size limit, but from two bytes: that expands too far.
        {"one entry at the limit", {{"a.bin", kOneGiB}}, false},
        {"one entry small enough to need no expansion check", {{"a.bin", 1u << 20}}, true},
        {"one entry over the limit", {{"a.bin", kOneGiB + 1}}, false},
        {"over 4 GiB in all", {{"a", kOneGiB}, {"b", kOneGiB}, {"c", kOneGiB}, {"d", kOneGiB}, {"e", 1}}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OCCompressionArchive archive;
        EXPECT_EQ(archive.OpenArchive(HandMadeZip(c.entries)), c.opens);
        EXPECT_EQ(FAILED(archive.GetError()), !c.opens);
    }
}

TEST_F(ArchiveTest, AHundredThousandEntriesButNoMore)
{
    QByteArray mem;
    OCCompressionArchive writer;
    ASSERT_TRUE(writer.NewArchive(&mem));
    // Fills the archive exactly to the limit, with compressed and stored entries in turn.
    for (int i = 0; i < OCCompressionArchive::kMaxEntries; ++i)
        ASSERT_TRUE(writer.AddFile(QStringLiteral("items/%1.xml").arg(i), QByteArray::number(i), i % 2 == 0));
    EXPECT_FALSE(writer.AddFile(QStringLiteral("one/too/many"), QByteArray("x")));
    EXPECT_TRUE(FAILED(writer.GetError()));
    // The refusal would otherwise still be pending at CloseArchive, and nothing would be written.
    writer.ResetError();
    EXPECT_TRUE(writer.AddFile(QStringLiteral("items/7.xml"), QByteArray("seven"))) << "replacing adds none";
    ASSERT_TRUE(writer.CloseArchive());

    OCCompressionArchive reader;
    ASSERT_TRUE(reader.OpenArchive(mem));
    ASSERT_EQ(reader.GetFileCount(), OCCompressionArchive::kMaxEntries);
    QByteArray bytes;
    // The first, the replaced, an inner and the last entry. Names count from 0, so the last one is
    // kMaxEntries - 1.
    for (int i : {0, 7, 54321, OCCompressionArchive::kMaxEntries - 1}) {
        ASSERT_TRUE(reader.Extract(bytes, QStringLiteral("items/%1.xml").arg(i)));
        EXPECT_EQ(bytes, i == 7 ? QByteArray("seven") : QByteArray::number(i));
    }
}

TEST_F(ArchiveTest, ReadingRefusesMoreThanAHundredThousandEntries)
{
    // Written with libzip itself, which has no such limit.
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer that libzip can write the archive into, so no file is needed.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    ASSERT_NE(buffer, nullptr);
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    // zip_close gives up the archive's hold on the buffer. This second reference keeps the written
    // bytes readable until zip_source_free below.
    zip_source_keep(buffer);
    // Runs up to and including kMaxEntries, which makes one entry more than the limit.
    for (int i = 0; i <= OCCompressionArchive::kMaxEntries; ++i) {
        const QByteArray name = QByteArray::number(i);
        ASSERT_GE(zip_file_add(za, name.constData(), zip_source_buffer(za, nullptr, 0, 0), 0), 0);
    }
    // libzip writes the archive here, so its size can only be asked for afterwards.
    ASSERT_EQ(zip_close(za), 0);
    zip_stat_t st;
    zip_stat_init(&st);
    ASSERT_EQ(zip_source_stat(buffer, &st), 0);
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    ASSERT_EQ(zip_source_open(buffer), 0);
    ASSERT_EQ(zip_source_read(buffer, bytes.data(), st.size), zip_int64_t(st.size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);

    OCCompressionArchive archive;
    EXPECT_FALSE(archive.OpenArchive(bytes));
    QString text;
    EXPECT_EQ(archive.GetError(&text), E_FAIL);
    EXPECT_TRUE(text.contains(QStringLiteral("too many")));
}

TEST_F(ArchiveTest, EntriesThatExpandFarBeyondTheirSizeAreRefused)
{
    constexpr qint64 kMiB = qint64(1) << 20;
    struct Case { const char* name; QByteArray bytes; bool opens; };
    // The second argument is what the entry holds, the third what it claims. Opening goes by the
    // claim: 4 KiB claimed as 900 MiB is refused at once, while 8 MiB claimed as 4 KiB gets
    // through and is caught when the entry is extracted.
    const Case kCases[] = {
        {"honest bomb", ZipBomb("document.xml", 8 * kMiB), false},
        {"bomb claiming far more than it holds", ZipBomb("document.xml", 4096, 900 * kMiB), false},
        {"bomb claiming far less than it holds", ZipBomb("document.xml", 8 * kMiB, 4096), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OCCompressionArchive archive;
        QString text;
        EXPECT_EQ(archive.OpenArchive(c.bytes), c.opens);
        if (!c.opens) {
            EXPECT_EQ(archive.GetError(&text), E_FAIL);
            EXPECT_TRUE(text.contains(QStringLiteral("expands too far"))) << text.toStdString();
            continue;
        }
        QByteArray data;
        EXPECT_FALSE(archive.Extract(data, QStringLiteral("document.xml")));
        // A failed Extract must not hand over the part it had already unpacked.
        EXPECT_TRUE(data.isEmpty());
        EXPECT_TRUE(FAILED(archive.GetError()));
    }
}

TEST_F(ArchiveTest, ManyEntriesThatEachStayBelowTheRatioCheckAreRefusedTogether)
{
    // Each entry is exactly at the size from which one entry is checked, so only the archive's total shows them.
    constexpr qint64 kEach = OCCompressionArchive::kRatioCheckFrom;
    struct Case { const char* name; int entries; bool opens; };
    const Case kCases[] = {
        {"one entry", 1, true},
        {"forty entries", 40, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OCCompressionArchive archive;
        // The entries have the same size in both cases, so only their number decides: one opens,
        // forty do not.
        EXPECT_EQ(archive.OpenArchive(ZipBomb("items/zeros", kEach, -1, c.entries)), c.opens);
        if (c.opens)
            continue;
        QString text;
        EXPECT_EQ(archive.GetError(&text), E_FAIL);
        // The refusal of a whole archive is worded "expand too far", that of a single entry
        // "expands too far", so this also tells which of the two checks spoke.
        EXPECT_TRUE(text.contains(QStringLiteral("expand too far"))) << text.toStdString();
    }
}

TEST_F(ArchiveTest, WhatTheArchiveWritesItReadsBackHoweverWellItCompresses)
{
    // Our own deflate packs a run of zeros about 230 to 1: still within what reading accepts.
    const QByteArray zeros(8 << 20, '\0');
    QByteArray bytes;
    OCCompressionArchive writer;
    ASSERT_TRUE(writer.NewArchive(&bytes));
    ASSERT_TRUE(writer.AddFile(QStringLiteral("document.xml"), zeros));
    ASSERT_TRUE(writer.CloseArchive());
    OCCompressionArchive reader;
    // These are 8 MiB, as much as the honest bomb that
    // EntriesThatExpandFarBeyondTheirSizeAreRefused turns away, so the ratio decides here and not
    // the size.
    ASSERT_TRUE(reader.OpenArchive(bytes));
    QByteArray data;
    ASSERT_TRUE(reader.Extract(data, QStringLiteral("document.xml")));
    EXPECT_EQ(data, zeros);
}

TEST_F(ArchiveTest, AFailedCloseLeavesTheOldFileAsItWas)
{
    const QString path = PathOf(QStringLiteral("project.mivo"));
    const QByteArray old = GoodZip();
    WriteAll(path, old);

    // Files may not grow past 64 KiB while the archive is written, so the write fails half way.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write returns an error, and CloseArchive can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 64 * 1024;

    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(path));
    // Random bytes, stored as they are, make the archive about 1 MiB and so far larger than the 64
    // KiB allowed.
    ASSERT_TRUE(archive.AddFile(QStringLiteral("picture.png"), RandomBytes(1 << 20, 5), false));
    // Lowered only after the archive is created and filled, so that the failure falls into
    // CloseArchive.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later: an ASSERT here could leave the test with the limit and
    // the signal still changed for the whole process.
    const bool closed = archive.CloseArchive();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(closed);
    QString text;
    EXPECT_TRUE(FAILED(archive.GetError(&text)));
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(FilesInDir(), QStringList{QStringLiteral("project.mivo")}) << "no temporary file is left";
}

TEST_F(ArchiveTest, WritingThroughALinkReplacesTheFileItPointsTo)
{
    const QString real = PathOf(QStringLiteral("real.mivo"));
    const QString link = PathOf(QStringLiteral("link.mivo"));
    WriteAll(real, GoodZip());
    ASSERT_TRUE(QFile::link(real, link));

    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(link));
    ASSERT_TRUE(archive.AddFile(QStringLiteral("document.xml"), QByteArray("<new/>")));
    ASSERT_TRUE(archive.CloseArchive());
    // Renaming a finished file over the link's own path would have turned the link into a plain
    // file and left real.mivo as it was.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    ASSERT_TRUE(archive.OpenArchive(real));
    // One entry instead of the six from GoodZip shows that the new archive reached the real file.
    EXPECT_EQ(archive.GetFileCount(), 1);
}

TEST_F(ArchiveTest, AnArchiveThatFailedOrIsDroppedIsNotWritten)
{
    const QString existing = PathOf(QStringLiteral("old.mivo"));
    const QByteArray old = GoodZip();
    WriteAll(existing, old);
    const QString fresh = PathOf(QStringLiteral("new.mivo"));

    // path is a reference because the check at the end of the loop tells the two files apart by
    // address. With a copy that comparison would be false in all cases.
    struct Case { const char* name; const QString& path; int how; };
    enum { kPendingError, kDiscard, kDestroyed };
    const Case kCases[] = {
        {"error pending, old file", existing, kPendingError}, {"discarded, old file", existing, kDiscard},
        {"destroyed unclosed, old file", existing, kDestroyed}, {"error pending, new file", fresh, kPendingError},
        {"discarded, new file", fresh, kDiscard}, {"destroyed unclosed, new file", fresh, kDestroyed},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        {
            // The archive lives in a block of its own, so it is gone before the file is checked.
            // For kDestroyed the destructor is the only end it gets.
            OCCompressionArchive archive;
            ASSERT_TRUE(archive.CreateArchive(c.path));
            ASSERT_TRUE(archive.AddFile(QStringLiteral("document.xml"), QByteArray("<half/>")));
            if (c.how == kPendingError) {
                // An error reported by the caller counts like one of the archive's own: the close
                // fails and the error remains to be read.
                archive.SetIfError(E_FAIL, QStringLiteral("The preview failed."));
                EXPECT_FALSE(archive.CloseArchive());
                EXPECT_EQ(archive.GetError(), E_FAIL);
            } else if (c.how == kDiscard) {
                // Discarding is what was asked for, so the close succeeds although nothing is
                // written.
                EXPECT_TRUE(archive.CloseArchive(true));
            }
        }
        if (&c.path == &existing)
            EXPECT_EQ(ReadAll(existing), old);
        else
            EXPECT_FALSE(QFile::exists(fresh)) << "the file made at create goes again";
    }
}

TEST_F(ArchiveTest, CreateFailsWhereNoFileCanBeMade)
{
    OCCompressionArchive archive;
    // Missing parent folders are not made for the caller. The second attempt names an existing
    // folder, where no file can be made either.
    EXPECT_FALSE(archive.CreateArchive(PathOf(QStringLiteral("no/such/folder/a.mivo"))));
    EXPECT_TRUE(FAILED(archive.GetError()));
    EXPECT_FALSE(archive.CreateArchive(m_dir.path()));
    EXPECT_TRUE(FAILED(archive.GetError()));
    EXPECT_FALSE(archive.IsOpen());
}

TEST_F(ArchiveTest, TheFirstErrorIsKeptUntilReset)
{
    QByteArray mem;
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.NewArchive(&mem));
    ASSERT_TRUE(archive.AddFile(QStringLiteral("a"), QByteArray("x")));

    QByteArray bytes;
    // The archive is still being written here, and asking it for an unknown entry sets the first
    // error.
    EXPECT_FALSE(archive.Extract(bytes, QStringLiteral("missing.xml")));
    QString text;
    EXPECT_EQ(archive.GetError(&text), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(text.contains(QStringLiteral("missing.xml")));

    // Neither a later failure nor a success may cover the first error, which tells where things
    // went wrong.
    archive.SetIfError(E_OUTOFMEMORY, QStringLiteral("later"));
    archive.SetIfError(S_OK, QStringLiteral("fine"));
    EXPECT_EQ(archive.GetError(&text), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(text.contains(QStringLiteral("missing.xml")));

    archive.ResetError();
    EXPECT_EQ(archive.GetError(&text), S_OK);
    EXPECT_TRUE(text.isEmpty());
    // After the reset the next failure is kept again, with its own code and text.
    archive.SetIfError(E_ABORT, QStringLiteral("cancelled"));
    EXPECT_EQ(archive.GetError(&text), E_ABORT);
    EXPECT_EQ(text, QStringLiteral("cancelled"));
}

TEST_F(ArchiveTest, IsArchiveLooksAtTheFirstBytesOnly)
{
    struct Case { QByteArray bytes; bool expected; };
    // A ZIP begins with the mark of an entry, or with that of the end record when it is empty. PK
    // 01 02 marks a directory record, with which no archive begins. Garbage behind a good mark
    // still counts, so a yes does not mean that the archive will open.
    const Case kCases[] = {
        {QByteArray("PK\x03\x04", 4), true}, {QByteArray("PK\x05\x06", 4), true},
        {QByteArray("PK\x03\x04garbage"), true}, {QByteArray("PK\x01\x02", 4), false},
        {QByteArray("PK"), false}, {QByteArray(), false}, {QByteArray("%PDF-1.4"), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(OCCompressionArchive::IsArchiveData(c.bytes), c.expected);
        const QString path = PathOf(QStringLiteral("probe"));
        WriteAll(path, c.bytes);
        EXPECT_EQ(OCCompressionArchive::IsArchiveFile(path), c.expected);
    }
}

TEST_F(ArchiveTest, ReportErrorShowsTheMessageAndTheErrorText)
{
    OCScopedResponder responder{IDOK};
    OCCompressionArchive::ReportError(HRESULT_FROM_WIN32(ERROR_DISK_FULL), QStringLiteral("Failed to save card:\n\nx.mivo"));
    ASSERT_EQ(responder->Asked().size(), 1u);
    const OCModalRequest& asked = responder->Asked()[0];
    // The caller's message comes first, then a blank line, then the text of the error.
    EXPECT_TRUE(asked.text.startsWith(QStringLiteral("Failed to save card:\n\nx.mivo\n\n")));
    EXPECT_TRUE(asked.text.contains(OCCompressionArchive::ErrorText(HRESULT_FROM_WIN32(ERROR_DISK_FULL))));
    // The mask 0xF0 keeps the icon bits of the message box type, so the choice of buttons does not
    // matter here.
    EXPECT_EQ(asked.type & 0xF0, MB_ICONERROR);
}
