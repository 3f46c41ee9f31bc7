/*
 * Checks how a document carries its media files, embedded or linked, through a project archive and
 * through a plain stream. A file starts from its source path; reading embedded bytes back writes
 * them to a new working copy in the temporary folder, and from then on the path leads to that
 * copy. SaveProject and LoadProject go through the property tree and a marshall bound to the
 * archive, while the stream tests use Serialize with a table per document that tracks which bytes
 * were already written. Stored names and sizes come from the file, so they must not decide where
 * or how much is written.
 */
#include "document/DocumentExternalFile.h"
#include "document/DocumentExternalFileTable.h"
#include "document/DocumentTempFiles.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A short write counts as failure too, not just a file that cannot be opened.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A working copy made by the program: a plain name in the instance's private temporary folder.
void ExpectPrivateWorkingCopy(const CDocumentExternalFile& file, const QByteArray& bytes)
{
    // A failed assertion here leaves this helper but not the calling test, which goes on with its
    // next step.
    ASSERT_FALSE(file.GetWorkingName().isEmpty());
    EXPECT_TRUE(OCFileName::IsValid(file.GetWorkingName()));
    const QFileInfo copy(file.GetPath().Get());
    // Both sides are made absolute first, so a trailing separator on the temporary folder's name
    // does not make them differ.
    EXPECT_EQ(copy.absolutePath().toStdString(), QDir(OCFileName::GetTempPathName()).absolutePath().toStdString());
    EXPECT_EQ(ReadAll(copy.filePath()), bytes);
}

// Media files and projects in a temporary folder; a project is written and read as the document does.
class ExternalFileTest : public ::testing::Test {
protected:
    QString MakeMedia(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }

    // Writes each file as a child "Sound<n>" of the "document" fork into a project archive.
    QString SaveProject(std::vector<CDocumentExternalFile*> files)
    {
        // The name is fixed, so a second save in one test would replace the first project.
        const QString path = dir.filePath(QStringLiteral("project.mivo"));
        OCCompressionArchive archive;
        EXPECT_TRUE(archive.CreateArchive(path, true, true));
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        // The marshall ties the session to the archive and has to be in place before the files
        // write themselves, since embedded bytes go into the archive and not into the tree's
        // values.
        CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
        session->SetMarshall(marshall.get());
        IClassProperty* fork = session->GetFork("document", true);
        for (size_t i = 0; i < files.size(); ++i) {
            IClassProperty* child = fork->PutChild(QStringLiteral("Sound%1").arg(i));
            EXPECT_TRUE(files[i]->GetProperties(child));
        }
        EXPECT_GE(XMLSaveAllUsedForksToArchive(session.get(), &archive, true, false), 0);
        // The archive is closed before the path is returned, because LoadProject opens it again by
        // name.
        EXPECT_TRUE(archive.CloseArchive(false));
        return path;
    }

    // Opens the project and lets the edit change the "document" fork before the files read themselves.
    std::vector<CDocumentExternalFile> LoadProject(const QString& path, size_t count,
                                                   const std::function<void(IClassProperty*)>& edit = {})
    {
        OCCompressionArchive archive;
        EXPECT_TRUE(archive.OpenArchive(path, false, false, nullptr, nullptr, true));
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
        session->SetMarshall(marshall.get());
        session->SetResetsMissing(true);
        EXPECT_GE(XMLLoadAllForksFromArchive(session.get(), &archive), 0);
        IClassProperty* fork = session->GetFork("document", false);
        EXPECT_NE(fork, nullptr);
        // The edit runs after the tree is loaded and before any file reads from it, which lets a
        // test put in values that a normal save would not produce.
        if (edit)
            edit(fork);
        // One result per file is appended to the results member, in the order of the children. A
        // test that loads more than once clears it first, or index 0 would still be the answer of
        // the first load.
        std::vector<CDocumentExternalFile> read(count);
        for (size_t i = 0; i < count; ++i)
            results.push_back(read[i].SetProperties(fork->GetChild(QStringLiteral("Sound%1").arg(i))));
        return read;
    }

    // The folder and everything in it are deleted when the fixture goes away; working copies lie
    // elsewhere, in the program's temporary folder.
    QTemporaryDir dir;
    std::vector<bool> results;
};

