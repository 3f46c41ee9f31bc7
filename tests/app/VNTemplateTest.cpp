/*
 * Runs a document template with a main frame but no application around it, through opening,
 * numbering, finding, saving, reloading and closing projects. The shared fixture loads the frame,
 * then opens two empty files and one untitled project, so its tests begin with three documents in
 * that order. Messages raised on the way go to a responder installed for the test, which answers
 * in the user's place and can show what was asked. Listeners added as views record the broadcasts.
 * The string tests at the end build their own template, and only the one that opens untitled
 * projects needs a window.
 */
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/VNTemplate.h"
#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/View.h"
#include "view/History.h"

#include "support/VerifyRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A main window for the project windows of a template that has no application around it.
class TemplateMainWindow {
public:
    explicit TemplateMainWindow(CVNTemplate& docTemplate)
    {
        // A constructor cannot hold a fatal assertion, so the result is kept in loaded for the
        // test to check before it opens anything.
        loaded = frame.LoadFrame(1, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
        docTemplate.SetMDIFrame(&frame);
    }

    CMainFrame frame;
    bool loaded = false;
};

// Two projects open from (empty) files, and an untitled one.
class TemplateDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.loaded);
        ASSERT_TRUE(dir.isValid());
        // The directory has to exist for paths such as "sub/../first.mivo" to lead back to the
        // file.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        first = Open(QStringLiteral("first.mivo"));
        second = Open(QStringLiteral("second.mivo"));
        ASSERT_TRUE(first && second);
        // An empty path makes a new untitled project. It takes number 1, so the next one a test
        // opens is number 2.
        ASSERT_TRUE(docTemplate.OpenDocumentFile(QString()));
    }

    CVantilDoc* Open(const QString& name)
    {
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        // Opening for writing has created the file with no content; it is closed before the
        // template reads it. A null result means that either the file or the project could not be
        // opened.
        file.close();
        return docTemplate.OpenDocumentFile(Path(name), false);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Declared first and so destroyed last: the directory is removed only after the window and the
    // template are gone. The template in turn precedes window, whose constructor takes it.
    QTemporaryDir dir;
    CVNTemplate docTemplate;
    TemplateMainWindow window{docTemplate};
    CVantilDoc* first = nullptr;
    CVantilDoc* second = nullptr;
};

// Logs the codes one document broadcasts to its view.
class TemplateCodeListener : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc* document, int code, OCObject* /*payload*/) override
    {
        heard.push_back({document, code});
        return 0;
    }
    int Count(const CVantilDoc* document, int code) const
    {
        // The cast only matches the type of the logged pairs. The document is compared by address
        // and never read, so a count can be asked for after it has closed.
        return static_cast<int>(std::count(heard.begin(), heard.end(), std::pair<CVantilDoc*, int>{
                                               const_cast<CVantilDoc*>(document), code}));
    }
    std::vector<std::pair<CVantilDoc*, int>> heard;
};

} // namespace

TEST_F(TemplateDocuments, DocumentsAreHeldInOpeningOrderAndNewOnesNumbered)
{
    const std::vector<CVantilDoc*> documents = docTemplate.GetDocuments();
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0], first);
    EXPECT_EQ(documents[1], second);
    EXPECT_EQ(documents[2]->GetTitle(), QStringLiteral("Mivo Project 1"));
    EXPECT_EQ(first->GetTitle(), QStringLiteral("first.mivo"));
    EXPECT_EQ(first->GetDocTemplate(), &docTemplate);
    EXPECT_EQ(docTemplate.GetDocumentCount(), 3);
    EXPECT_EQ(first->CountTemplateDocuments(), 3);

    CVantilDoc* next = docTemplate.OpenDocumentFile(QString());
    ASSERT_TRUE(next);
    // The two projects opened from files used up no numbers, so the second untitled project is 2
    // and not 4.
    EXPECT_EQ(next->GetTitle(), QStringLiteral("Mivo Project 2"));
    EXPECT_FALSE(next->IsModified());
}

