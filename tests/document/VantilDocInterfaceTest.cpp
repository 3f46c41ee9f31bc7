// The document interface: the defaults of the abstract base and the small operations of the document.
#include "document/Document.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Overrides nothing, so every call in the test below lands in the default that Document itself
// supplies. It can be instantiated only while the base has no pure virtual function.
class BareDocument : public Document {};

TEST(DocumentBaseTest, LeftOutOperationsReportAndAnswerNeutrally)
{
    BareDocument doc;
    int unit = 0;
    double factor = 0.0;
    struct Case {
        const char* name;
        std::function<bool()> neutral;
    };
    // Each entry must call the document exactly once, because the loop expects exactly one
    // reported failure per entry. GetDisplayUnit fills two variables that start at 0 and 0.0, so
    // finding 5 and 1.0 shows that the default really wrote them.
    const Case cases[] = {
        {"GetProgress", [&] { return doc.GetProgress() == nullptr; }},
        {"GetTitle", [&] { return doc.GetTitle().isEmpty(); }},
        {"IsModified", [&] { return !doc.IsModified(); }},
        {"SetModifiedFlag", [&] { doc.SetModifiedFlag(true); return true; }},
        {"GetSpreadCount", [&] { return doc.GetSpreadCount() == -1; }},
        {"GetNumPages", [&] { return doc.GetNumPages() == -1; }},
        {"GetCurrentPage", [&] { return doc.GetCurrentPage() == -1; }},
        {"GetDisplayUnit", [&] { doc.GetDisplayUnit(unit, factor); return unit == 5 && factor == 1.0; }},
        {"GetDocModel", [&] { return doc.GetDocModel() == nullptr; }},
        {"GetPrintInfo", [&] { return doc.GetPrintInfo() == nullptr; }},
        {"GetTextRoot", [&] { return doc.GetTextRoot() == nullptr; }},
        {"GetColourManager", [&] { return doc.GetColourManager() == nullptr; }},
        {"GetResourceManager", [&] { return doc.GetResourceManager() == nullptr; }},
        {"PrepareText", [&] { doc.PrepareText(); return true; }},
        {"GetSummaryInfo", [&] { return doc.GetSummaryInfo() == nullptr; }},
        {"Contains", [&] { return !doc.Contains(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is compared as a difference, so failures reported by earlier cases or tests do
        // not matter.
        const long before = OCAssertFailureCount();
        EXPECT_TRUE(c.neutral());
        EXPECT_EQ(OCAssertFailureCount(), before + 1);
    }
}

TEST(DocumentTest, NewDocumentHasItsPartsAndIsUnmodified)
{
    CVantilDoc doc;
    EXPECT_NE(doc.GetSelection(), nullptr);
    EXPECT_NE(doc.GetCmdStack(), nullptr);
    EXPECT_NE(doc.GetDocModel(), nullptr);
    EXPECT_NE(doc.GetPrintInfo(), nullptr);
    EXPECT_NE(doc.GetDrawingScale(), nullptr);
    EXPECT_NE(doc.GetSnapGrid(), nullptr);
    EXPECT_NE(doc.GetColourManager(), nullptr);
    EXPECT_NE(doc.GetAnimationInfo(), nullptr);
    EXPECT_NE(doc.GetChangeWorker(), nullptr);
    EXPECT_EQ(doc.GetOrigin(), CVantilDoc::New);
    EXPECT_EQ(doc.GetDocType(), CVantilDoc::TypeNormal);
    EXPECT_TRUE(doc.IsBusy()) << "not ready until a page model is applied";
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.IsCommandOpen());
}

// The type is written through the document and read from the model, then the other way round, so a
// second copy kept in the document would show up as a mismatch. Keyframe animations answer kind 1,
// frame animations kind 2.
TEST(DocumentTest, DocumentTypeLivesInThePageModel)
{
    CVantilDoc doc;
    doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    EXPECT_EQ(doc.GetDocModel()->GetType(), CVantilDoc::TypeKeyframeAnimation);
    EXPECT_TRUE(doc.IsKeyframeAnimation());
    EXPECT_EQ(doc.GetAnimationKind(), 1);
    doc.GetDocModel()->SetType(CVantilDoc::TypeAnimation);
    EXPECT_TRUE(doc.IsFrameAnimation());
    EXPECT_EQ(doc.GetAnimationKind(), 2);
}

TEST(DocumentTest, TitleWithMarkShowsTheModifiedStateOnce)
{
    struct Case {
        const char* title;
        bool modified;
        const char* shown;
    };
    const Case cases[] = {
        {"Card", true, "Card *"},
        {"Card *", true, "Card *"},
        {"Card", false, "Card"},
        {"", true, " *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new document for each case keeps the title and modified flag of the previous case out
        // of this one.
        CVantilDoc doc;
        doc.SetTitleText(QString::fromLatin1(c.title));
        doc.SetModifiedFlag(c.modified);
        EXPECT_EQ(doc.GetTitleWithMark(), QString::fromLatin1(c.shown));
    }
}

// Locks are counted: after two locks and one unlock, one is still held, so the data is not yet
// unlocked and IsRenderDataLockedOnce answers true.
TEST(DocumentTest, RenderLockIsHeldUntilTheLastUnlock)
{
    CVantilDoc doc;
    doc.LockRenderData();
    doc.LockRenderData();
    doc.UnlockRenderData();
    EXPECT_FALSE(doc.IsRenderDataUnlocked());
    EXPECT_TRUE(doc.IsRenderDataLockedOnce());
    doc.UnlockRenderData();
    EXPECT_TRUE(doc.IsRenderDataUnlocked());

    // An unlock with no lock held reports one failure and must leave the count at zero. A count of
    // -1 would swallow the next lock.
    const long before = OCAssertFailureCount();
    doc.UnlockRenderData();
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
    EXPECT_TRUE(doc.IsRenderDataUnlocked());
}

TEST(DocumentTest, UnmatchedResumeLeavesOwnerUpdatesOn)
{
    CVantilDoc doc;
    const long before = OCAssertFailureCount();
    // The stray resume must not be counted. If it took the count from 0 to -1, the suspend that
    // follows would only bring it back to 0 and owner updates would stay on.
    doc.ResumeOwnerUpdates();
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
    doc.SuspendOwnerUpdates();
    EXPECT_TRUE(doc.AreOwnerUpdatesSuspended()) << "one suspend is in force after a stray resume";
    doc.ResumeOwnerUpdates();
    EXPECT_FALSE(doc.AreOwnerUpdatesSuspended());
}

TEST(DocumentTest, IdsNoteOnlyRisingValuesAndIgnoreNone)
{
    CVantilDoc doc;
    // The maximum goes to 7, ignores the lower 3, and also ignores 0xFFFFFFFF, which stands for no
    // id. Taking that value as a maximum would leave no higher id to give out. The animation ids
    // have their own maximum, still 0 here.
    doc.NoteObjectId(7);
    doc.NoteObjectId(3);
    doc.NoteObjectId(0xFFFFFFFFu);
    EXPECT_EQ(doc.GetMaxID(), 7u);
    doc.NoteAnimationId(0xFFFFFFFFu);
    EXPECT_EQ(doc.GetMaxAnimationID(), 0u);
}

} // namespace