TEST_F(ExternalFileTest, PathIsTheSourceUntilThereIsAWorkingCopy)
{
    CDocumentExternalFile file(nullptr, OCFileName(QStringLiteral("/music/song.ogg")), true);
    EXPECT_EQ(file.GetPath().Get(), QStringLiteral("/music/song.ogg"));
    // Only the file name is kept: the folder /elsewhere/ is dropped and the temporary folder takes
    // its place. Neither path has to exist for this.
    file.SetWorkingFile(OCFileName(QStringLiteral("/elsewhere/tmp1.ogg")), nullptr);
    EXPECT_EQ(file.GetWorkingName(), QStringLiteral("tmp1.ogg"));
    EXPECT_EQ(file.GetPath().Get(), OCFileName::GetTempPathName() + QStringLiteral("tmp1.ogg"));
}

TEST_F(ExternalFileTest, EmbeddedBytesComeBackInANewPrivateWorkingCopy)
{
    // The length is given because the bytes contain a zero, at which a plain string would end
    // after four. The 14 bytes are the 13 characters and the literal's closing zero.
    const QByteArray bytes("OggS\0\1\2 sound", 14);
    CDocumentExternalFile file(nullptr, OCFileName(MakeMedia(QStringLiteral("song.ogg"), bytes)), true);
    const QString project = SaveProject({&file});
    QFile::remove(file.GetSourceFile());   // opened on another machine: the source is gone

    std::vector<CDocumentExternalFile> read = LoadProject(project, 1);
    ASSERT_TRUE(results[0]);
    EXPECT_TRUE(read[0].IsEmbedded());
    // The source path survives as a record even though nothing is there any more; the bytes must
    // come from the archive. The new name keeps the source's extension.
    EXPECT_EQ(read[0].GetSourceFile().Get(), file.GetSourceFile().Get());
    ExpectPrivateWorkingCopy(read[0], bytes);
    EXPECT_TRUE(read[0].GetWorkingName().endsWith(QLatin1String(".ogg")));
}

// The saved project is sound, and each round replaces its stored working name with another one
// before the file reads itself. Reading must still succeed, under a newly made name, and the two
// existing files must keep their contents.
TEST_F(ExternalFileTest, StoredWorkingNamesNeverChooseWhereBytesAreWritten)
{
    const QByteArray bytes("payload");
    const QString victim = MakeMedia(QStringLiteral("victim.txt"), "keep me");
    const QString inTemp = OCFileName::GetTempPathName() + QStringLiteral("other.bin");
    ASSERT_TRUE(WriteFile(inTemp, "another document's copy"));
    CDocumentExternalFile file(nullptr, OCFileName(MakeMedia(QStringLiteral("clip.avi"), bytes)), true);
    const QString project = SaveProject({&file});

    // This climbs from the temporary folder to the victim, so joining it to that folder would hit
    // the real file. The others are an absolute path, a parent step, a name already in use there,
    // a bare parent and a path with backslashes.
    const QString relative = QDir(OCFileName::GetTempPathName()).relativeFilePath(victim);
    const QString crafted[] = {victim, relative, QStringLiteral("../victim.txt"), QStringLiteral("other.bin"),
                               QStringLiteral(".."), QStringLiteral("a\\..\\b")};
    for (const QString& name : crafted) {
        SCOPED_TRACE(name.toStdString());
        results.clear();
        std::vector<CDocumentExternalFile> read = LoadProject(project, 1, [&](IClassProperty* fork) {
            fork->GetChild("Sound0")->PutValue("Working", CVariant(name));
        });
        EXPECT_TRUE(results[0]);
        ExpectPrivateWorkingCopy(read[0], bytes);
        EXPECT_NE(read[0].GetWorkingName(), QStringLiteral("other.bin"));
    }
    // Checked after the whole loop, so a write by any of the rounds would show.
    EXPECT_EQ(ReadAll(victim), QByteArray("keep me"));
    EXPECT_EQ(ReadAll(inTemp), QByteArray("another document's copy"));
}

