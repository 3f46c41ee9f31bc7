// The checks around saving and opening: a file another document holds, unsaved asset-pack edits before
// closing, and the notices after a project was read.
#include "VantilDocTestSupport.h"

#include "document/DocTemplateHost.h"
#include "document/MissingFonts.h"
#include "document/UsedAssetStore.h"
#include "document/VantilDoc.h"
#include "document/ViewNotification.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCVersionString.h"
#include "document/CommandRouting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace {

// A template whose only open document is holder, at whatever path is asked.
class HoldingTemplate : public DocTemplateHost {
public:
    // Being alive means being installed: the constructor registers the object as the template host
    // and the destructor sets the host back to null. A null holder stands for a file that nobody
    // has open.
    explicit HoldingTemplate(CVantilDoc* holder) : m_holder(holder) { SetDocTemplateHost(this); }
    ~HoldingTemplate() override { SetDocTemplateHost(nullptr); }
    // A copy's destructor would uninstall the host while the original was still in use.
    HoldingTemplate(const HoldingTemplate&) = delete;
    HoldingTemplate& operator=(const HoldingTemplate&) = delete;

    void SetUntitledTitle(CVantilDoc&) override {}
    int GetDocumentCount() const override { return 1; }
    void RemoveFromRecentFiles(const QString&) override {}
    CVantilDoc* FindOpenDocument(const QString& path) const override
    {
        asked << path;
        return m_holder;
    }

    // Mutable because FindOpenDocument is const. The tests read it to see that the lookup was made
    // once and with the path being saved.
    mutable QStringList asked;

private:
    CVantilDoc* m_holder;
};

// Records the commands routed through the main window while it is installed.
class MainFrameRouteScope : public CCmdTarget {
public:
    MainFrameRouteScope() { SetMainFrameRoute(this); }
    ~MainFrameRouteScope() override { SetMainFrameRoute(nullptr); }
    MainFrameRouteScope(const MainFrameRouteScope&) = delete;
    MainFrameRouteScope& operator=(const MainFrameRouteScope&) = delete;

    BOOL OnCmdMsg(UINT id, int code, void*, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        // A call with handlerInfo only asks who would handle the command, and codes other than
        // CN_COMMAND do not carry one out, so neither is recorded.
        if (code == CN_COMMAND && !handlerInfo)
            commands.push_back(id);
        // TRUE reports the command as handled, which ends the routing here.
        return TRUE;
    }

    std::vector<unsigned> commands;
};

class SaveOpenChecks : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a valid
    // folder and a fresh document. The path is just a name at this point; no file exists there
    // yet.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(doc.OnNewDocument());
        path = dir.filePath(QStringLiteral("card.mivo"));
    }

    QTemporaryDir dir;
    CVantilDoc doc;
    QString path;
};

} // namespace

// ---- A file another document holds ----

TEST_F(SaveOpenChecks, SavingOverAFileAnotherDocumentHoldsIsRefused)
{
    CVantilDoc other;
    struct Case {
        const char* name;
        bool installTemplate;
        CVantilDoc* holder;
        bool saved;
    };
    // A holder blocks the save when it is a different document. The document finding itself at the
    // path is an ordinary save, and without a template there is nobody to ask.
    const Case kCases[] = {
        {"another document holds the file", true, &other, false},
        {"the document itself holds it", true, &doc, true},
        {"nobody holds it", true, nullptr, true},
        {"no template", false, nullptr, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A row that saved leaves its file behind, and the existence check below must speak for
        // the current row.
        QFile::remove(path);
        // Set again for each row because a successful save clears it; a refused save has to leave
        // it on.
        doc.SetModifiedFlag(true);
        // The optional installs the template just for the rows that want one, and takes it down
        // again at the end of each turn.
        std::optional<HoldingTemplate> docTemplate;
        if (c.installTemplate)
            docTemplate.emplace(c.holder);
        OCScopedResponder responder{IDOK};

        EXPECT_EQ(doc.DoSave(path, true), c.saved);
        EXPECT_EQ(QFileInfo::exists(path), c.saved);
        EXPECT_EQ(doc.IsModified(), !c.saved);
        if (c.installTemplate) {
            EXPECT_EQ(docTemplate->asked, QStringList{path});
        }
        if (c.saved) {
            EXPECT_TRUE(responder->Asked().empty());
            continue;
        }
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("The file cannot be written to, and may be open already"));
        EXPECT_EQ(responder->Asked()[0].type, MB_OK | MB_ICONWARNING);
    }
}

// ---- Files that cannot be written ----