TEST_F(TemplateDocuments, ClosingADocumentTellsItsListenersAndTakesItOffTheTemplate)
{
    TemplateCodeListener view;
    second->AddView(&view);
    ASSERT_TRUE(second->OnCloseDocument());
    // After the close, second serves only as an address to look up in the log.
    EXPECT_EQ(view.Count(second, Broadcast::DocumentClosing), 1);
    const std::vector<CVantilDoc*> left = docTemplate.GetDocuments();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], first);
    EXPECT_EQ(docTemplate.FindOpenDocument(Path(QStringLiteral("second.mivo"))), nullptr);
}

TEST_F(TemplateDocuments, AFileThatCannotBeOpenedLeavesNoDocumentAndNoRecentEntry)
{
    CHistory recent(0, QStringLiteral("Recent File List"), QStringLiteral("File%d"), 4);
    docTemplate.SetRecentFileList(&recent);
    {
        // The OKs are there for whatever messages the failed open raises; how many come is not
        // checked.
        OCScopedResponder responder{IDOK, IDOK, IDOK};
        EXPECT_EQ(docTemplate.OpenDocumentFile(Path(QStringLiteral("missing.mivo"))), nullptr);
    }
    EXPECT_EQ(docTemplate.GetDocumentCount(), 3);
    EXPECT_TRUE(docTemplate.GetRecentFiles().isEmpty());
    // The list is a local of this test while the template lives on in the fixture, so the pointer
    // is taken back before the list goes.
    docTemplate.SetRecentFileList(nullptr);
}

TEST_F(TemplateDocuments, ColourSettingsChangesReachEveryProjectAsOneUnrecordedStep)
{
    // Held by pointer so that a listener keeps its address when the vector grows; the documents
    // are given those addresses.
    std::vector<std::unique_ptr<TemplateCodeListener>> views;
    for (CVantilDoc* document : docTemplate.GetDocuments()) {
        views.push_back(std::make_unique<TemplateCodeListener>());
        document->AddView(views.back().get());
    }
    BroadcastColourSettingsChanged(docTemplate);
    const std::vector<CVantilDoc*> documents = docTemplate.GetDocuments();
    for (size_t index = 0; index < documents.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(views[index]->Count(documents[index], Broadcast::ColoursChanged), 1);
        EXPECT_FALSE(documents[index]->IsModified()) << "no edit was recorded";
        EXPECT_FALSE(documents[index]->IsCommandOpen());
        // The listeners die with this test, before the fixture's documents, so each is taken off
        // first.
        documents[index]->RemoveView(views[index].get());
    }
}

TEST_F(TemplateDocuments, FindOpenDocumentComparesTheFilesThePathsName)
{
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("first.mivo")), Path(QStringLiteral("link.mivo"))));
    struct Case { QString path; CVantilDoc* found; };
    // Different spellings and a link must lead to the same open project. "First.mivo" finds
    // nothing only where the file system tells capitals apart, so that row depends on one that
    // does. The empty path must find nothing even though an untitled project is open.
    const Case kCases[] = {
        {Path(QStringLiteral("first.mivo")), first},
        {Path(QStringLiteral("second.mivo")), second},
        {Path(QStringLiteral("sub/../first.mivo")), first},
        {Path(QStringLiteral("./second.mivo")), second},
        {Path(QStringLiteral("link.mivo")), first},
        {Path(QStringLiteral("First.mivo")), nullptr},
        {Path(QStringLiteral("third.mivo")), nullptr},
        {QString(), nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(docTemplate.FindOpenDocument(c.path), c.found);
    }
}

TEST_F(TemplateDocuments, SavingOverAnotherOpenProjectIsRefusedAndItsFileKept)
{
    {
        OCScopedResponder responder{IDOK};
        // The roundabout spelling makes the refusal depend on which file is meant and not on the
        // text of the path.
        EXPECT_FALSE(second->DoSave(Path(QStringLiteral("sub/../first.mivo")), true));
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("The file cannot be written to, and may be open already"));
    }
    // The file was created empty, so a size of 0 shows that the refused save wrote nothing into
    // it.
    EXPECT_EQ(QFileInfo(Path(QStringLiteral("first.mivo"))).size(), 0);
    EXPECT_EQ(second->GetPathName(), Path(QStringLiteral("second.mivo")));

    OCScopedResponder silent;
    // Saving a project over its own file must not count as a clash with an open project, and no
    // message may appear.
    EXPECT_TRUE(first->DoSave(first->GetPathName(), true));
    EXPECT_GT(QFileInfo(Path(QStringLiteral("first.mivo"))).size(), 0);
    EXPECT_TRUE(silent->Asked().empty());
}

