/*
 * Exercises a spread's layers, pages, master link, durations and web states, first on lone spreads
 * and then inside documents. Storage tests put values into an in-memory property fork, read them
 * back through SetProperties or CreateObject, and compare fields or the written text. Reading
 * leaves two follow-up steps to the caller: RepairLayers drops layers that failed to load, and
 * ResolveMasterSpread turns a stored index into a pointer. Where bad input is expected, a
 * VerifyRecorder counts the failed checks, so it has to exist before the call it watches.
 */
#include "PageModelTestSupport.h"

#include "document/AnimationOptions.h"
#include "document/AnimationInfo.h"
#include "document/DesignGuideLayer.h"
#include "document/DocumentExternalFile.h"
#include "document/DocumentExternalFileTable.h"
#include "document/Guides.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "document/FrameMarker.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "objects/PolyCurveDo.h"
#include "platform/kernel/Variant.h"

using namespace PageModelTest;

namespace {

// Gives the stored parts values that differ from those of a new spread, so a field lost in saving
// shows up as a difference instead of matching a default by luck.
CPtr<CSpread> MakeRichSpread()
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 100, 200)));
    spread->InsertPage(1, MakePtr<CPage>(CRect(100, 0, 200, 200)));
    spread->GetPage(1)->SetMargins(CRect(5, 5, 5, 5));
    spread->GetVGuides().Add(150);
    CPtr<CPageHint> hint = MakePtr<CPageHint>();
    hint->SetPosition(CPoint(20, 30));
    spread->GetPageHints().GetHints().push_back(hint);
    // Layer 1 exists from construction. The object placed here lets the round trip check that a
    // read object points back to its new layer.
    spread->GetLayer(1)->AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>()));
    spread->AddLayer(MakePtr<CLayer>(QStringLiteral("Top")), false);
    // A new spread already holds layers 0 and 1, so index 2 exists only after the AddLayer above;
    // keep this order.
    spread->SetCurrentLayer(2, false);
    spread->SetName(QStringLiteral("Cover"));
    spread->SetDuration(250);
    spread->SetServerId(9);
    spread->SetIncludeInUpload(false);
    spread->GetFrameMarker().SetName(QStringLiteral("Intro"));
    spread->GetFrameMarker().SetType(2);
    return spread;
}

// A frame marker as another writer may have stored it: with or without its "Type".
class WrittenMarker : public virtual IPropHandler {
public:
    // Copies the marker, so the writer does not depend on how long the caller's marker lives.
    WrittenMarker(const CFrameMarker& marker, bool withType) : m_marker(marker), m_withType(withType) {}
    QString GetRuntimeClassName() const override { return QStringLiteral("CFrameMarker"); }
    bool GetProperties(IClassProperty* node) override
    {
        node->PutValue("Name", CVariant(m_marker.GetName()));
        // Leaving the key out altogether is the case of interest: the reader then takes type 1,
        // not 0.
        if (m_withType)
            node->PutValue("Type", CVariant(qint32(m_marker.GetType())));
        return true;
    }
    bool SetProperties(IClassProperty*) override { return false; }

private:
    CFrameMarker m_marker;
    bool m_withType;
};

// Reads a spread from a fork that the caller fills.
struct SpreadReadFixture : public ::testing::Test {
    // Reads the fork into a brand-new spread. With resets true, a member missing from the fork is
    // cleared, so a fork without "Layers" yields no layers; with false the two built-in layers
    // would stay.
    CPtr<CSpread> Read(bool resets = true)
    {
        session->SetResetsMissing(resets);
        CPtr<CSpread> spread = MakePtr<CSpread>();
        spread->SetProperties(fork);
        return spread;
    }
    // Appends layers named L0, L1 and so on, and hands back the list node so that a test can add a
    // broken item after the good ones.
    IClassProperty* AddLayerItems(int count)
    {
        IClassProperty* list = fork->PutChild("Layers");
        for (int i = 0; i < count; ++i) {
            CLayer layer(QStringLiteral("L%1").arg(i));
            list->PutChild(IClassProperty::ITEM_TAG)->PutObject(&layer, layer.GetRuntimeClassName());
        }
        return list;
    }

    // The fork below is a plain pointer obtained from this session, so the session must be
    // declared first, and replacing it means fetching the fork again.
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
};

