// Files that cannot be opened, opened through the real main window: a project whose document part nests too
// deeply or declares entities, a PDF without pages, damaged or with a page whose content decodes without end
// (through Import PDF), and a recent project that has become a folder.
// Each message names the file and says why, instead of guessing that the file is not compatible.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "document/VantilDoc.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/PdfFixtures.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using RefusalEntries = std::vector<std::pair<QString, QByteArray>>;

RefusalEntries RefusalEntriesOf(const QString& path)
{
    RefusalEntries entries;
    OCCompressionArchive archive;
    if (!archive.OpenArchive(path))
        return entries;
    for (int i = 0; i < archive.GetFileCount(); ++i) {
        QString name;
        QByteArray content;
        if (archive.FindFile(i, &name) && archive.Extract(content, name))
            entries.emplace_back(name, content);
    }
    return entries;
}

// The project's entries with its document part replaced.
bool WriteWithDocumentPart(const QString& path, RefusalEntries entries, const QByteArray& document)
{
    for (auto& [name, content] : entries) {
        if (name == QLatin1String("document.xml"))
            content = document;
    }
    QByteArray bytes;
    OCCompressionArchive archive;
    archive.NewArchive(&bytes);
    for (const auto& [name, content] : entries)
        archive.AddFile(name, content);
    archive.CloseArchive();
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WriteRefusalFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Whether a project of that file is open.
bool ProjectOpenAt(MivoApplication& app, const QString& path)
{
    return mainjob::ProjectFrom(app, path) != nullptr;
}

} // namespace

TEST(MainJob, FilesThatCannotBeOpenedSayWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    // A sound project to make the hostile ones of.
    const QString sound = dir.filePath(QStringLiteral("sound.mivo"));
    ASSERT_TRUE(project->OnSaveDocument(sound));
    const RefusalEntries entries = RefusalEntriesOf(sound);
    ASSERT_FALSE(entries.empty());
    QByteArray nested = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    for (int i = 0; i < 70; ++i)
        nested += "<a>";
    for (int i = 0; i < 70; ++i)
        nested += "</a>";
    ASSERT_TRUE(WriteWithDocumentPart(dir.filePath(QStringLiteral("deep.mivo")), entries, nested));
    ASSERT_TRUE(WriteWithDocumentPart(dir.filePath(QStringLiteral("laughs.mivo")), entries,
                                      "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ENTITY a \"aaaa\">]>\n"
                                      "<document Name=\"&a;\"/>\n"));
    ASSERT_TRUE(WriteRefusalFile(dir.filePath(QStringLiteral("blank.pdf")), PdfFixtures::MakePdfWithoutPages()));
    ASSERT_TRUE(WriteRefusalFile(dir.filePath(QStringLiteral("broken.pdf")), "%PDF-1.7\n1 0 obj"));
    // A page whose content stream decodes to a JBIG2 page of 100000 x 100000 pixels.
    ASSERT_TRUE(WriteRefusalFile(dir.filePath(QStringLiteral("bomb.pdf")),
                                 PdfFixtures::MakePdfWithJbig2Content(PdfFixtures::Jbig2Page(100000, 100000, 100000, 100000))));

    // A recent project that has since become a folder.
    const QString gone = dir.filePath(QStringLiteral("gone.mivo"));
    ASSERT_TRUE(QFile::copy(sound, gone));
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(gone)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Open..."}));
    ASSERT_EQ(answered, 1);
    ASSERT_TRUE(ProjectOpenAt(app, gone));
    ASSERT_TRUE(person.ChooseMenu({"File", "Close"}));
    ASSERT_FALSE(ProjectOpenAt(app, gone));
    ASSERT_TRUE(QFile::remove(gone));
    ASSERT_TRUE(QDir().mkpath(gone + QStringLiteral("/inside")));
    QString text;
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ReadMessageBox(&text)}, &answered);
    ASSERT_TRUE(person.ChooseRecentFile(QStringLiteral("gone.mivo")));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("This file:\n\n") + gone + QStringLiteral("\n\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String("It is a folder."))) << text.toStdString();
    EXPECT_FALSE(ProjectOpenAt(app, gone));

    // Parts that break the reader and PDF files it cannot import, each chosen in the dialog that offers its type.
    struct Case {
        const char* name;
        const char* menuItem;   // of the File menu, whose dialog offers the file's type
        const char* opening;    // how the message begins
        const char* reason;
    };
    const Case kCases[] = {
        {"deep.mivo", "Open...", "This file:", "Its part \"document.xml\" nests too deeply (more than 64 levels)."},
        {"laughs.mivo", "Open...", "This file:", "Its part \"document.xml\" declares entities"},
        {"blank.pdf", "Import PDF...", "Unable to import PDF project:", "It has no pages."},
        {"broken.pdf", "Import PDF...", "Unable to import PDF project:", "It is damaged."},
        {"bomb.pdf", "Import PDF...", "Unable to import PDF project:",
         "Reading page 1 of it takes more memory or time than any page may."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QString message;
        int shown = 0;
        mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(path), mainjob::Gestures::ReadMessageBox(&message)}, &shown);
        ASSERT_TRUE(person.ChooseMenu({QStringLiteral("File"), QLatin1String(c.menuItem)}));
        EXPECT_EQ(shown, 2) << "the file dialog, then the message";
        EXPECT_TRUE(message.startsWith(QLatin1String(c.opening))) << message.toStdString();
        EXPECT_TRUE(message.contains(path + QStringLiteral("\n\n")))
            << "the path, without a stray full stop: " << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        EXPECT_FALSE(message.contains(QLatin1String("compatible"))) << message.toStdString();
        EXPECT_FALSE(ProjectOpenAt(app, path)) << "nothing opened";
    }

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
