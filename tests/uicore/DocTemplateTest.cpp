/*
 * Drives documents through their life under a template: creating, opening, finding, saving,
 * closing and destroying. LoggingTemplate makes LoggingDocuments through a factory and stands in
 * for the window side, and both write to one log owned by the fixture, so tests can compare the
 * exact order of steps. Failures are switched on by flags, and files live in a temporary
 * directory. Scripted answers replace the message box and the prompt for a file name.
 */
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/uicore/DocTemplate.h"
#include "platform/uicore/Document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kNamedTemplate = 500;     // names its documents "Poster "
constexpr UINT kNamelessTemplate = 501;  // names none: documents are "Untitled"

// A document that logs its steps; opening fails for files whose name holds "bad".
class LoggingDocument : public CDocument {
public:
    explicit LoggingDocument(std::vector<std::string>& log) : m_log(log) {}
    // The CDocument part is still alive here, so the title can be read. A document that was never
    // given one logs "destroyed " with the trailing space.
    ~LoggingDocument() override { m_log.push_back("destroyed " + GetTitle().toStdString()); }

    // Set by the template's factory, because OpenDocumentFile creates and starts the document in
    // one call and a test cannot step in between.
    bool failNew = false;
    bool saveFails = false;
    QString promptAnswer;
    std::vector<QString> savedTo;

    void DeleteContents() override { m_log.push_back("delete contents"); }
    // A failure returns before the base class runs, so it logs no "delete contents".
    bool OnNewDocument() override { return !failNew && CDocument::OnNewDocument(); }
    bool OnOpenDocument(const QString& path) override
    {
        return !path.contains(QStringLiteral("bad")) && CDocument::OnOpenDocument(path);
    }
    bool OnSaveDocument(const QString& path) override
    {
        // Returns before the path is recorded and before the base class runs, so savedTo lists no
        // refused save and the document stays modified.
        if (saveFails)
            return false;
        savedTo.push_back(path);
        return CDocument::OnSaveDocument(path);
    }

protected:
    // The default empty answer stands for a prompt that was cancelled, and DoFileSave then returns
    // false.
    QString PromptForSaveName(const QString& /*proposed*/) override { return promptAnswer; }

private:
    std::vector<std::string>& m_log;
};

// A template with a window side that logs what it is asked, and whose frames fail on request.
class LoggingTemplate : public CMultiDocTemplate {
public:
    // The factory captures the two reference parameters and not this, as the base class is
    // constructed before m_log exists. The flag is read each time a document is made, so a test
    // can change it between calls; log and flag must outlive the template.
    LoggingTemplate(UINT resId, std::vector<std::string>& log, bool& failNextDocument)
        : CMultiDocTemplate(resId, [&log, &failNextDocument] {
              auto document = std::make_unique<LoggingDocument>(log);
              document->failNew = failNextDocument;
              return document;
          }),
          m_log(log)
    {
    }

    bool failFrames = false;
    std::vector<QString> recent;

    bool CreateNewFrame(CDocument& /*document*/, bool /*visible*/) override
    {
        // Logged even when the frame is about to fail, so the log shows the attempt.
        m_log.push_back("frame");
        return !failFrames;
    }
    void InitialUpdateFrame(CDocument& document, bool /*visible*/) override
    {
        m_log.push_back("initial update " + document.GetTitle().toStdString());
    }
    void CloseFrames(CDocument& /*document*/) override { m_log.push_back("close frames"); }
    void UpdateFrameTitles(CDocument& document) override
    {
        m_log.push_back("retitle " + document.GetTitle().toStdString());
    }
    void AddToRecentFileList(const QString& path) override { recent.push_back(path); }

private:
    std::vector<std::string>& m_log;
};

class DocTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each entry is an id, a tab and a text, ended by a real newline. The doubled backslash
        // puts a literal \n inside the text of 500, splitting it into three parts; the second,
        // "Poster " with its space, gives titles such as "Poster 1". The text of 501 is empty, so
        // its documents fall back to "Untitled".
        OCResString::SetTableText(QStringLiteral("500\tPosters\\nPoster \\nPoster\n501\t\n61443\tUntitled\n"));
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // directory.
        ASSERT_TRUE(dir.isValid());
    }

    // Creates an empty file and returns its path. On failure the result is an empty string, which
    // OpenDocumentFile would take as a request for a new document.
    QString MakeFile(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) ? dir.filePath(name) : QString();
    }

    // Declared before docTemplate, which keeps references to the log and the flag. Members are
    // destroyed in reverse order, so both are still there for documents that log while the
    // template goes.
    std::vector<std::string> log;
    bool failNextDocument = false;
    QTemporaryDir dir;
    LoggingTemplate docTemplate{kNamedTemplate, log, failNextDocument};
};

} // namespace

TEST_F(DocTemplateTest, DocumentsAreAddedInOrderAndRemovedByAddress)
{
    CDocument* first = docTemplate.AddDocument(std::make_unique<LoggingDocument>(log));
    CDocument* second = docTemplate.AddDocument(std::make_unique<LoggingDocument>(log));
    EXPECT_EQ(first->GetDocTemplate(), &docTemplate);
    EXPECT_EQ(docTemplate.GetDocuments(), (std::vector<CDocument*>{first, second}));
    // With two documents the valid indexes are 0 and 1; one past the end and a negative index both
    // give null.
    EXPECT_EQ(docTemplate.GetDocument(2), nullptr);
    EXPECT_EQ(docTemplate.GetDocument(-1), nullptr);

    // Lives on the stack and was never added, so RemoveDocument must neither change the list nor
    // delete it.
    LoggingDocument stranger(log);
    docTemplate.RemoveDocument(&stranger);
    EXPECT_EQ(docTemplate.GetDocumentCount(), 2);

    // Hands ownership to the caller and clears the link to the template, whereas RemoveDocument
    // below destroys the document at once.
    std::unique_ptr<CDocument> released = docTemplate.ReleaseDocument(first);
    ASSERT_EQ(released.get(), first);
    EXPECT_EQ(released->GetDocTemplate(), nullptr);
    docTemplate.RemoveDocument(second);
    EXPECT_EQ(docTemplate.GetDocumentCount(), 0);
    // This is the entry of second: released still holds the first document until the test ends.
    EXPECT_EQ(log.back(), "destroyed ");
}

TEST_F(DocTemplateTest, NewDocumentsAreNumberedAfterTheTemplatesDocumentName)
{
    CDocument* first = docTemplate.OpenDocumentFile(QString());
    CDocument* second = docTemplate.OpenDocumentFile(QString());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetTitle(), QStringLiteral("Poster 1"));
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Poster 2"));
    EXPECT_FALSE(first->IsModified());
    EXPECT_TRUE(first->GetPathName().isEmpty());
    // The frame is made before the document is set up, and the title is set before the initial
    // update, so the views' first update already sees "Poster 1".
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "delete contents", "retitle Poster 1", "initial update Poster 1",
                                             "frame", "delete contents", "retitle Poster 2",
                                             "initial update Poster 2"}));

    // A second template on the same log and flag; with no document name of its own, its title
    // carries no number.
    LoggingTemplate nameless(kNamelessTemplate, log, failNextDocument);
    CDocument* untitled = nameless.OpenDocumentFile(QString());
    ASSERT_TRUE(untitled);
    EXPECT_EQ(untitled->GetTitle(), QStringLiteral("Untitled"));
}

TEST_F(DocTemplateTest, OpeningNamesTheDocumentAfterItsFileAndRemembersIt)
{
    const QString path = MakeFile(QStringLiteral("card.poster"));
    // The "/./" checks that the path is cleaned before it is stored, as the document must report
    // the same path MakeFile returned.
    CDocument* document = docTemplate.OpenDocumentFile(dir.path() + QStringLiteral("/./card.poster"));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->GetTitle(), QStringLiteral("card.poster"));
    EXPECT_EQ(docTemplate.recent, std::vector<QString>{path});

    ASSERT_TRUE(docTemplate.OpenDocumentFile(path, false));
    EXPECT_EQ(docTemplate.recent.size(), 1u) << "not remembered without addToMRU";
    // Only new documents take a number; the files opened here leave the count at 0.
    EXPECT_EQ(docTemplate.m_nUntitledCount, 0);
}