// A document of n spreads, each attached.
struct KeyframeDoc {
    // With n = 0 the document just gets its type, which suits tests that set defaults before
    // inserting a spread themselves.
    explicit KeyframeDoc(int n, int type = CVantilDoc::TypeKeyframeAnimation)
    {
        // The type has to be in place before the inserts, because inserting a spread fills in an
        // unset duration according to the document type.
        doc.SetDocType(type);
        for (int i = 0; i < n; ++i) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            doc.InsertSpread(i, spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
        }
    }
    CVantilDoc doc;
};

} // namespace

TEST(SpreadTest, NewSpreadHasBackgroundAndACurrentNamedLayer)
{
    CSpread spread;
    ASSERT_EQ(spread.GetLayerCount(), 2);
    EXPECT_EQ(spread.GetLayer(0)->GetName(), QStringLiteral("Background"));
    EXPECT_EQ(spread.GetLayer(1)->GetName(), QStringLiteral("Layer 1"));
    EXPECT_EQ(spread.GetCurrentLayerIndex(), 1);
    // The design layer lives outside the numbered list: it exists although the count above is 2.
    ASSERT_TRUE(spread.GetDesignLayer());
    EXPECT_EQ(spread.GetDesignLayer()->GetName(), QStringLiteral("Overlay Layer"));
    EXPECT_EQ(spread.GetWebLayer(), nullptr);
    EXPECT_EQ(spread.GetPageCount(), 0);
    // -1 marks a duration that has not been set; a document replaces it when the spread is
    // inserted.
    EXPECT_EQ(spread.GetDuration(), -1);
}

// A bad index is answered with null and also recorded as a failed check, one for -1 and one for 2,
// which is the count and so one past the last layer.
TEST(SpreadTest, GetLayerWithABadIndexAnswersNull)
{
    VerifyRecorder checks;
    CSpread spread;
    EXPECT_EQ(spread.GetLayer(-1), nullptr);
    EXPECT_EQ(spread.GetLayer(2), nullptr);
    EXPECT_EQ(checks.failures.size(), 2u);
    EXPECT_EQ(spread.GetLayer(1).get(), spread.GetCurrentLayer());
}

TEST(SpreadTest, UniqueLayerNameSkipsTakenNamesIgnoringCase)
{
    CSpread spread;
    EXPECT_EQ(spread.MakeUniqueLayerName(), QStringLiteral("Layer 2"));
    spread.AddLayer(MakePtr<CLayer>(QStringLiteral("layer 3")), false);
    // "Layer 2" is still free here, yet the answer is "Layer 4": gaps below are not filled, and
    // "layer 3" blocks "Layer 3" despite its case.
    EXPECT_EQ(spread.MakeUniqueLayerName(), QStringLiteral("Layer 4"));
    spread.GetLayer(2)->SetName(QStringLiteral("LAYER 3"));
    spread.AddLayer(MakePtr<CLayer>(QStringLiteral("x")), false);
    EXPECT_EQ(spread.MakeUniqueLayerName(), QStringLiteral("Layer 4"));
}

TEST(SpreadTest, LayerColoursRunThroughSeventeenAndStartAgain)
{
    CSpread spread;
    EXPECT_EQ(spread.NextLayerColour(false), 0x0000FFu);
    // Sixteen steps from the first colour reach the seventeenth. Passing true returns the present
    // colour and then advances, so the next call wraps to the first; false above merely looks.
    for (int i = 0; i < 16; ++i)
        spread.AdvanceLayerColour();
    EXPECT_EQ(spread.NextLayerColour(true), 0xFF6000u);
    EXPECT_EQ(spread.NextLayerColour(true), 0x0000FFu);
}

TEST(SpreadTest, RoundTripKeepsPagesLayersGuidesHintsAndFrameData)
{
    CPtr<CSpread> spread = MakeRichSpread();
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutObject(spread.get(), spread->GetRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    // The object is made from the class name stored in the fork, so this covers creation by name
    // as well as reading. The handler comes back as a raw pointer and is put into a CPtr at once.
    ASSERT_TRUE(fork->CreateObject(handler, error)) << error;
    CPtr<CSpread> copy(dynamic_cast<CSpread*>(handler));
    ASSERT_TRUE(copy);
    copy->RepairLayers();
    // Comparing the written text covers whatever the spread stores. The checks after it add what
    // the text may not show, such as an object's pointer to its layer.
    EXPECT_EQ(WriteToText(*copy), WriteToText(*spread));
    EXPECT_EQ(copy->GetCurrentLayerIndex(), 2);
    EXPECT_EQ(copy->GetLayer(1)->GetObject(0)->GetLayer(), copy->GetLayer(1));
    EXPECT_EQ(copy->GetFrameMarker(), CFrameMarker(QStringLiteral("Intro"), 2));
}

TEST(SpreadTest, DefaultSpreadWritesLayersCurrentLayerAndTheChildrenThatExist)
{
    CSpread spread;
    // 100 is a duration the spread leaves out when writing, which is why the expected list has no
    // Duration entry; a new spread holds -1 instead.
    spread.SetDuration(100);
    const QString text = WriteToText(spread);
    QStringList topLevel;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Nested content is indented, so a line without a leading space is a value or child of the
        // spread itself. The comparison below pins their order too.
        if (!line.startsWith(QLatin1Char(' ')))
            topLevel << line;
    }
    EXPECT_EQ(topLevel, (QStringList{QStringLiteral("CurrentLayer = 1"), QStringLiteral("[Layers]"),
                                     QStringLiteral("[DesignLayer]"), QStringLiteral("[VGuides]"),
                                     QStringLiteral("[HGuides]")}));
}