TEST_F(SaveOpenChecks, SavingToALoopOfLinksSaysSoAndLeavesTheLinks)
{
    const QString other = dir.filePath(QStringLiteral("other.mivo"));
    // The first link points card.mivo at other.mivo, the second points other.mivo back, so
    // following either never reaches a real file. A link may be made before its target exists.
    ASSERT_TRUE(QFile::link(other, path));
    ASSERT_TRUE(QFile::link(path, other));
    doc.SetModifiedFlag(true);
    OCScopedResponder responder{IDOK};

    EXPECT_FALSE(doc.DoSave(path, true));
    ASSERT_EQ(responder->Asked().size(), 1u);
    EXPECT_TRUE(responder->Asked()[0].text.contains(QStringLiteral("loop"))) << responder->Asked()[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(QFileInfo(other).isSymLink());
    // The System filter is needed to list links that lead nowhere. Exactly two entries also shows
    // that no temporary file was left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
    EXPECT_TRUE(doc.IsModified());
}

// A write that runs out of room (here: past the process's file-size limit) is reported with the project's name;
// the temporary it was written into is gone by then. 0 when the message is right.
static int SaveBeyondTheFileSizeLimit()
{
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("card.mivo"));
    CVantilDoc doc;
    doc.OnNewDocument();
    // By default this signal ends the process when the limit is passed. Ignored, it turns into an
    // ordinary write error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    // With 1024 bytes allowed, the write breaks off part way. Lowering the hard limit too means an
    // ordinary process cannot raise it again, so this has to run in a child process.
    limit.rlim_cur = limit.rlim_max = 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    OCScopedResponder responder{IDOK};
    const bool saved = doc.DoSave(project, true);
    const QString text = responder->Asked().empty() ? QString() : responder->Asked()[0].text;
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    folder.remove();
    // The space after the path rules out a longer file name that merely begins with it, as the
    // name of a temporary beside the project could.
    return !saved && text.contains(project + QLatin1Char(' ')) && !text.contains(QLatin1String(".saving-")) ? 0 : 1;
}

TEST(SaveOpenChecksDeathTest, AWriteThatRunsOutOfRoomNamesTheProjectNotItsTemporary)
{
    // In this style the child runs the test program afresh instead of carrying on from a fork,
    // which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The lowered limit and the ignored signal stay in the child process, and its exit code brings
    // back the result: 0 for the right message, 1 otherwise.
    EXPECT_EXIT(std::exit(SaveBeyondTheFileSizeLimit()), ::testing::ExitedWithCode(0), "");
}