TEST_F(TemplateDocuments, ReloadingReadsTheFileAgainAndFailsWhenItIsGone)
{
    const int pages = first->GetPageCount();
    // A change that exists only in memory, so getting the old page count back proves that the file
    // was read again.
    first->SetPageCount(pages + 2);
    first->SetModifiedFlag(true);
    ASSERT_TRUE(docTemplate.ReloadDocument(*first));
    EXPECT_EQ(first->GetPageCount(), pages);
    EXPECT_FALSE(first->IsModified());
    EXPECT_EQ(first->GetPathName(), Path(QStringLiteral("first.mivo")));

    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("second.mivo"))));
    OCScopedResponder responder{IDOK, IDOK, IDOK};
    EXPECT_FALSE(docTemplate.ReloadDocument(*second));
    EXPECT_FALSE(responder->Asked().empty()) << "the failed read is reported";
}

TEST_F(TemplateDocuments, AChildFrameClosedForACallerThatAskedAlreadyClosesItsProjectWithoutAskingAgain)
{
    // An edited project would give a reason to ask before closing, which is what makes the empty
    // list of questions below mean something.
    second->SetModifiedFlag(true);
    ASSERT_EQ(second->GetViewCount(), 1);
    CFrameWnd* frame = second->GetView(0)->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    OCScopedResponder responder;
    CChildFrame::CloseChildFrame(frame);
    EXPECT_TRUE(responder->Asked().empty());
    const std::vector<CVantilDoc*> left = docTemplate.GetDocuments();
    // Looks for the address only, since the project has been closed by now.
    EXPECT_EQ(std::find(left.begin(), left.end(), second), left.end());
    EXPECT_EQ(left.size(), 2u);
}

// Answers every question with OK, noting whether the wait cursor showed while it was asked.
class TemplateCursorWatcher final : public OCMessageResponder {
public:
    int Respond(const OCModalRequest&) override
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // Once set, the flag stays set, so a later message shown without the wait cursor does not
        // erase what an earlier one saw.
        waitShown = waitShown || (cursor && cursor->shape() == Qt::WaitCursor);
        return IDOK;
    }
    bool waitShown = false;
};