TEST_F(SpreadReadFixture, FrameMarkersReadAsWrittenAndWithoutATypeAsType1)
{
    struct Case {
        const char* name;
        bool withType;
        CFrameMarker expected;
    };
    const Case cases[] = {
        {"no marker: the frame's own", false, CFrameMarker(QString(), 0)},
        {"name and type", true, CFrameMarker(QStringLiteral("Loop"), 3)},
        {"name only", false, CFrameMarker(QStringLiteral("Loop"), 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker written for an earlier case would still sit in the old fork, so each case
        // starts with a new session and takes its fork anew.
        session = MakeSession(false, true);
        fork = session->GetFork("document", true);
        // An empty expected name means that no marker node is written; the spread then keeps its
        // own marker, with no name and type 0.
        if (!c.expected.GetName().isEmpty()) {
            WrittenMarker marker(c.expected, c.withType);
            fork->PutChild("FrameMarker")->PutObject(&marker, marker.GetRuntimeClassName());
        }
        EXPECT_EQ(Read()->GetFrameMarker(), c.expected);
    }
}

// With three layers the valid indices are 0 to 2. A stored 3 or 99 comes down to 2, -4 goes up to
// 0, and text that is no number counts as 0.
TEST_F(SpreadReadFixture, CurrentLayerIsAlwaysInsideTheList)
{
    struct Case { CVariant stored; int expected; };
    const Case kCases[] = {
        {CVariant(), 0},
        {CVariant(qint32(1)), 1},
        {CVariant(qint32(3)), 2},     // the count: written when there was no current layer
        {CVariant(qint32(99)), 2},
        {CVariant(qint32(-4)), 0},
        {CVariant(QStringLiteral("top")), 0},
    };
    AddLayerItems(3);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored.ToString().toStdString());
        // An empty variant is stored as the number 0, so the first case reads a written zero and
        // not an absent value.
        if (c.stored.IsEmpty())
            fork->PutValue("CurrentLayer", CVariant(qint32(0)));
        else
            fork->PutValue("CurrentLayer", c.stored);
        EXPECT_EQ(Read()->GetCurrentLayerIndex(), c.expected);
    }
}

TEST_F(SpreadReadFixture, EmptyLayerListGivesNoCurrentLayer)
{
    // The list node is present but has no items, which differs from a fork without the node. The
    // stored index 2 then has nothing to point at, and the current layer is null.
    fork->PutChild("Layers");
    fork->PutValue("CurrentLayer", CVariant(qint32(2)));
    CPtr<CSpread> spread = Read();
    EXPECT_EQ(spread->GetLayerCount(), 0);
    EXPECT_EQ(spread->GetCurrentLayer(), nullptr);
}

TEST_F(SpreadReadFixture, APageThatFailsToLoadIsDroppedAndReported)
{
    IClassProperty* pages = fork->PutChild("Pages");
    CPage good(CRect(0, 0, 10, 10));
    // This item names a class that is no page, and the last one names no class. Both are dropped
    // while reading, so the good page in the middle ends up at index 0 and two errors are
    // reported.
    pages->PutChild(IClassProperty::ITEM_TAG)->AddAttribute(QStringLiteral("_class"), QStringLiteral("CLayer"));
    pages->PutChild(IClassProperty::ITEM_TAG)->PutObject(&good, good.GetRuntimeClassName());
    pages->PutChild(IClassProperty::ITEM_TAG);
    CPtr<CSpread> spread = Read();
    ASSERT_EQ(spread->GetPageCount(), 1);
    EXPECT_EQ(spread->GetPage(0)->GetRect(), CRect(0, 0, 10, 10));
    EXPECT_EQ(session->GetLoadErrors().size(), 2u);
    EXPECT_EQ(spread->GetPagesRect(), CRect(0, 0, 10, 10));
}