TEST_F(DocTemplateTest, AFailedOpenLeavesNoDocumentBehind)
{
    struct Case { const char* name; QString path; bool failFrames; bool failNew; };
    // Each row stops at another point: the document refuses the file, the frame fails, or the new
    // document fails. The files are made while the table is built, before any flag is set.
    const Case kCases[] = {
        {"file the document refuses", MakeFile(QStringLiteral("bad.poster")), false, false},
        {"frame that cannot be made", MakeFile(QStringLiteral("good.poster")), true, false},
        {"new document that fails", QString(), false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Both flags are set from every row, so a failure switched on for one case does not carry
        // over to the next.
        docTemplate.failFrames = c.failFrames;
        failNextDocument = c.failNew;
        EXPECT_EQ(docTemplate.OpenDocumentFile(c.path), nullptr);
        EXPECT_EQ(docTemplate.GetDocumentCount(), 0);
        EXPECT_TRUE(docTemplate.recent.empty());
        ASSERT_FALSE(log.empty());
        // Searching only at position 0 makes this a prefix test, since the title that follows
        // differs from case to case.
        EXPECT_EQ(log.back().rfind("destroyed", 0), 0u) << "the document is destroyed";
    }
    EXPECT_EQ(docTemplate.m_nUntitledCount, 0) << "a failed new takes no number";
}

TEST_F(DocTemplateTest, FindOpenDocumentComparesFilesAndSkipsUntitledDocuments)
{
    const QString path = MakeFile(QStringLiteral("card.poster"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // This document has an empty path, so a plain comparison would return it for the empty path
    // asked for at the end; null is expected there.
    ASSERT_TRUE(docTemplate.OpenDocumentFile(QString()));
    CDocument* card = docTemplate.OpenDocumentFile(path);
    // The detour through "sub/.." names the same file, so the match cannot rest on comparing the
    // text of the paths.
    EXPECT_EQ(docTemplate.FindOpenDocument(dir.filePath(QStringLiteral("sub/../card.poster"))), card);
    EXPECT_EQ(docTemplate.FindOpenDocument(dir.filePath(QStringLiteral("Card.poster"))), nullptr);
    EXPECT_EQ(docTemplate.FindOpenDocument(QString()), nullptr);
}

TEST_F(DocTemplateTest, ClosingADocumentClosesItsFramesAndDestroysIt)
{
    CDocument* kept = docTemplate.OpenDocumentFile(QString());
    CDocument* closed = docTemplate.OpenDocumentFile(QString());
    ASSERT_TRUE(kept && closed);
    log.clear();
    EXPECT_TRUE(closed->OnCloseDocument());
    // The frames go first, then the contents, then the document itself. The closed pointer is
    // dangling from here on and is not used again.
    EXPECT_EQ(log, (std::vector<std::string>{"close frames", "delete contents", "destroyed Poster 2"}));
    EXPECT_EQ(docTemplate.GetDocuments(), std::vector<CDocument*>{kept});

    // Without automatic deletion the document survives its own closing, so kept stays valid and
    // listed.
    kept->m_bAutoDelete = false;
    EXPECT_TRUE(kept->OnCloseDocument());
    EXPECT_EQ(docTemplate.GetDocumentCount(), 1) << "a document that does not delete itself stays";
}

TEST_F(DocTemplateTest, CloseAllDocumentsDestroysTheLastOpenedFirst)
{
    ASSERT_TRUE(docTemplate.OpenDocumentFile(QString()));
    ASSERT_TRUE(docTemplate.OpenDocumentFile(QString()));
    log.clear();
    docTemplate.CloseAllDocuments();
    // Unlike OnCloseDocument, this way of closing logs no "delete contents"; each document's
    // frames close just before it is destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"close frames", "destroyed Poster 2", "close frames",
                                             "destroyed Poster 1"}));
    EXPECT_EQ(docTemplate.GetDocumentCount(), 0);
}

