/*
 * Exercises how a document chooses between saving over its file, warning first and going to Save
 * As, and with it the autosave copy, untitled titles, version comparison and the messages shown.
 * The fixture gives each test a temporary folder, a new document and a path; a file with known
 * bytes is put there when a test has to see whether it was overwritten. Save prompts are answered
 * by handlers that PromptScope installs, and message boxes and dialogs by a scripted responder, so
 * both must exist before the document is called. PromptScope and FakeTemplate register themselves
 * in state shared by the whole program and take themselves out in their destructors, which is why
 * tests hold them as locals.
 */
#include "document/DocTemplateHost.h"
#include "document/DocumentSummary.h"
#include "document/Preferences.h"
#include "document/ProjectArchive.h"
#include "document/SavePrompts.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/ColourProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// Written to a file before a save; as long as the file still reads back as these bytes, nothing
// has saved over it.
const QByteArray kUntouched = "not yet saved over";

// The program's version string with other numbers: a file written by another version of this program.
QString VersionString(int majorStep, int minorStep)
{
    const QString program = LoadResString(1515);
    int parts[4] = {};
    EXPECT_TRUE(OCVersionString::ParseVersionNumber(program, parts)) << program.toStdString();
    const qsizetype digit = std::find_if(program.begin(), program.end(), [](QChar c) { return c.isDigit(); }) - program.begin();
    return program.left(digit) + QStringLiteral("%1.%2.0.0").arg(parts[0] + majorStep).arg(parts[1] + minorStep);
}

QString OlderVersion()
{
    int parts[4] = {};
    OCVersionString::ParseVersionNumber(LoadResString(1515), parts);
    return parts[1] > 0 ? VersionString(0, -1) : VersionString(-1, 0);
}
QString NewerVersion() { return VersionString(0, 1); }
QString SameVersion() { return VersionString(0, 0); }

// Answers the save prompts and records what was asked.
class PromptScope {
public:
    explicit PromptScope(int answer = IDOK)
    {
        // Both handlers capture this object, so they must not outlive it; the destructor replaces
        // them with empty ones.
        SavePrompts::SetVersionWarning([this, answer](bool older) {
            warnedOlder = older;
            return answer;
        });
        // Reports success without writing a file or touching the document. After a Save As the
        // tests therefore still find the old bytes and a modified document.
        SavePrompts::SetSaveAs([this](CVantilDoc&) {
            ++saveAsRuns;
            return true;
        });
    }
    ~PromptScope()
    {
        // Clears the handlers rather than restoring earlier ones, so two scopes must not be
        // nested.
        SavePrompts::SetVersionWarning({});
        SavePrompts::SetSaveAs({});
    }
    // A copy would not be the object the handlers write to, and its destructor would remove them
    // while the original still needs them.
    PromptScope(const PromptScope&) = delete;
    PromptScope& operator=(const PromptScope&) = delete;

    // Empty when no warning was asked for, true for a file from an older version, false for a
    // newer one.
    std::optional<bool> warnedOlder;
    int saveAsRuns = 0;
};

// A template that numbers untitled documents and records what leaves the recent-file list.
class FakeTemplate : public DocTemplateHost {
public:
    // Creating one makes it the current template host, and destroying it leaves none, whatever was
    // set before.
    FakeTemplate() { SetDocTemplateHost(this); }
    ~FakeTemplate() override { SetDocTemplateHost(nullptr); }
    // Counts up before use, so the first untitled document gets number 1.
    void SetUntitledTitle(CVantilDoc& document) override { document.SetTitleText(UntitledTitle(++untitled)); }
    int GetDocumentCount() const override { return count; }
    void RemoveFromRecentFiles(const QString& path) override { removed << path; }

    int untitled = 0;
    int count = 3;
    QStringList removed;
};

