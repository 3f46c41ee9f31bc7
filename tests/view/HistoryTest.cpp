/*
 * Tests a fixed-size list of recently used files, covering lookup by path, removal, and opening an
 * entry through a callback that reports success or failure. The fixture creates real files in a
 * temporary directory, because links and existence checks need them, and entries() turns the whole
 * list into names that can be compared before and after a call. A failed open changes the list, so
 * the order of the calls within a test matters.
 */
#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"
#include "view/History.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A history of three slots holding three small files, the first added last (so it is first).
class HistoryList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Add puts the newest file in front, so adding c, b, a leaves a at index 0, b at 1 and c
        // at 2.
        for (const char* name : {"c.mivo", "b.mivo", "a.mivo"}) {
            WriteAll(path(name), "x");
            history.Add(path(name));
        }
    }

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QStringList entries() const
    {
        QStringList names;
        // GetSize counts the slots and not the files in use. The result has four names here, with
        // an empty string for the unused slot.
        for (int index = 0; index < history.GetSize(); ++index)
            names << history[index];
        return names;
    }

    QTemporaryDir m_dir;
    CHistory history{0, QStringLiteral("Recent File List"), QStringLiteral("File%d"), 4, 30};
};

} // namespace

TEST_F(HistoryList, FindsAndRemovesAFileByAnyNameOfItButNotByAnotherCase)
{
    ASSERT_TRUE(QFile::link(path("b.mivo"), path("b-link.mivo")));
    EXPECT_EQ(history.FindFile(path("a.mivo")), 0);
    EXPECT_EQ(history.FindFile(m_dir.path() + QStringLiteral("/./c.mivo")), 2);
    // The link resolves to b.mivo, so it is found at that file's index although its own path was
    // never added.
    EXPECT_EQ(history.FindFile(path("b-link.mivo")), 1);

    const QStringList before = entries();
    EXPECT_EQ(history.FindFile(path("A.mivo")), std::nullopt);
    EXPECT_FALSE(history.RemoveFile(path("A.mivo"))) << "another file on this system";
    EXPECT_FALSE(history.RemoveFile(path("unlisted.mivo")));
    // The unused slot reads as an empty string too, yet an empty name must not match it.
    EXPECT_FALSE(history.RemoveFile(QString()));
    EXPECT_EQ(entries(), before);

    // Removing through the link drops b.mivo; c.mivo moves up and the freed slot at the end
    // becomes empty.
    EXPECT_TRUE(history.RemoveFile(path("b-link.mivo")));
    EXPECT_EQ(entries(), (QStringList{path("a.mivo"), path("c.mivo"), QString(), QString()}));
}

TEST_F(HistoryList, AnEntryThatOpensStaysAndOneThatFailsLeavesTheList)
{
    QStringList opened;
    const auto openExisting = [&](const QString& file) {
        opened << file;
        return QFile::exists(file);
    };
    EXPECT_TRUE(history.OpenEntry(1, openExisting));
    // A successful open does not move the entry to the front; the order is as before.
    EXPECT_EQ(entries(), (QStringList{path("a.mivo"), path("b.mivo"), path("c.mivo"), QString()}));

    ASSERT_TRUE(QFile::remove(path("b.mivo")));
    EXPECT_FALSE(history.OpenEntry(1, openExisting));
    // The callback ran for the missing file as well, so its result is what removed the entry.
    EXPECT_EQ(opened, (QStringList{path("b.mivo"), path("b.mivo")}));
    EXPECT_EQ(entries(), (QStringList{path("a.mivo"), path("c.mivo"), QString(), QString()}));
}

TEST_F(HistoryList, AFailedOpenRemovesItsOwnFileEvenWhenTheOpenMovedTheEntries)
{
    // An open that lists another file first before it fails: the entry it was given still goes.
    const auto failAfterAdding = [&](const QString&) {
        history.Add(path("new.mivo"));
        return false;
    };
    // Index 2 is c.mivo when the call starts. The callback's Add shifts the list to new, a, b, c,
    // so index 2 now holds b.mivo; removing by index afterwards would drop the wrong file.
    EXPECT_FALSE(history.OpenEntry(2, failAfterAdding));
    EXPECT_EQ(entries(), (QStringList{path("new.mivo"), path("a.mivo"), path("b.mivo"), QString()}));
}

TEST_F(HistoryList, AnUnusedSlotOpensNothingAndASlotOutsideFailsTheCheck)
{
    int calls = 0;
    const auto count = [&](const QString&) {
        ++calls;
        return true;
    };
    VerifyRecorder verify;
    // Slot 3 is the last of four and unused, so it is a valid index with nothing to open. Indexes
    // 4 and -1 lie just outside the range, and each adds one failure to the recorder.
    EXPECT_FALSE(history.OpenEntry(3, count));
    EXPECT_EQ(verify.Count(), 0) << "an empty entry is no failure";
    EXPECT_FALSE(history.OpenEntry(4, count));
    EXPECT_FALSE(history.OpenEntry(-1, count));
    EXPECT_EQ(verify.Count(), 2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(entries(), (QStringList{path("a.mivo"), path("b.mivo"), path("c.mivo"), QString()}));
}