TEST_F(SaveOpenChecks, ACopyOverAFileAnotherDocumentHoldsIsRefusedToo)
{
    CVantilDoc other;
    HoldingTemplate docTemplate(&other);
    OCScopedResponder responder{IDOK};
    // SaveCopy asks the same template host as DoSave: one message is shown and no file appears.
    EXPECT_FALSE(doc.SaveCopy(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(responder->Asked().size(), 1u);
}

// ---- Unsaved asset-pack edits before closing ----

TEST_F(SaveOpenChecks, UnsavedPackEditsAskFirstAndYesOpensThePackCreator)
{
    // Answers are used up in order, one for each question. The asked texts and the posted commands
    // are compared as whole lists, so an extra or missing prompt fails the row as surely as a
    // wrong one.
    struct Case {
        const char* name;
        bool changedMark;
        bool modified;
        std::vector<int> answers;
        bool mayClose;
        std::vector<unsigned> posted;
        std::vector<QString> asked;
    };
    const QString packQuestion = QStringLiteral("Save changes to Bravane?");
    const QString docQuestion = QStringLiteral("Save changes to card.mivo?");
    // With the changed mark set, the pack question comes first. Yes and Cancel both stop the close
    // there, but only Yes posts command 2196. No moves on to the project's prompt, which appears
    // only if the project is modified.
    const Case kCases[] = {
        {"no changed mark: only the project's prompt", false, true, {IDNO}, true, {}, {docQuestion}},
        {"Yes opens the creator and keeps the document", true, true, {IDYES}, false, {2196}, {packQuestion}},
        {"Cancel keeps the document", true, true, {IDCANCEL}, false, {}, {packQuestion}},
        {"No goes on to the project's prompt", true, true, {IDNO, IDNO}, true, {}, {packQuestion, docQuestion}},
        {"No, then Cancel on the project's prompt", true, true, {IDNO, IDCANCEL}, false, {}, {packQuestion, docQuestion}},
        {"an unmodified project asks about its pack too", true, false, {IDNO}, true, {}, {packQuestion}},
    };
    // Gives the project's prompt its name, card.mivo. Nothing is written by this.
    doc.SetPathName(path);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        doc.GetUsedAssetStore().SetChangedMark(c.changedMark);
        doc.SetModifiedFlag(c.modified);
        MainFrameRouteScope mainFrame;
        OCScopedResponder responder;
        for (int answer : c.answers)
            responder->AddAnswer(answer);

        EXPECT_EQ(doc.SaveModified(), c.mayClose);
        // Posted: the creator opens only once the close that asked has returned.
        EXPECT_TRUE(mainFrame.commands.empty());
        // No event loop runs in the test, so the posted command has to be delivered by hand. The
        // check before this line and the one after it together prove that it was posted and not
        // sent at once.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(mainFrame.commands, c.posted);

        std::vector<QString> asked;
        for (const OCModalRequest& request : responder->Asked()) {
            asked.push_back(request.text);
            EXPECT_EQ(request.type, MB_YESNOCANCEL | MB_ICONQUESTION);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(responder->Unanswered(), 0);
        // No row answers Yes to the project's prompt, so a file here would mean a save nobody
        // agreed to.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// ---- Notices after a project was read ----

namespace {

// Registered with the document as a view; the notices reach it through its second base,
// IViewNotification. Only titles are kept.
class NoticeListener : public doctest::LogListener, public IViewNotification {
public:
    void ShowNotification(const QString& title, const QString&) override { notices << title; }
    QStringList notices;
};

class FontsMissingScope {
public:
    // Setting a finder returns the one in place before, which the destructor puts back. Until then
    // every document is reported as lacking one font, whatever it contains.
    FontsMissingScope()
        : m_saved(SetMissingFontsFinder([](CVantilDoc&) { return QStringList{QStringLiteral("Garamond")}; }))
    {
    }
    ~FontsMissingScope() { SetMissingFontsFinder(std::move(m_saved)); }
    FontsMissingScope(const FontsMissingScope&) = delete;
    FontsMissingScope& operator=(const FontsMissingScope&) = delete;

private:
    MissingFontsFinder m_saved;
};

// The project at path rewritten as if a newer version of the program had saved it.
void MarkWrittenByNewerVersion(const QString& path)
{
    const QString program = LoadResString(1515);
    int parts[4] = {};
    ASSERT_TRUE(OCVersionString::ParseVersionNumber(program, parts));
    const QString current = QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
    const QString newer = QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1] + 1).arg(parts[2]).arg(parts[3]);
    // The replacement below searches for this dotted form. If the program's text spelled its
    // version differently, nothing would be replaced.
    ASSERT_TRUE(program.contains(current)) << program.toStdString();

    std::vector<std::pair<QString, QByteArray>> entries;
    {
        // The block ends the reading archive's life before the same path is created anew. By then
        // all the entries are held in memory.
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.OpenArchive(path));
        for (int i = 0; i < archive.GetFileCount(); ++i) {
            QString name;
            QByteArray data;
            ASSERT_TRUE(archive.FindFile(i, &name) && archive.Extract(data, name));
            entries.emplace_back(name, data);
        }
    }
    bool marked = false;
    for (auto& [name, data] : entries) {
        const QByteArray before = data;
        // Done in every entry, so the helper need not know which one names the writing program.
        // The text can change length, as from 9 to 10, which is why the archive is rebuilt and not
        // patched in place.
        data.replace(program.toUtf8(), QString(program).replace(current, newer).toUtf8());
        marked = marked || data != before;
    }
    // Stops here with a clear reason instead of letting the caller fail later on its version
    // comparison.
    ASSERT_TRUE(marked) << "no entry names the writing program";
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(path));
    for (const auto& [name, data] : entries)
        archive.AddFile(name, data);
    ASSERT_TRUE(archive.CloseArchive());
}

} // namespace

TEST_F(SaveOpenChecks, NoticesAfterOpeningAreLeftOutOnAQuietLoad)
{
    // The file has to be a real saved project first, since the marking step rewrites the entries
    // of an existing archive.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    MarkWrittenByNewerVersion(path);
    FontsMissingScope fonts;

    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "not quiet");
        CVantilDoc opened;
        NoticeListener view;
        opened.AddView(&view);
        // Has to be set before the open, because the notices come as part of it.
        opened.SetQuietLoad(quiet);
        OCScopedResponder responder;
        // The quiet turn gets no answer prepared, as no question is expected there.
        if (!quiet)
            responder->AddAnswer(IDOK);

        ASSERT_TRUE(opened.OnOpenDocument(path));
        // The file is recognised as newer in both turns, so a quiet load leaves out the notices
        // and not the comparison.
        EXPECT_EQ(opened.CompareFileVersion(), 1);
        if (quiet) {
            EXPECT_TRUE(responder->Asked().empty());
            EXPECT_TRUE(view.notices.isEmpty());
        } else {
            ASSERT_EQ(responder->Asked().size(), 1u);
            EXPECT_TRUE(responder->Asked()[0].text.contains(QStringLiteral("newer version")));
            EXPECT_EQ(responder->Asked()[0].type, MB_OK | MB_ICONINFORMATION);
            EXPECT_EQ(view.notices, QStringList{QStringLiteral("Missing fonts")});
        }
        // The view is declared after the document and so is destroyed first. Without this the
        // document would hold a pointer to a dead view while it is being destroyed.
        opened.RemoveView(&view);
    }
}