class DocPrompts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Runs before a test can create its FakeTemplate, so this new document does not use up one
        // of the template's numbers.
        ASSERT_TRUE(doc.OnNewDocument());
        // Only a name so far: no file exists there until OpenedFrom or a save writes one.
        path = dir.filePath(QStringLiteral("card.mivo"));
    }

    // The document as read from a file of that writer, kept at path (which holds a stand-in).
    void OpenedFrom(const QString& writer, int origin = CVantilDoc::Project)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kUntouched);
        file.close();
        doc.SetPathName(path);
        doc.RecreateSummaryInfo();
        // The writer has to be set after the summary is fetched, and the summary not fetched again
        // before the save: asking for it refreshes it and puts the program's own version string in
        // place of this one.
        doc.GetSummaryInfo()->SetAppName(writer);
        doc.SetOrigin(origin);
        // Lets a test tell a real save, which clears the flag, from one that was cancelled or
        // passed on to Save As.
        doc.SetModifiedFlag(true);
    }

    bool SavedOver() const
    {
        // A missing or unreadable file also answers false, so tests that care about the difference
        // check for existence as well.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll() != kUntouched;
    }

    // Declared before the document and therefore destroyed after it, so the folder is still there
    // while the document is torn down.
    QTemporaryDir dir;
    CVantilDoc doc;
    QString path;
};

} // namespace