// Two separate objects name the same source, and the archive must hold one binary entry for both.
// Each must still get its bytes when read, the second through the entry that the first one wrote.
TEST_F(ExternalFileTest, OneFileUsedTwiceIsStoredOnce)
{
    const QByteArray bytes(1000, 'x');
    const OCFileName source(MakeMedia(QStringLiteral("loop.wav"), bytes));
    CDocumentExternalFile first(nullptr, source, true);
    CDocumentExternalFile second(nullptr, source, true);
    const QString project = SaveProject({&first, &second});

    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(project, false, false, nullptr, nullptr, true));
    int blobs = 0;
    // FindNext continues after the index it is given and returns a negative number when nothing
    // more matches, which ends the count.
    for (int i = archive.FindNext(QStringLiteral("binary/*")); i >= 0; i = archive.FindNext(QStringLiteral("binary/*"), i))
        ++blobs;
    EXPECT_EQ(blobs, 1);
    std::vector<CDocumentExternalFile> read = LoadProject(project, 2);
    ExpectPrivateWorkingCopy(read[0], bytes);
    ExpectPrivateWorkingCopy(read[1], bytes);
}

// A linked file saves its path alone. On reading no working copy is made, so GetPath leads back to
// the source.
TEST_F(ExternalFileTest, LinkedFilesCarryNoBytes)
{
    CDocumentExternalFile file(nullptr, OCFileName(MakeMedia(QStringLiteral("big.mov"), "movie")), false);
    std::vector<CDocumentExternalFile> read = LoadProject(SaveProject({&file}), 1);
    EXPECT_TRUE(results[0]);
    EXPECT_FALSE(read[0].IsEmbedded());
    EXPECT_TRUE(read[0].GetWorkingName().isEmpty());
    EXPECT_EQ(read[0].GetPath().Get(), file.GetSourceFile().Get());
}

TEST_F(ExternalFileTest, AMissingOrForeignFileResourceFailsTheRead)
{
    CDocumentExternalFile file(nullptr, OCFileName(MakeMedia(QStringLiteral("a.ogg"), "bytes")), true);
    // The working name leads to a file that does not exist, and SaveProject still expects the
    // write to succeed. The failures tested here therefore come from the edits to the tree.
    file.SetWorkingFile(OCFileName(QStringLiteral("tmpgone.ogg")), nullptr);
    const QString project = SaveProject({&file});
    // The first edit takes away the child that describes the stored file, the second leaves it but
    // gives it another class. Either way SetProperties must return false instead of giving a file
    // without its bytes.
    const std::function<void(IClassProperty*)> edits[] = {
        [](IClassProperty* sound) {
            auto* node = static_cast<OCClassPropertyNode*>(sound);
            node->RemoveChild(static_cast<OCClassPropertyNode*>(node->GetChild("File")));
        },
        [](IClassProperty* sound) { sound->GetChild("File")->PutValue("_class", CVariant(QStringLiteral("Key"))); },
    };
    for (const auto& edit : edits) {
        results.clear();
        LoadProject(project, 1, [&](IClassProperty* fork) { edit(fork->GetChild("Sound0")); });
        EXPECT_FALSE(results[0]);
    }
}

// The stream form, saved and read as one document would.
class ExternalFileStreamTest : public ExternalFileTest {
protected:
    // All files go into one stream one after another, so they have to be read back in the same
    // order.
    QByteArray Store(std::vector<CDocumentExternalFile*> files)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (CDocumentExternalFile* file : files)
            EXPECT_TRUE(file->Serialize(out, true));
        return bytes;
    }
};

TEST_F(ExternalFileStreamTest, ASecondReferenceOfOneDocumentSharesTheFirstCopy)
{
    const QByteArray bytes("wave data");
    const OCFileName source(MakeMedia(QStringLiteral("bell.wav"), bytes));
    CDocumentExternalFileTable saving;
    CDocumentExternalFile first(&saving, source, true);
    CDocumentExternalFile second(&saving, source, true);
    const QByteArray stream = Store({&first, &second});
    // The second file shares the first one's table, so its record refers to the bytes already
    // written and does not repeat them.
    EXPECT_EQ(stream.count(bytes), 1);

    CDocumentExternalFileTable loading;
    CDocumentExternalFile a;
    CDocumentExternalFile b;
    // An empty name with a table sets no working copy and just attaches the file to the loading
    // document. This has to come before Serialize, because the second record carries no bytes and
    // finds the first copy through the table.
    a.SetWorkingFile(OCFileName(), &loading);
    b.SetWorkingFile(OCFileName(), &loading);
    QDataStream in(stream);
    ASSERT_TRUE(a.Serialize(in, false));
    ASSERT_TRUE(b.Serialize(in, false));
    ExpectPrivateWorkingCopy(a, bytes);
    EXPECT_EQ(b.GetWorkingName(), a.GetWorkingName());
}