// Unlike a failed page, a failed layer keeps its slot after reading, so the count is 3 until
// RepairLayers removes it. The current index 1 lies before the removed slot and does not move.
TEST_F(SpreadReadFixture, ALayerThatFailsToLoadIsRepairedAway)
{
    IClassProperty* list = AddLayerItems(2);
    list->PutChild(IClassProperty::ITEM_TAG)->AddAttribute(QStringLiteral("_class"), QStringLiteral("CPage"));
    fork->PutValue("CurrentLayer", CVariant(qint32(1)));
    CPtr<CSpread> spread = Read();
    EXPECT_EQ(spread->GetLayerCount(), 3);
    // Created after the read, so the one failure counted below comes from the repair.
    VerifyRecorder checks;
    spread->RepairLayers();
    EXPECT_EQ(spread->GetLayerCount(), 2);
    EXPECT_EQ(checks.failures.size(), 1u);
    EXPECT_EQ(spread->GetCurrentLayerIndex(), 1);
}

TEST_F(SpreadReadFixture, MistypedValuesReadAsDefaults)
{
    fork->PutValue("Duration", CVariant(QStringLiteral("long")));
    fork->PutValue("IncludeInUpload", CVariant(QStringLiteral("maybe")));
    fork->PutValue("AnimationMode", CVariant(QStringLiteral("x")));
    // A further key among the stored values must not disturb the reading of the others.
    fork->PutValue("Extra", CVariant(qint32(1)));
    CPtr<CSpread> spread = Read();
    EXPECT_EQ(spread->GetDuration(), CSpread::kDefaultDuration);
    EXPECT_TRUE(spread->GetIncludeInUpload());
    EXPECT_EQ(spread->GetAnimationMode(), 0);
    EXPECT_EQ(spread->GetLayerCount(), 0) << "a resetting reader without layers empties the list";
}

// Keeping missing members does not extend to two values: the current layer falls from 1 to 0 and
// the animation mode from 4 to 0 when the fork lacks them. Read() is not used because the mode
// must be set before reading.
TEST_F(SpreadReadFixture, NonResettingReaderKeepsLayersAndAbsentAnimationModeIsZero)
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->SetAnimationMode(4);
    session->SetResetsMissing(false);
    spread->SetProperties(fork);
    EXPECT_EQ(spread->GetLayerCount(), 2);
    EXPECT_EQ(spread->GetCurrentLayerIndex(), 0);
    EXPECT_EQ(spread->GetAnimationMode(), 0);
}

TEST(SpreadTest, MasterIndexOutOfRangeResolvesToNone)
{
    KeyframeDoc two(2, 0);
    CPtr<CSpread> first = two.doc.GetSpread(0);
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    // A master is stored as an index into the document's spreads, so the session must know the
    // document before the index can be resolved.
    SetSessionDocument(*session, &two.doc);
    IClassProperty* fork = session->GetFork("document", true);
    // Two spreads have indices 0 and 1, so 2 is the first index that is out of range.
    fork->PutValue("MasterSpread", CVariant(qint32(2)));
    first->SetProperties(fork);
    // Reading alone does not settle the link; this second step looks the spread up, so a master
    // may stand later in the document than the spread using it.
    first->ResolveMasterSpread();
    EXPECT_EQ(first->GetMasterSpread(), nullptr);
    fork->PutValue("MasterSpread", CVariant(qint32(1)));
    first->SetProperties(fork);
    first->ResolveMasterSpread();
    EXPECT_EQ(first->GetMasterSpread(), two.doc.GetSpread(1));
}

// With true as the second argument, a layer change on one frame is repeated on the others. The
// edited frame holds the very layer passed in, while the others get layers of their own, each
// pointing to its own spread.
TEST(SpreadTest, KeyframeDocumentsPropagateLayerChanges)
{
    KeyframeDoc frames(3);
    CPtr<CSpread> middle = frames.doc.GetSpread(1);
    CPtr<CLayer> added = MakePtr<CLayer>(QStringLiteral("New"));
    middle->AddLayer(added, true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CPtr<CSpread> spread = frames.doc.GetSpread(i);
        ASSERT_EQ(spread->GetLayerCount(), 3);
        EXPECT_EQ(spread->GetLayer(2)->GetName(), QStringLiteral("New"));
        EXPECT_EQ(spread->GetLayer(2)->GetSpread(), spread.get());
        EXPECT_EQ(spread->GetCurrentLayerIndex(), 2);
    }
    EXPECT_EQ(middle->GetLayer(2), added);
    EXPECT_NE(frames.doc.GetSpread(0)->GetLayer(2), added);

    // Removing index 0 three times empties the list, since the remaining layers move down after
    // each removal.
    for (int i = 0; i < 3; ++i)
        middle->RemoveLayer(0, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frames.doc.GetSpread(i)->GetCurrentLayer(), nullptr);
}