TEST_F(DocPrompts, FileSaveFollowsTheVersionCheckAndTheWarningsAnswer)
{
    struct Case {
        const char* name;
        QString writer;
        int origin;
        int answer;
        std::optional<bool> warnedOlder;
        int saveAsRuns;
        bool saved;
    };
    // The origin and the product are looked at before the version: an imported PDF or another
    // product's file goes to Save As with no warning. In the rows without a warning the answer is
    // unused, and an unexpected question would show in warnedOlder.
    const Case kCases[] = {
        {"same version saves", SameVersion(), CVantilDoc::Project, IDOK, std::nullopt, 0, true},
        {"imported PDF goes to Save As", SameVersion(), CVantilDoc::ImportedPdf, IDOK, std::nullopt, 1, false},
        {"another product goes to Save As", QStringLiteral("Other Tool 1.0.0.0"), CVantilDoc::Project, IDOK, std::nullopt, 1, false},
        {"older, OK saves over", OlderVersion(), CVantilDoc::Project, IDOK, true, 0, true},
        {"older, Cancel saves nothing", OlderVersion(), CVantilDoc::Project, IDCANCEL, true, 0, false},
        {"older, Save to New File", OlderVersion(), CVantilDoc::Project, SavePrompts::kSaveToNewFile, true, 1, false},
        {"legacy file counts as older", SameVersion(), CVantilDoc::ConvertedLegacy, IDCANCEL, true, 0, false},
        {"newer, OK saves over", NewerVersion(), CVantilDoc::Project, IDOK, false, 0, true},
        {"newer, closed dialog saves nothing", NewerVersion(), CVantilDoc::Project, IDNO, false, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The document is shared by all cases, so file, writer, origin and modified flag are set
        // up again each time.
        OpenedFrom(c.writer, c.origin);
        PromptScope prompts(c.answer);
        // A Save As that succeeds counts as a successful save, although the file at the path is
        // untouched and the document remains modified here.
        EXPECT_EQ(doc.DoFileSave(), c.saved || c.saveAsRuns > 0);
        EXPECT_EQ(prompts.warnedOlder, c.warnedOlder);
        EXPECT_EQ(prompts.saveAsRuns, c.saveAsRuns);
        EXPECT_EQ(SavedOver(), c.saved);
        EXPECT_EQ(doc.IsModified(), !c.saved);
    }
}

TEST_F(DocPrompts, FileSaveWithoutAWritableFileGoesToSaveAs)
{
    OpenedFrom(SameVersion());
    PromptScope prompts;
    // The version matches and would allow a plain save, so the read-only file alone is what sends
    // it to Save As.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_EQ(prompts.saveAsRuns, 1);
    EXPECT_FALSE(SavedOver());

    // Write permission is given back first because Windows refuses to remove a read-only file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(doc.DoFileSave()) << "the file is gone";
    EXPECT_EQ(prompts.saveAsRuns, 2);

    // Third reason for Save As: no path at all. The run counter adds up over the three saves,
    // hence 1, 2 and 3.
    doc.ClearPathName();
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_EQ(prompts.saveAsRuns, 3);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(DocPrompts, YesToTheClosingPromptSavesWithTheChecksOfFileSave)
{
    struct Case {
        const char* name;
        QString writer;
        int origin;
        std::optional<bool> warnedOlder;
        int saveAsRuns;
        bool saved;
    };
    const Case kCases[] = {
        {"a project of this version is saved over", SameVersion(), CVantilDoc::Project, std::nullopt, 0, true},
        {"an opened picture goes to Save As", SameVersion(), CVantilDoc::OpenedAsPicture, std::nullopt, 1, false},
        {"an imported PDF goes to Save As", SameVersion(), CVantilDoc::ImportedPdf, std::nullopt, 1, false},
        {"a converted legacy file is warned about", SameVersion(), CVantilDoc::ConvertedLegacy, true, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OpenedFrom(c.writer, c.origin);
        // Yes answers the closing prompt while Cancel answers the version warning. For the legacy
        // file the two meet: the user wants to save, then backs out, and SaveModified answers
        // false so that closing can stop.
        PromptScope prompts(IDCANCEL);
        OCScopedResponder responder{IDYES};
        EXPECT_EQ(doc.SaveModified(), c.saved || c.saveAsRuns > 0);
        EXPECT_EQ(prompts.warnedOlder, c.warnedOlder);
        EXPECT_EQ(prompts.saveAsRuns, c.saveAsRuns);
        EXPECT_EQ(SavedOver(), c.saved);
    }
}

TEST_F(DocPrompts, WithoutItsDialogTheWarningAsksTheResponderForTheVersionsLayout)
{
    // No PromptScope here, so the warning has no handler and falls back to a dialog request:
    // layout 7027 for an older file and 7028 for a newer one.
    for (const auto& [writer, layout] : {std::pair{OlderVersion(), 7027}, std::pair{NewerVersion(), 7028}}) {
        OpenedFrom(writer);
        OCScopedResponder responder{IDCANCEL};
        EXPECT_FALSE(doc.DoFileSave());
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].kind, QStringLiteral("dialog"));
        EXPECT_EQ(responder->Asked()[0].id, layout);
        EXPECT_FALSE(SavedOver());
    }
}

TEST_F(DocPrompts, UntitledTitlesComeFromTheTemplateAndAnimationsAreNamedByKind)
{
    FakeTemplate docTemplate;
    doc.SetPathName(path);
    doc.ResetToUntitled();
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Mivo Project 1"));
    doc.ResetToUntitled();
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Mivo Project 2"));

    struct Case { int type; QString title; };
    // The normal document comes first, so a title from the template is the third after the two
    // above. FakeTemplate also answers 3 as its document count, and both animation titles carry
    // that number.
    const Case kCases[] = {
        {CVantilDoc::TypeNormal, QStringLiteral("Mivo Project 3")},
        {CVantilDoc::TypeAnimation, QStringLiteral("StopframeAnimation3")},
        {CVantilDoc::TypeKeyframeAnimation, QStringLiteral("KeyframeAnimation3")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        doc.SetPathName(path);
        doc.SetDocType(c.type);
        doc.SetAnimationTitle();
        EXPECT_EQ(doc.GetTitle(), c.title);
        EXPECT_TRUE(doc.GetPathName().isEmpty());
    }
}

TEST_F(DocPrompts, WithoutATemplateAnUntitledDocumentIsNumberOne)
{
    // Holds only if every earlier FakeTemplate has been destroyed; one left registered would
    // change the numbers below.
    ASSERT_EQ(GetDocTemplateHost(), nullptr);
    doc.SetDocType(CVantilDoc::TypeAnimation);
    doc.SetAnimationTitle();
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("StopframeAnimation1"));
    doc.SetDocType(CVantilDoc::TypeNormal);
    doc.ResetToUntitled();
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Mivo Project 1"));
}

TEST_F(DocPrompts, AutosaveBackupWritesOnlyAModifiedDocumentAndKeepsItsState)
{
    // The folder is set before the name is read, because the backup name includes it.
    doc.GetAutoSave().SetFolder(dir.filePath(QStringLiteral("autosave")));
    const QString backup = doc.GetAutoSave().GetBackupName();
    ASSERT_TRUE(backup.startsWith(dir.filePath(QStringLiteral("autosave/"))));
    doc.SetPathName(path);
    // The command counts as handled even though an unmodified document gives nothing to write; the
    // direct call answers false for the same state.
    EXPECT_TRUE(doc.OnDocumentCommand(CVantilDoc::CommandAutoSaveBackup));
    EXPECT_FALSE(doc.OnAutoSaveBackup());
    EXPECT_FALSE(QFileInfo::exists(backup)) << "unmodified";

    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.OnAutoSaveBackup());
    EXPECT_TRUE(QFileInfo(backup).size() > 0);
    // The backup clears only the autosave flag. The document stays modified and keeps its path,
    // and no file appears at that path, so the user is still asked to save.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.IsAutoSaveModified());
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(DocPrompts, TheAutosaveCopyGoesOnceTheProjectIsSavedOrClosedButNotAfterACopyOrAFailedSave)
{
    doc.GetAutoSave().SetFolder(dir.filePath(QStringLiteral("autosave")));
    const QString backup = doc.GetAutoSave().GetBackupName();
    // Marks the document modified first, since an unmodified one is not copied, and tells whether
    // the copy is now on disk.
    const auto autosaved = [&] {
        doc.SetModifiedFlag(true);
        doc.GetAutoSave().ForceSaveNow();
        return QFileInfo::exists(backup);
    };
    ASSERT_TRUE(autosaved());
    // A copy elsewhere leaves the project unsaved: the autosave copy stays.
    ASSERT_TRUE(doc.SaveCopy(dir.filePath(QStringLiteral("copy.mivo"))));
    EXPECT_TRUE(QFileInfo::exists(backup));
    // So does a save that fails.
    EXPECT_FALSE(doc.DoSave(dir.filePath(QStringLiteral("no such folder/card.mivo")), true));
    EXPECT_TRUE(QFileInfo::exists(backup));
    // A save to the project's own path that succeeds makes the copy needless, so it goes. The copy
    // and the failed save above had to leave it, as it was then the only place with the changes
    // besides memory.
    ASSERT_TRUE(doc.DoSave(path, true));
    EXPECT_FALSE(QFileInfo::exists(backup));

    // A second copy is made so that closing has something to delete; the project file itself must
    // remain.
    ASSERT_TRUE(autosaved());
    ASSERT_TRUE(doc.OnCloseDocument());
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(DocPrompts, OnlyTheCopyAutosaveWroteIsDeleted)
{
    // A file already at the backup name that autosave did not write (nothing modified) is left alone.
    doc.GetAutoSave().SetFolder(dir.path());
    const QString backup = doc.GetAutoSave().GetBackupName();
    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kUntouched);
    file.close();
    // Nothing is modified, so this writes no copy and the file at that name stays someone else's.
    // Saving and closing may then delete only what autosave wrote itself.
    doc.GetAutoSave().ForceSaveNow();
    ASSERT_TRUE(doc.DoSave(path, true));
    ASSERT_TRUE(doc.OnCloseDocument());
    EXPECT_TRUE(QFileInfo::exists(backup));
}

TEST_F(DocPrompts, AModifiedDocumentWithoutBackupNameStaysUnsavedForAutosave)
{
    // With no folder there is no backup name to write to. The backup fails and the autosave flag
    // stays set, so the change is still waiting for a later round.
    doc.GetAutoSave().SetFolder(QString());
    doc.SetModifiedFlag(true);
    EXPECT_FALSE(doc.OnAutoSaveBackup());
    EXPECT_TRUE(doc.IsAutoSaveModified());
}

TEST(DocAutoSave, OrdinaryProjectsFollowTheAutosavePreferencesAndAuxiliaryOnesNeverSave)
{
    CPreferences& prefs = *CPreferences::Instance();
    // The preferences are one shared object, so the old values are kept and put back at the end;
    // other tests create documents that follow them.
    const bool enabledBefore = prefs.GetAutosaveEnabled();
    const int minutesBefore = prefs.GetAutosaveInterval();
    struct Case {
        const char* name;
        int mode;
        bool enabled;
        int minutes;
        int interval;
        bool running;
    };
    // The interval is in milliseconds: 15 minutes give 15 * 60000 = 900000. 100000 minutes would
    // be 6000000000, more than a 32-bit int can hold, and are limited to one day, 86400000.
    // Switching autosave off keeps the interval but does not run the timer, and a period of 0 does
    // not run it either.
    const Case cases[] = {
        {"fifteen minutes", CVantilDoc::ModeOrdinary, true, 15, 900000, true},
        {"switched off", CVantilDoc::ModeOrdinary, false, 15, 900000, false},
        {"no period", CVantilDoc::ModeOrdinary, true, 0, 0, false},
        {"beyond a day", CVantilDoc::ModeOrdinary, true, 100000, 24 * 60 * 60000, true},
        {"auxiliary", CVantilDoc::ModeAuxiliary, true, 15, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.SetAutosaveEnabled(c.enabled);
        prefs.SetAutosaveInterval(c.minutes);
        // Created after the preferences are set, so that the new document picks them up.
        CVantilDoc doc(c.mode);
        OCAutoSave& autoSave = doc.GetAutoSave();
        EXPECT_EQ(autoSave.GetInterval(), c.interval);
        EXPECT_EQ(autoSave.IsRunning(), c.running);
        EXPECT_EQ(autoSave.HasBackingStore(), c.mode == CVantilDoc::ModeOrdinary);
        // An auxiliary document has no backing store, so name and folder are checked only for
        // ordinary ones.
        if (autoSave.HasBackingStore()) {
            EXPECT_TRUE(autoSave.GetBackupName().startsWith(OCFileName::GetTempPathName()));
            EXPECT_TRUE(autoSave.GetFolder().endsWith(QStringLiteral(" AutoSaves/")));
        }
    }
    prefs.SetAutosaveEnabled(enabledBefore);
    prefs.SetAutosaveInterval(minutesBefore);
}

TEST_F(DocPrompts, ATimerRoundCopiesAChangedProjectAndNotesItsNameBesideTheCopy)
{
    doc.GetAutoSave().SetFolder(dir.filePath(QStringLiteral("autosave")));
    doc.GetAutoSave().EnableAutoSave(true);
    doc.SetPathName(path);
    doc.SetTitleText(QStringLiteral("card.mivo"));
    const QString backup = doc.GetAutoSave().GetBackupName();
    // The timer's handler is called directly, so the test does not have to wait for the interval
    // to pass.
    doc.GetAutoSave().OnTimer();
    EXPECT_FALSE(QFileInfo::exists(backup)) << "nothing changed";

    doc.SetModifiedFlag(true);
    doc.GetAutoSave().OnTimer();
    ASSERT_TRUE(QFileInfo::exists(backup));
    // The side file lies beside the copy and holds the project's path and title, which the copy's
    // own name need not show.
    QFile side(OCAutoSave::SideFileOf(backup));
    ASSERT_TRUE(side.open(QIODevice::ReadOnly));
    const QByteArray described = side.readAll();
    EXPECT_TRUE(described.contains(path.toUtf8()));
    EXPECT_TRUE(described.contains("card.mivo"));
    EXPECT_TRUE(doc.IsModified()) << "the copy is not the project's own save";
    EXPECT_EQ(doc.GetPathName(), path);

    // A copy holds the changes until the next one: the following round writes nothing new.
    ASSERT_TRUE(QFile::remove(backup));
    doc.GetAutoSave().OnTimer();
    EXPECT_FALSE(QFileInfo::exists(backup));
    // An edit makes it due again.
    doc.SetModifiedFlag(true);
    doc.GetAutoSave().OnTimer();
    EXPECT_TRUE(QFileInfo::exists(backup));
}

TEST_F(DocPrompts, ForgettingTheFileLeavesAnUntitledChangedDocument)
{
    FakeTemplate docTemplate;
    doc.SetPathName(path);
    // Must be unmodified beforehand, otherwise the checks below could not show that forgetting the
    // file sets both flags.
    ASSERT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.OnDocumentCommand(CVantilDoc::CommandForgetFile));
    // The list holds the old path, so the template has to be told before the document clears it.
    EXPECT_EQ(docTemplate.removed, QStringList{path});
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Mivo Project 1"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsAutoSaveModified());
    // A command number the document does not handle is answered with false.
    EXPECT_FALSE(doc.OnDocumentCommand(57612));
}

TEST_F(DocPrompts, NewerVersionMessageOnlyForANewerProject)
{
    struct Case { QString writer; int origin; bool shown; };
    const Case kCases[] = {
        {NewerVersion(), CVantilDoc::Project, true},
        {SameVersion(), CVantilDoc::Project, false},
        {OlderVersion(), CVantilDoc::Project, false},
        {NewerVersion(), CVantilDoc::ImportedPdf, false},
        {QStringLiteral("Other Tool 9.0.0.0"), CVantilDoc::Project, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.writer.toStdString());
        OpenedFrom(c.writer, c.origin);
        // A new responder for each case starts with an empty list of requests, so the sizes 0 and
        // 1 count this case alone.
        OCScopedResponder responder{IDOK};
        EXPECT_EQ(doc.ShowNewerVersionMessage(), c.shown);
        ASSERT_EQ(responder->Asked().size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_TRUE(responder->Asked()[0].text.contains(QStringLiteral("newer version")));
            EXPECT_TRUE(responder->Asked()[0].text.contains(QStringLiteral("(") + c.writer + QStringLiteral(")")));
            EXPECT_EQ(responder->Asked()[0].type, MB_OK | MB_ICONINFORMATION);
        }
    }
}

TEST_F(DocPrompts, MissingProfilesAreListedWithTheFilesTitle)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/icc");
    ASSERT_TRUE(QDir().mkpath(folder));
    // An empty file is enough, because a profile counts as available when a file of its name is in
    // the folder.
    QFile installed(folder + QStringLiteral("/Installed Prompt Test.icc"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.close();
    doc.SetPathName(path);
    {
        OCScopedResponder responder;
        // One profile is installed and the other name is empty. Neither counts as missing, so no
        // message is shown and the answer is false.
        EXPECT_FALSE(doc.ShowMissingProfilesMessage(QString(), {QStringLiteral("Installed Prompt Test.icc"), QString()}));
        EXPECT_TRUE(responder->Asked().empty());
    }
    OCScopedResponder responder{IDOK};
    EXPECT_TRUE(doc.ShowMissingProfilesMessage(QString(), {QStringLiteral("Gone Press.icc"), QStringLiteral("Installed Prompt Test.icc")}));
    ASSERT_EQ(responder->Asked().size(), 1u);
    const OCModalRequest& asked = responder->Asked()[0];
    EXPECT_TRUE(asked.text.startsWith(QStringLiteral("The following colour profiles used by \"card.mivo\" are no longer available:\nGone Press.icc.")));
    EXPECT_FALSE(asked.text.contains(QStringLiteral("Installed Prompt Test")));
    EXPECT_EQ(asked.type, MB_OK | MB_ICONWARNING);

    // A path given names the original file, not the one read.
    responder->AddAnswer(IDOK);
    doc.ShowMissingProfilesMessage(dir.filePath(QStringLiteral("original.mivo")), {QStringLiteral("Gone Press.icc")});
    ASSERT_EQ(responder->Asked().size(), 2u);
    EXPECT_TRUE(responder->Asked()[1].text.contains(QStringLiteral("\"original.mivo\"")));
}

TEST_F(DocPrompts, AnUnusableArchiveOnLoadGetsTheLoadReportAndEverythingElseTheDefaultMessage)
{
    // Both errors are handed over as std::exception pointers, so the report has to tell them apart
    // by their actual type; a null pointer stands for an unknown error.
    const CArchiveLoadError unusable("no spread");
    const std::runtime_error other("disk full");
    struct Case { const char* name; const std::exception* error; bool saving; QString starts; };
    // The load report needs both an archive error and a load in progress. The same error while
    // saving gets the default message with the path, as do the other rows.
    const Case kCases[] = {
        {"unusable archive while loading", &unusable, false, LoadResString(400).left(10)},
        {"unusable archive while saving", &unusable, true, QStringLiteral("Failed to save project:\n\n") + path},
        {"other error while loading", &other, false, QStringLiteral("Failed to save project:\n\n") + path},
        {"unknown error", nullptr, false, QStringLiteral("Failed to save project:\n\n") + path},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OCScopedResponder responder{IDOK};
        doc.ReportSaveLoadException(path, c.error, c.saving, 8022);
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_TRUE(responder->Asked()[0].text.startsWith(c.starts)) << responder->Asked()[0].text.toStdString();
    }
}

TEST(DocFileVersion, IsFileOlderThanComparesProductThenAllFourNumbers)
{
    const QString program = LoadResString(1515);
    const qsizetype digit = std::find_if(program.begin(), program.end(), [](QChar c) { return c.isDigit(); }) - program.begin();
    const QString product = program.left(digit);
    struct Case { QString writer; int origin; bool older; };
    const Case kCases[] = {
        {product + QStringLiteral("3.2.1.0"), CVantilDoc::Project, true},
        {product + QStringLiteral("3.2.1.1"), CVantilDoc::Project, false},   // equal is not older
        {product + QStringLiteral("3.2.2.0"), CVantilDoc::Project, false},
        {product + QStringLiteral("9.0.0.0"), CVantilDoc::Project, false},
        {QStringLiteral("Other Tool 9.0.0.0"), CVantilDoc::Project, true},   // another product
        {product + QStringLiteral("no numbers"), CVantilDoc::Project, true},
        {product + QStringLiteral("9.0.0.0"), CVantilDoc::ConvertedLegacy, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.writer.toStdString());
        CVantilDoc doc;
        doc.RecreateSummaryInfo();
        doc.GetSummaryInfo()->SetAppName(c.writer);
        doc.SetOrigin(c.origin);
        EXPECT_EQ(doc.IsFileOlderThan(3, 2, 1, 1), c.older);
    }
    CVantilDoc unread;
    EXPECT_TRUE(unread.IsFileOlderThan(0, 0, 0, 0)) << "no summary";
}

TEST(DocFileVersion, AskingForTheSummaryRefreshesItWhileTheVersionChecksLeaveItAsRead)
{
    CVantilDoc doc;
    doc.SetTitleText(QStringLiteral("Card"));
    doc.RecreateSummaryInfo();
    doc.GetSummaryInfo()->SetAppName(VersionString(1, 0));
    doc.SetOrigin(CVantilDoc::Project);
    // The file is one major version ahead, so the comparison gives 1. It gives 1 again after
    // IsFileOlderThan, which shows that neither check goes through the refreshing GetSummaryInfo.
    ASSERT_EQ(doc.CompareFileVersion(), 1);
    EXPECT_FALSE(doc.IsFileOlderThan(0, 0, 0, 0));
    EXPECT_EQ(doc.CompareFileVersion(), 1) << "the checks read the file's version as it was stored";

    doc.SetTitleText(QStringLiteral("Renamed"));
    // This call brings in the new title and the program's own version string. The version the file
    // was read with is gone afterwards, so code that needs it has to compare first.
    const DocumentSummary* summary = doc.GetSummaryInfo();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetTitle(), QStringLiteral("Renamed"));
    EXPECT_EQ(summary->GetAppName(), LoadResString(1515));

    // No RecreateSummaryInfo call here: asking is enough to create the summary.
    CVantilDoc fresh;
    EXPECT_NE(fresh.GetSummaryInfo(), nullptr) << "made when missing";
}