TEST_F(ExternalFileStreamTest, ClaimsAreCountedPerOwningDocument)
{
    const OCFileName source(MakeMedia(QStringLiteral("shared.wav"), "shared bytes"));
    CDocumentExternalFileTable firstDocument;
    CDocumentExternalFileTable secondDocument;
    CDocumentExternalFile inFirst(&firstDocument, source, true);
    CDocumentExternalFile inSecond(&secondDocument, source, true);
    // The result is dropped; this save is here to let the first document claim the source before
    // the second one is stored.
    Store({&inFirst});
    // The second document's save must carry the bytes, whichever document another table says it claimed.
    const QByteArray stream = Store({&inSecond});
    EXPECT_TRUE(stream.contains("shared bytes"));
}

TEST_F(ExternalFileStreamTest, DamagedStreamsFailWithoutWritingAnything)
{
    CDocumentExternalFile file(nullptr, OCFileName(MakeMedia(QStringLiteral("x.ogg"), QByteArray(64, 'z'))), true);
    const QByteArray whole = Store({&file});
    // The number of files in the temporary folder is taken before the reads and compared at the
    // end, so a copy left behind by a failed read would show.
    const int before = QDir(OCFileName::GetTempPathName()).entryList(QDir::Files).size();
    // The stream is cut one byte short, 60 bytes short and down to its first six bytes, so it ends
    // at different depths. Each must be reported as a failure.
    for (const qsizetype cut : {whole.size() - 1, whole.size() - 60, qsizetype(6)}) {
        SCOPED_TRACE(cut);
        CDocumentExternalFile read;
        QDataStream in(whole.left(cut));
        EXPECT_FALSE(read.Serialize(in, false));
    }
    // A size that claims far more than is there.
    QByteArray huge;
    {
        QDataStream out(&huge, QIODevice::WriteOnly);
        // The fields follow the order Serialize reads: schema, embedded flag, source, working name
        // and size. The size claims 4294967280 bytes with none behind it, so it has to be checked
        // against what the stream holds.
        out << CDocumentExternalFile::kStreamSchema << true << QStringLiteral("/a.ogg") << QStringLiteral("w.ogg")
            << quint32(0xFFFFFFF0u);
    }
    CDocumentExternalFile read;
    QDataStream in(huge);
    EXPECT_FALSE(read.Serialize(in, false));
    EXPECT_EQ(QDir(OCFileName::GetTempPathName()).entryList(QDir::Files).size(), before);
}

// The names are kept outside the inner block, whose end destroys the owner and with it the files.
// Extensions are accepted with or without the dot, and also empty.
TEST(DocumentTempFilesTest, DeletesItsFilesAndSkipsThoseAlreadyGone)
{
    QStringList names;
    {
        CDocumentTempFiles files;
        for (const char* ext : {"wav", ".avi", ""})
            names << files.CreateTempFileName(QString::fromLatin1(ext)).Get();
        for (const QString& name : names) {
            ASSERT_FALSE(name.isEmpty());
            EXPECT_TRUE(name.startsWith(OCFileName::GetTempPathName()));
            // The file exists as soon as its name is given out, which keeps the name taken until
            // it is used.
            EXPECT_TRUE(QFileInfo::exists(name));
        }
        EXPECT_TRUE(names[0].endsWith(QLatin1String(".wav")));
        EXPECT_TRUE(names[1].endsWith(QLatin1String(".avi")));
        // One file is removed by hand so that the owner meets a missing one between two others; it
        // must go on and delete the last as well.
        QFile::remove(names[1]);
    }
    for (const QString& name : names)
        EXPECT_FALSE(QFileInfo::exists(name));
}

} // namespace