TEST_F(TemplateDocuments, OpeningShowsTheWaitCursorAndTakesItDownHoweverTheOpenEnds)
{
    auto watcher = std::make_unique<TemplateCursorWatcher>();
    // Ownership moves to OCSetResponder on the next line, so this plain pointer is how the test
    // still reaches the watcher. It holds until the previous responder is put back, which is why
    // waitShown is read before that.
    TemplateCursorWatcher* watching = watcher.get();
    std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::move(watcher));
    EXPECT_EQ(docTemplate.OpenDocumentFile(Path(QStringLiteral("missing.mivo"))), nullptr);
    EXPECT_TRUE(watching->waitShown);
    OCSetResponder(std::move(previous));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(TemplateStrings, EveryFieldButTheWindowTitleAnswersFromTheExpandedStrings)
{
    CVNTemplate docTemplate;
    struct Case { CDocTemplate::DocStringIndex index; bool found; const char* text; };
    // The window title and index 7, which is past the last field, both answer false and leave the
    // caller's text alone. The document name keeps its trailing space because the number is put
    // straight after it.
    const Case kCases[] = {
        {CDocTemplate::windowTitle, false, "kept"},
        {CDocTemplate::docName, true, "Mivo Project "},
        {CDocTemplate::fileNewName, true, "Mivo Project"},
        {CDocTemplate::filterName, true, "Mivora Project (*.mivo)"},
        {CDocTemplate::filterExt, true, ".mivo"},
        {CDocTemplate::regFileTypeId, true, "Orvex.Mivora"},
        {CDocTemplate::regFileTypeName, true, "Mivora Project"},
        {static_cast<CDocTemplate::DocStringIndex>(7), false, "kept"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        QString out = QStringLiteral("kept");
        EXPECT_EQ(docTemplate.GetDocString(out, c.index), c.found);
        EXPECT_EQ(out, QString::fromUtf8(c.text));
    }
    // The window title is expanded too, though no caller reads it through GetDocString.
    const QString previous = docTemplate.ReplaceDocStrings(QStringLiteral("x"));
    EXPECT_TRUE(previous.startsWith(QStringLiteral("Mivora ")));
    // No placeholder mark may be left once the title has been expanded.
    EXPECT_FALSE(previous.contains(QStringLiteral("%=")));
}

TEST(TemplateStrings, ReplacingTheStringsReturnsTheOldOnesAndAnEmptyOrMissingSetChangesNothing)
{
    CVNTemplate docTemplate;
    // Seven fields separated by line breaks, in the order of the index from the window title on;
    // ".vna" is the fifth, which filterExt reads.
    const QString animation = QStringLiteral("Title\nMivo Animation \nMivo Animation\nAnimations (*.vna)\n.vna\nA.B\nAnimation");
    const QString project = docTemplate.ReplaceDocStrings(animation);
    EXPECT_TRUE(project.contains(QStringLiteral("\nMivo Project \n")));
    QString name;
    ASSERT_TRUE(docTemplate.GetDocString(name, CDocTemplate::filterExt));
    EXPECT_EQ(name, QStringLiteral(".vna"));

    // A refused set returns an empty string instead of the old strings, so a caller can tell it
    // from a replacement. The name checked below shows that the animation strings survived both
    // attempts.
    EXPECT_EQ(docTemplate.ReplaceDocStrings(QString()), QString());
    {
        VerifyRecorder verify;   // a missing resource is a failed check of the string table
        EXPECT_EQ(docTemplate.SetDocStrings(49999), QString());
    }
    ASSERT_TRUE(docTemplate.GetDocString(name, CDocTemplate::docName));
    EXPECT_EQ(name, QStringLiteral("Mivo Animation "));

    // Resource 1 brings the project strings back, as written.
    EXPECT_EQ(docTemplate.SetDocStrings(1), animation);
    ASSERT_TRUE(docTemplate.GetDocString(name, CDocTemplate::docName));
    EXPECT_EQ(name, QStringLiteral("Mivo Project "));
}

TEST(TemplateStrings, UntitledDocumentsAreNumberedFromTheDocumentNameOrCalledUntitled)
{
    CVNTemplate docTemplate;
    TemplateMainWindow window(docTemplate);
    ASSERT_TRUE(window.loaded);
    CVantilDoc* first = docTemplate.OpenDocumentFile(QString());
    CVantilDoc* second = docTemplate.OpenDocumentFile(QString());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetTitle(), QStringLiteral("Mivo Project 1"));
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Mivo Project 2"));

    docTemplate.SetUntitledTitle(*first, 7);
    EXPECT_EQ(first->GetTitle(), QStringLiteral("Mivo Project 7"));
    // Giving a project the number 7 does not move the count to 7.
    EXPECT_EQ(docTemplate.m_nUntitledCount, 3);

    // A document name field that is empty, or strings without one, give the generic title and no number.
    for (const QString& strings : {QStringLiteral("Title\n\nNew"), QStringLiteral("Title only")}) {
        SCOPED_TRACE(strings.toStdString());
        // The first set has an empty second field and the other has no second field at all; both
        // must lead to the same plain title.
        docTemplate.ReplaceDocStrings(strings);
        CVantilDoc* untitled = docTemplate.OpenDocumentFile(QString());
        ASSERT_TRUE(untitled);
        EXPECT_EQ(untitled->GetTitle(), QStringLiteral("Untitled"));
    }
    // The count went from 3 to 5, so the two projects called "Untitled" were counted although
    // their titles show no number.
    EXPECT_EQ(docTemplate.m_nUntitledCount, 5);
}