// One frame lasts 1000 / fps milliseconds: 1000 / 24 is about 41.7 and comes out as 42, 1000 / 25
// is exactly 40. A rate of zero or less yields 0.
TEST(SpreadTest, MinimumFrameDurationNeverDividesByZero)
{
    struct Case { int fps; int expected; };
    const Case kCases[] = {{24, 42}, {25, 40}, {1, 1000}, {0, 0}, {-3, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fps);
        EXPECT_EQ(CSpread::MinimumFrameDuration(c.fps), c.expected);
    }
}

TEST(SpreadTest, TypeNames)
{
    CSpread spread;
    spread.InsertPages(0, 1);
    EXPECT_EQ(spread.GetTypeName(true), QStringLiteral("Page"));
    spread.InsertPages(1, 1);
    EXPECT_EQ(spread.GetTypeName(true), QStringLiteral("Pages"));
    EXPECT_EQ(spread.GetTypeName(false), QStringLiteral("Page"));
    spread.SetIsMasterSpread(true);
    EXPECT_EQ(spread.GetTypeName(true), QStringLiteral("Background"));
    spread.SetName(QStringLiteral("Cover"));
    EXPECT_EQ(spread.GetDisplayName(false, true), QStringLiteral("Cover"));
}

// Web flags are bits. The layers hold 1 and 4, so 0xF is masked with 1 | 4 and becomes 5. Both
// arguments are passed in and changed in place.
TEST(SpreadTest, RestrictWebStatesKeepsOnlyStatesWithLayers)
{
    CSpread spread;
    spread.GetLayer(0)->SetWebFlag(1);
    spread.GetLayer(1)->SetWebFlag(4);
    quint32 states = 0xF;
    bool flag = true;
    spread.RestrictWebStates(states, flag);
    EXPECT_EQ(states, 5u);
    EXPECT_TRUE(flag);
}

// x = 100 is the edge the two pages share, so both are equally near and the lower index wins; one
// unit further right the second page wins.
TEST(SpreadTest, NearestPageTieGoesToTheFirstPage)
{
    CSpread spread;
    spread.InsertPage(0, MakePtr<CPage>(CRect(0, 0, 100, 100)));
    spread.InsertPage(1, MakePtr<CPage>(CRect(100, 0, 200, 100)));
    EXPECT_TRUE(spread.IsNearestPage(spread.GetPage(0), CPoint(100, 50)));
    EXPECT_FALSE(spread.IsNearestPage(spread.GetPage(1), CPoint(100, 50)));
    EXPECT_TRUE(spread.IsNearestPage(spread.GetPage(1), CPoint(101, 50)));
}

TEST(SpreadTest, ShowingAWebStateLayerHidesTheOthers)
{
    CSpread spread;
    spread.GetLayer(0)->SetWebFlag(1);
    spread.GetLayer(1)->SetWebFlag(2);
    spread.ShowWebStateLayer(spread.GetLayer(0));
    EXPECT_TRUE(spread.GetLayer(0)->IsVisible());
    EXPECT_FALSE(spread.GetLayer(1)->IsVisible());
}

TEST(SpreadTest, MastersThatWouldLoopAreRefused)
{
    KeyframeDoc two(2, 0);
    CPtr<CSpread> a = two.doc.GetSpread(0), b = two.doc.GetSpread(1);
    CPtr<OCClassPropertySession> session = MakeSession(false, false);
    SetSessionDocument(*session, &two.doc);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutValue("MasterSpread", CVariant(qint32(1)));
    a->SetProperties(fork);
    // The one fork is rewritten between the reads, so each spread takes its own index: the first
    // points to the second and the second back to the first.
    fork->PutValue("MasterSpread", CVariant(qint32(0)));
    b->SetProperties(fork);
    // Order decides which link survives. The first spread resolves while the second has no master
    // yet; the second would then close the loop and is left without one.
    a->ResolveMasterSpread();
    b->ResolveMasterSpread();
    EXPECT_EQ(a->GetMasterSpread(), b);
    EXPECT_EQ(b->GetMasterSpread(), nullptr);

    VerifyRecorder checks;
    // The same rule holds for direct setting: a already has b as master, and b cannot be its own.
    // Each refusal is one failed check.
    b->SetMasterSpread(a.get());
    b->SetMasterSpread(b.get());
    EXPECT_EQ(b->GetMasterSpread(), nullptr);
    EXPECT_EQ(checks.failures.size(), 2u);
}