TEST_F(DocTemplateTest, ModifiedFlagAndTitle)
{
    CDocument* document = docTemplate.OpenDocumentFile(QString());
    ASSERT_TRUE(document);
    document->SetModifiedFlag();
    EXPECT_TRUE(document->IsModified());
    document->SetTitle(QStringLiteral("Banner"));
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Banner"));
    // The new title reaches the window side through the template's UpdateFrameTitles, which writes
    // this entry.
    EXPECT_EQ(log.back(), "retitle Banner");
    EXPECT_TRUE(document->IsModified()) << "retitling changes no content";
}

TEST_F(DocTemplateTest, SaveModifiedAsksOnlyForAModifiedDocument)
{
    // The cast holds because the factory of this template makes nothing but LoggingDocument.
    auto* document = static_cast<LoggingDocument*>(docTemplate.OpenDocumentFile(MakeFile(QStringLiteral("a.poster"))));
    ASSERT_TRUE(document);
    {
        // Scripted with no answers; its own scope ends it before the loop sets up responders that
        // have one.
        OCScopedResponder none;
        EXPECT_TRUE(document->SaveModified());
        EXPECT_TRUE(none->Asked().empty());
    }
    struct Case { int answer; bool saveFails; bool mayClose; size_t saves; };
    // A failed save after IDYES must block closing, or the changes would be lost: mayClose is
    // false and savedTo stays empty. IDNO allows closing with the document still modified, and
    // IDCANCEL blocks it without a save.
    const Case kCases[] = {
        {IDYES, false, true, 1}, {IDYES, true, false, 0}, {IDNO, false, true, 0}, {IDCANCEL, false, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.answer);
        // One document serves all four rows, so the saved paths are cleared and the modified flag
        // is set again each time; the first row's save has cleared it.
        document->savedTo.clear();
        document->saveFails = c.saveFails;
        document->SetModifiedFlag();
        OCScopedResponder responder{c.answer};
        EXPECT_EQ(document->SaveModified(), c.mayClose);
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Save changes to a.poster?"));
        EXPECT_EQ(document->savedTo.size(), c.saves);
        // Nothing but a successful save clears the flag, so it must be set exactly when no path
        // was recorded.
        EXPECT_EQ(document->IsModified(), c.saves == 0);
    }
}

TEST_F(DocTemplateTest, SavingAnUntitledDocumentAsksForANameAndTakesIt)
{
    auto* document = static_cast<LoggingDocument*>(docTemplate.OpenDocumentFile(QString()));
    ASSERT_TRUE(document);
    document->SetModifiedFlag();
    EXPECT_FALSE(document->DoFileSave()) << "no name given: nothing saved";
    EXPECT_TRUE(document->savedTo.empty());

    const QString chosen = dir.filePath(QStringLiteral("chosen.poster"));
    document->promptAnswer = chosen;
    EXPECT_TRUE(document->DoFileSave());
    EXPECT_EQ(document->GetPathName(), chosen);
    EXPECT_EQ(document->GetTitle(), QStringLiteral("chosen.poster"));
    EXPECT_FALSE(document->IsModified());

    const QString copy = dir.filePath(QStringLiteral("copy.poster"));
    // With false as second argument the file is written but its path is not adopted.
    EXPECT_TRUE(document->DoSave(copy, false));
    EXPECT_EQ(document->GetPathName(), chosen) << "a copy leaves the document's name";
}

TEST_F(DocTemplateTest, TheDocumentHandlesFileSaveAndSaveAs)
{
    auto* document = static_cast<LoggingDocument*>(docTemplate.OpenDocumentFile(MakeFile(QStringLiteral("a.poster"))));
    ASSERT_TRUE(document);
    // Kept as a copy, because Save As below changes the document's path.
    const QString own = document->GetPathName();
    const QString other = dir.filePath(QStringLiteral("b.poster"));
    // Set before Save too, which shows that a document with a path of its own does not use the
    // prompt.
    document->promptAnswer = other;

    EXPECT_TRUE(document->OnCmdMsg(CDocument::kFileSaveCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(document->savedTo, std::vector<QString>{own}) << "Save writes the document's own file";
    EXPECT_TRUE(document->OnCmdMsg(CDocument::kFileSaveAsCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(document->savedTo, (std::vector<QString>{own, other})) << "Save As asks for a name";
    EXPECT_EQ(document->GetPathName(), other);
}
