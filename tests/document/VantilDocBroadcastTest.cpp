// Who hears a document's notifications, in which order, and who does not.
#include "VantilDocTestSupport.h"

#include "document/BroadcastCodes.h"
#include "document/DocumentChangeWorker.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "document/Selection.h"

#include <gtest/gtest.h>

using doctest::LogCmd;
using doctest::LogListener;

namespace {

// Sets the process's dock farm for one test.
class FarmScope {
public:
    // The farm is a static setting shared by every document. One left in place would go on hearing
    // documents of later tests, through a pointer to a dead listener.
    explicit FarmScope(IDocListener* farm) { CVantilDoc::SetDockFarm(farm); }
    // Sets null rather than the farm that was there before, so after a nested scope ends there is
    // no farm at all.
    ~FarmScope() { CVantilDoc::SetDockFarm(nullptr); }
};

TEST(DocBroadcastTest, ViewsAndDockFarmHearEveryNotificationAndTheFarmAnswers)
{
    LogListener view;
    LogListener farm(42);
    FarmScope scope(&farm);
    CVantilDoc doc;
    doc.AddView(&view);
    doc.AddView(&view);   // attached once only

    // The farm was built with 42, and that is the answer returned although a view listens too.
    EXPECT_EQ(doc.BroadcastHint(Broadcast::PagesEdited), 42);
    EXPECT_EQ(view.m_log, QStringList{"26"});
    EXPECT_EQ(farm.m_log, QStringList{"26"});
    EXPECT_EQ(view.m_document, &doc);

    // One removal is enough after two AddView calls, because the second call added nothing. The
    // log keeps its single "26" through the next broadcast.
    doc.RemoveView(&view);
    doc.BroadcastHint(Broadcast::PagesEdited);
    EXPECT_EQ(view.m_log, QStringList{"26"});
}

TEST(DocBroadcastTest, EditsAndTransformsStopRenderingFirst)
{
    LogListener view;   // views outlive the document they show
    LogListener farm;
    FarmScope scope(&farm);
    CVantilDoc doc;
    doc.AddView(&view);
    for (const int code : {Broadcast::ObjectsEditing, Broadcast::SelectionTransforming}) {
        SCOPED_TRACE(code);
        // Both passes share the document and its listeners, so without clearing, the second pass
        // would compare four entries with two.
        view.m_log.clear();
        farm.m_log.clear();
        doc.BroadcastHint(code);
        // Code 30 with 1 after the slash tells listeners to stop rendering. It must come before
        // the edit code itself.
        const QStringList expected{"30/1", QString::number(code)};
        EXPECT_EQ(view.m_log, expected);
        EXPECT_EQ(farm.m_log, expected);
    }
}

TEST(DocBroadcastTest, AuxiliaryDocumentTellsNoOne)
{
    for (const int mode : {CVantilDoc::ModeAuxiliary, CVantilDoc::ModeAuxiliary2}) {
        SCOPED_TRACE(mode);
        CVantilDoc doc(mode);
        LogListener view;
        LogListener farm(42);
        FarmScope scope(&farm);
        doc.AddView(&view);

        // With nobody told, the call returns the document's mode instead of the farm's 42.
        EXPECT_EQ(doc.BroadcastHint(Broadcast::ObjectsEditing), mode);
        QStringList log;
        EXPECT_TRUE(doc.DoCommand(MakePtr<LogCmd>(QStringLiteral("a"), &log)));
        EXPECT_TRUE(doc.IsModified()) << "the edit itself is kept";
        EXPECT_EQ(doc.GetChangeWorker(), nullptr);

        EXPECT_TRUE(view.m_log.isEmpty());
        EXPECT_TRUE(farm.m_log.isEmpty());
        // The view is declared after the document and dies first, so it has to be detached while
        // both are alive.
        doc.RemoveView(&view);
    }
}

TEST(DocBroadcastTest, ViewDetachedDuringANotificationIsNotToldAnyMore)
{
    CVantilDoc doc;
    LogListener second;
    struct Detacher : IDocListener {
        CVantilDoc* doc;
        IDocListener* other;
        int OnDocUpdate(CVantilDoc*, int, OCObject*) override
        {
            // Changes the list of views while the document is going through it. The detacher was
            // attached first, so it is told before the other view.
            doc->RemoveView(other);
            return 0;
        }
    } first;
    first.doc = &doc;
    first.other = &second;
    doc.AddView(&first);
    doc.AddView(&second);

    doc.BroadcastHint(Broadcast::PagesEdited);
    EXPECT_TRUE(second.m_log.isEmpty());
    doc.RemoveView(&first);
}

TEST(DocBroadcastTest, ObjectsEditedMarksTheDocumentsAndTheGivenSelectionChanged)
{
    CVantilDoc doc;
    doc.InsertSpread(0, MakePtr<CSpread>());
    CSelection* own = doc.GetSelection();
    ASSERT_NE(own, nullptr);
    CSelection other(&doc);
    // Both selections start out sorted by depth, so SortNone further down can only come from the
    // broadcast.
    for (CSelection* selection : {own, &other}) {
        selection->SetSpreadIndex(0);
        selection->SortObjects(CSelection::SortDepth, false);
        ASSERT_EQ(selection->GetSortOrder(), CSelection::SortDepth);
    }

    doc.BroadcastHint(Broadcast::ObjectsEdited, &other);
    // The document's own selection is reset although only the other one was passed along.
    EXPECT_EQ(own->GetSortOrder(), CSelection::SortNone);
    EXPECT_EQ(other.GetSortOrder(), CSelection::SortNone);
}

TEST(DocBroadcastTest, ChangeWorkerCollectsObjectChangesUntilTheGroupCloses)
{
    CVantilDoc doc;
    DocumentChangeWorker* worker = doc.GetChangeWorker();
    ASSERT_NE(worker, nullptr);

    doc.BeginCommand();
    doc.BroadcastHint(Broadcast::ObjectsEdited);
    doc.BroadcastHint(Broadcast::PagesEdited);   // not about objects
    doc.BroadcastHint(Broadcast::LayersEdited);
    // Objects and layers give 7 and 10; the pages code, 26, is not collected.
    EXPECT_EQ(worker->GetOpenGroupCodes(), (std::vector<int>{7, 10}));
    EXPECT_TRUE(worker->GetDueCodes().empty());
    doc.EndCommand();
    EXPECT_TRUE(worker->GetOpenGroupCodes().empty());
    EXPECT_EQ(worker->GetDueCodes(), (std::vector<int>{7, 10}));

    // With no group open the code, 17, becomes due at once.
    doc.BroadcastHint(Broadcast::ColoursChanged);
    EXPECT_EQ(worker->GetDueCodes(), (std::vector<int>{7, 10, 17}));
    worker->Rescan(0);
    EXPECT_TRUE(worker->GetDueCodes().empty());
}

} // namespace