TEST(SpreadTest, WebStateNames)
{
    VerifyRecorder checks;
    EXPECT_EQ(GetWebStateName(8), QStringLiteral("Down+Over"));
    // 3 combines two state bits and so names no single state; the name falls back to "Normal" and
    // one check fails.
    EXPECT_EQ(GetWebStateName(3), QStringLiteral("Normal"));
    EXPECT_EQ(checks.failures.size(), 1u);
}

TEST(SpreadTest, TheFramesSoundSurvivesASave)
{
    CPtr<CSpread> spread = MakeRichSpread();
    // A sound that is not embedded is stored by its path, so the round trip compares the path and
    // the flag, not any sound data.
    spread->GetSound().SetEmbedded(false);
    spread->GetSound().SetSourceFile(OCFileName(QStringLiteral("/music/song.wav")));
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutObject(spread.get(), spread->GetRuntimeClassName());
    ASSERT_NE(fork->GetChild("Sound"), nullptr);
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(fork->CreateObject(handler, error)) << error;
    CPtr<CSpread> copy(dynamic_cast<CSpread*>(handler));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSound().GetSourceFile().Get(), QStringLiteral("/music/song.wav"));
    EXPECT_FALSE(copy->GetSound().IsEmbedded());

    // Attached to a document, the sound is among its external files.
    CVantilDoc doc;
    doc.InsertSpread(0, copy);
    EXPECT_NE(doc.GetExternalFileTable()->Find(OCFileName(QStringLiteral("/music/song.wav"))), nullptr);
}

TEST(SpreadTest, AnUnsetDurationIsTheDocumentsDefault)
{
    struct Case { int type; int defaultDuration; int expected; };
    const Case kCases[] = {
        {CVantilDoc::TypeAnimation, 250, 250},
        {CVantilDoc::TypeKeyframeAnimation, 250, 250},
        {CVantilDoc::TypeAnimation, 0, 100},          // an animation frame never gets 0 from the default
        {CVantilDoc::TypeNormal, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.defaultDuration);
        KeyframeDoc frames(0, c.type);
        // The default must be set before the spread is inserted, because inserting is what
        // replaces -1.
        frames.doc.GetAnimationInfo()->SetDefaultFrameDuration(c.defaultDuration);
        CPtr<CSpread> spread = MakePtr<CSpread>();
        ASSERT_EQ(spread->GetDuration(), -1);
        frames.doc.InsertSpread(0, spread);
        EXPECT_EQ(spread->GetDuration(), c.expected) << "on attaching";
        if (c.defaultDuration != 0) {
            // Moves away from the default first, so the -1 that follows is seen to bring it back:
            // 250 becomes 7 and then 250 again.
            spread->SetDuration(7);
            spread->SetDuration(-1);
            EXPECT_EQ(spread->GetDuration(), c.defaultDuration);
        }
    }
}

// The one-frame minimum applies to keyframe documents: at 24 fps a request for 10 is raised to 42,
// at 10 fps to 100, while 50 at 24 fps is long enough. A plain animation keeps its 10.
TEST(SpreadTest, AKeyframeLastsAtLeastOneFrameAtTheDocumentsRate)
{
    struct Case { int type; int fps; int asked; int stored; };
    const Case kCases[] = {
        {CVantilDoc::TypeKeyframeAnimation, 24, 10, 42},
        {CVantilDoc::TypeKeyframeAnimation, 24, 50, 50},
        {CVantilDoc::TypeKeyframeAnimation, 10, 10, 100},
        {CVantilDoc::TypeAnimation, 24, 10, 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.fps << ": " << c.asked);
        KeyframeDoc frames(1, c.type);
        frames.doc.GetAnimationOptions().SetFramesPerSecond(static_cast<quint8>(c.fps));
        frames.doc.GetSpread(0)->SetDuration(c.asked);
        EXPECT_EQ(frames.doc.GetSpread(0)->GetDuration(), c.stored);
    }
}
