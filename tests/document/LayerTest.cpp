/*
 * Checks CLayer on its own and as part of a document. The plain tests build a layer by hand and
 * look at bounds, flags, stored properties, export calls and stacking indexes. The tests on
 * LayerDocFixture work on the current layer of a spread inside a CVantilDoc, because ids, signals
 * and masking between layers depend on that setting. Stored properties travel through a session
 * fork, which is filled first and then read back with CreateObject or SetProperties. Where a call
 * should be refused or a load should complain, a VerifyRecorder created beforehand collects the
 * messages.
 */
#include "PageModelTestSupport.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace PageModelTest;

namespace {

// Gives a new instance on each call, so comparing pointers is enough to tell which object sits at
// an index.
CPtr<CBaseDo> MakeLayerObject()
{
    return MakePtr<CPolyCurveDo>();
}

// A document with one spread whose current layer is "Layer 1".
struct LayerDocFixture : public ::testing::Test {
    LayerDocFixture()
    {
        // AttachLayers comes last, once the spread and the document know each other. Current()
        // dereferences the current layer without a check, so this has to be finished before a test
        // body runs.
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
    }
    CLayer& Current() { return *spread->GetCurrentLayer(); }

    // Declared before the spread, so the document is built first and is still alive when the
    // fixture lets go of its spread pointer.
    CVantilDoc doc;
    CPtr<CSpread> spread = MakePtr<CSpread>();
};

// Flattens the calls into one string, so that a single comparison covers their order, number and
// pairing.
class RecordingSink : public CLayerExportSink {
public:
    void BeginLayer(const QString& name) override { calls += "begin " + name.toStdString() + ";"; }
    void ExportObject(const CPtr<CBaseDo>&) override { calls += "object;"; }
    void EndLayer() override { calls += "end;"; }
    std::string calls;
};

} // namespace

TEST(LayerTest, GetObjectAndInsertBounds)
{
    VerifyRecorder checks;
    CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("A"));
    layer->AddObject(MakeLayerObject());
    EXPECT_EQ(layer->GetObject(-1), nullptr);
    EXPECT_EQ(layer->GetObject(1), nullptr);
    // With one object in the layer, index 1 equals the count. That is still a valid place to
    // insert, although GetObject(1) found nothing there a moment ago.
    layer->InsertObject(MakeLayerObject(), 1, true);
    EXPECT_EQ(layer->GetObjectCount(), 2) << "the count appends";
    EXPECT_TRUE(checks.failures.empty());
    // The count is now 2, so index 3 lies past the append position. The null object is refused
    // even at the valid index 0. Each refusal adds one failure and leaves the layer unchanged.
    layer->InsertObject(MakeLayerObject(), 3, true);
    layer->InsertObject(nullptr, 0, true);
    EXPECT_EQ(layer->GetObjectCount(), 2);
    EXPECT_EQ(checks.failures.size(), 2u);
    EXPECT_EQ(layer->GetObject(1)->GetZOrder(), 1);
}

TEST(LayerTest, NamedLayerIsVisibleAndPrintableAndPrintableFollowsVisibleUnderWysiwyg)
{
    CLayer named(QStringLiteral("A"));
    // 6 is 2 + 4, two flag bits: constructing with a name makes the layer visible and printable,
    // while the default constructor sets neither.
    EXPECT_EQ(named.GetFlags(), 6u);
    CLayer unnamed;
    EXPECT_EQ(unnamed.GetFlags(), 0u);
    // Clearing the printable flag does not show while the layer is visible, since under WYSIWYG
    // the answer follows visibility. Hiding the layer is what makes it unprintable.
    named.SetFlag(CLayer::kPrintable, false);
    EXPECT_TRUE(named.HasFlag(CLayer::kPrintable)) << "WYSIWYG is on by default";
    named.SetVisible(false);
    EXPECT_FALSE(named.IsPrintable());
}

TEST(LayerTest, RoundTripKeepsAttributesAndObjects)
{
    CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Photos"));
    layer->SetColour(0x123456);
    // Depth 3 here and 144 DPI below differ from 1 and 96, the values read when nothing is stored,
    // so a lost attribute would change the text compared later.
    layer->SetMaskDepth(3);
    layer->SetWebFlag(2);
    layer->SetPaperLayer(true);
    layer->SetOverlayStyle(1);
    layer->SetFreezeDPI(144);
    layer->Freeze();
    layer->SetFlag(CLayer::kMask, true);
    layer->AddObject(MakeLayerObject());
    layer->AddObject(MakeLayerObject());

    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutObject(layer.get(), layer->GetRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(fork->CreateObject(handler, error)) << error;
    // The fork hands back a general IPropHandler. A handler of another class would make the cast
    // null, which the next assertion catches before the copy is used.
    CPtr<CLayer> copy(dynamic_cast<CLayer*>(handler));
    ASSERT_TRUE(copy);
    EXPECT_EQ(WriteToText(*copy), WriteToText(*layer));
    EXPECT_EQ(copy->GetObjectCount(), 2);
    EXPECT_EQ(copy->GetObject(1)->GetCachedZOrder(), 1);
    EXPECT_TRUE(copy->GetFrozen());
}

TEST(LayerTest, DefaultLayerWritesOnlyFlags)
{
    CLayer layer;
    // Attributes that still have their default value are left out of the output; Flags is written
    // even when it is 0.
    EXPECT_EQ(WriteToText(layer), QStringLiteral("Flags = 0\n"));
}

TEST(LayerTest, MissingMistypedAndOutOfRangeValuesReadAsDefaults)
{
    struct Case { const char* key; CVariant value; };
    // A row stores at most one key, and its value is unusable, so the other keys are missing as
    // well. That is why one set of expectations fits the whole table: a FreezeDPI of -5 reads as
    // 96, just as an absent one does.
    const Case kCases[] = {
        {"Flags", CVariant()},                            // missing under reset: hidden, unlocked
        {"Flags", CVariant(QStringLiteral("many"))},
        {"FreezeDPI", CVariant(qint32(-5))},
        {"MaskDepth", CVariant(qint32(-1))},
        {"Colour", CVariant(QStringLiteral("red"))},
        {"PaperTextureScale", CVariant(QStringLiteral("nan"))},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        CPtr<OCClassPropertySession> session = MakeSession(false, true);
        IClassProperty* fork = session->GetFork("document", true);
        if (!c.value.IsEmpty())
            fork->PutValue(c.key, c.value);
        // The name, depth 7 and 300 DPI are set before reading, so the expected defaults can only
        // come from SetProperties resetting what the layer held.
        CLayer layer(QStringLiteral("A"));
        layer.SetMaskDepth(7);
        layer.SetFreezeDPI(300);
        // A bad value does not make the read fail; it still reports success and falls back to the
        // default.
        ASSERT_TRUE(layer.SetProperties(fork));
        EXPECT_EQ(layer.GetFlags(), 0u);
        EXPECT_EQ(layer.GetFreezeDPI(), 96);
        EXPECT_EQ(layer.GetMaskDepth(), 1);
        EXPECT_EQ(layer.GetColour(), CLayer::kDefaultColour);
        EXPECT_EQ(layer.GetPaperTextureScale(), 1.0);
        EXPECT_EQ(layer.GetName(), QString());
    }
}

TEST(LayerTest, ObjectsThatFailToLoadAreReportedOnceAndRepairedAway)
{
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutValue("Name", CVariant(QStringLiteral("Broken")));
    IClassProperty* list = fork->PutChild("Objects");
    // Two entries of an unknown class surround a good one, so one message per layer can be told
    // from one message per object.
    list->PutChild(IClassProperty::ITEM_TAG)->AddAttribute(QStringLiteral("_class"), QStringLiteral("NoSuchObject"));
    CPolyCurveDo good;
    list->PutChild(IClassProperty::ITEM_TAG)->PutObject(&good, good.GetRuntimeClassName());
    list->PutChild(IClassProperty::ITEM_TAG)->AddAttribute(QStringLiteral("_class"), QStringLiteral("NoSuchObject"));

    VerifyRecorder checks;
    CPtr<CLayer> layer = MakePtr<CLayer>();
    layer->SetProperties(fork);
    // Entries that failed to load keep their places, so the count stays 3 until RepairObjects
    // drops them and leaves the good object at index 0.
    ASSERT_EQ(layer->GetObjectCount(), 3);
    const auto failedLoad = std::count_if(checks.failures.begin(), checks.failures.end(), [](const std::string& f) {
        return f.find("Layer \"Broken\" failed to load one or more objects!") != std::string::npos;
    });
    EXPECT_EQ(failedLoad, 1);
    layer->RepairObjects();
    ASSERT_EQ(layer->GetObjectCount(), 1);
    EXPECT_EQ(layer->GetObject(0)->GetLayer(), layer);
}

TEST(LayerTest, ExportOfAHiddenLayerIsBalancedAndShowsNoObjects)
{
    CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("L"));
    layer->AddObject(MakeLayerObject());
    RecordingSink shown;
    layer->ExportObjects(shown);
    EXPECT_EQ(shown.calls, "begin L;object;end;");
    layer->SetVisible(false);
    RecordingSink hidden;
    layer->ExportObjects(hidden);
    EXPECT_EQ(hidden.calls, "begin L;end;");
}

TEST_F(LayerDocFixture, AddingAndRemovingRaisesTheSignalsAndGivesIds)
{
    int inserted = 0;
    int removed = 0;
    doc.ObjectInserted().connect([&](const CPtr<CBaseDo>&) { ++inserted; });
    doc.ObjectRemoved().connect([&](const CPtr<CBaseDo>&) { ++removed; });
    // Holding the object here keeps it alive after its removal, so its cleared layer pointer can
    // still be read.
    CPtr<CBaseDo> object = MakeLayerObject();
    Current().AddObject(object);
    EXPECT_EQ(inserted, 1);
    EXPECT_NE(object->GetID(), CBaseDo::kNoId);
    EXPECT_NE(object->GetAnimationID(), CBaseDo::kNoId);
    EXPECT_EQ(object->GetSpread(), spread.get());
    Current().RemoveObject(object);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(object->GetLayer(), nullptr);
    EXPECT_EQ(Current().GetObjectCount(), 0);
}

TEST_F(LayerDocFixture, ReplaceKeepsTheStackingPlace)
{
    CPtr<CBaseDo> a = MakeLayerObject(), b = MakeLayerObject(), c = MakeLayerObject();
    Current().AddObject(a);
    Current().AddObject(b);
    // The first argument leaves and the second takes its index: a, b becomes c, b, and a no longer
    // has a layer.
    Current().ReplaceObject(a, c);
    EXPECT_EQ(Current().GetObject(0), c);
    EXPECT_EQ(Current().GetObject(1), b);
    EXPECT_EQ(a->GetLayer(), nullptr);
}

TEST_F(LayerDocFixture, CloneGivesObjectsFreshIdsInTheDocument)
{
    CPtr<CBaseDo> object = MakeLayerObject();
    Current().AddObject(object);
    // The clone is never added to the spread here, yet its copied object must already have an id
    // that differs from the source object's.
    CPtr<CLayer> clone = Current().Clone();
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->GetObjectCount(), 1);
    EXPECT_EQ(clone->GetName(), Current().GetName());
    EXPECT_NE(clone->GetObject(0), object);
    EXPECT_NE(clone->GetObject(0)->GetID(), object->GetID());
    EXPECT_NE(clone->GetObject(0)->GetID(), CBaseDo::kNoId);
}

TEST_F(LayerDocFixture, EffectiveMaskDepthAndMaskingLayer)
{
    // Layers bottom to top: Background, Layer 1, M1 (mask), M2 (mask, depth 3).
    CPtr<CLayer> m1 = MakePtr<CLayer>(QStringLiteral("M1"));
    m1->SetFlag(CLayer::kMask, true);
    CPtr<CLayer> m2 = MakePtr<CLayer>(QStringLiteral("M2"));
    m2->SetFlag(CLayer::kMask, true);
    m2->SetMaskDepth(3);
    spread->AddLayer(m1, false);
    spread->AddLayer(m2, false);
    // Counting from the bottom, M2 has index 3 and its depth of 3 would reach indexes 2, 1 and 0.
    // M1 at index 2 is itself a mask, so the reach ends after one layer.
    EXPECT_EQ(m2->GetEffectiveMaskDepth(), 1) << "stops at the mask layer below";
    EXPECT_EQ(m1->GetEffectiveMaskDepth(), 1);
    EXPECT_EQ(spread->GetLayer(0)->GetEffectiveMaskDepth(), 0);
    EXPECT_EQ(spread->GetLayer(1)->GetMaskingLayer(), m1);
    EXPECT_EQ(spread->GetLayer(0)->GetMaskingLayer(), nullptr) << "M1 reaches one layer down only";

    CPtr<CLayer> bottomMask = MakePtr<CLayer>(QStringLiteral("B"));
    bottomMask->SetFlag(CLayer::kMask, true);
    // Inserting at 0 leaves no layer beneath the new mask, so its effective depth is 0 although it
    // is a mask.
    spread->InsertLayer(0, bottomMask, false);
    EXPECT_EQ(bottomMask->GetEffectiveMaskDepth(), 0);
}

TEST_F(LayerDocFixture, MovingAndFindingStackingIndexes)
{
    CPtr<CBaseDo> a = MakeLayerObject(), b = MakeLayerObject(), c = MakeLayerObject();
    for (const auto& o : {a, b, c})
        Current().AddObject(o);
    // The target is the index after the move: a, b, c becomes b, c, a.
    Current().MoveObject(a, 2);
    EXPECT_EQ(Current().GetObject(2), a);
    EXPECT_EQ(Current().FindZOrder(a.get()), 2);
    EXPECT_EQ(Current().FindZOrder(b.get()), 0);
    EXPECT_EQ(Current().FindZOrder(nullptr), -1);
    EXPECT_EQ(Current().FindObjectById(c->GetID(), false), c);
    EXPECT_EQ(Current().FindObjectById(12345, true), nullptr);
}

TEST(LayerTest, BatchesOfInsertsAndRemovalsInTheMiddleKeepOrderAndIndexes)
{
    CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("A"));
    // A plain vector gets the same edits as the layer and serves as the reference for order and
    // indexes.
    std::vector<CPtr<CBaseDo>> expected;
    for (int i = 0; i < 6; ++i) {
        expected.push_back(MakeLayerObject());
        layer->AddObject(expected.back());
    }
    // A failed ASSERT inside a lambda leaves only the lambda, so the later steps still run; the
    // trace names the step that went wrong.
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(layer->GetObjectCount(), static_cast<int>(expected.size()));
        // Read from the top down, so that a stale index above is met before the ones below are refreshed.
        for (int i = layer->GetObjectCount() - 1; i >= 0; --i) {
            EXPECT_EQ(layer->GetObject(i), expected[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(expected[static_cast<size_t>(i)]->GetZOrder(), i) << i;
        }
    };
    // Inserted one after another at 2, 3, 4..., with and without asking for a renumbering.
    for (int i = 0; i < 5; ++i) {
        CPtr<CBaseDo> object = MakeLayerObject();
        layer->InsertObject(object, 2 + i, i % 2 == 0);
        expected.insert(expected.begin() + 2 + i, object);
    }
    check("inserted");
    // A removal from the top of the batch down, reading each index as the removal does.
    for (int i = 5; i >= 3; --i) {
        layer->RemoveObject(expected[static_cast<size_t>(i)]);
        expected.erase(expected.begin() + i);
    }
    check("removed top down");
    // From the bottom up every index above the removed object is stale when the next one goes.
    for (int i = 0; i < 2; ++i) {
        // Index 2 is removed twice because the next object slides down into it. Afterwards the six
        // original objects remain.
        layer->RemoveObject(expected[2]);
        expected.erase(expected.begin() + 2);
    }
    check("removed bottom up");
    layer->RemoveObjectAt(1, false);
    expected.erase(expected.begin() + 1);
    check("removed by index");
    layer->MoveObject(expected[0], 3);
    // Rotating the first four entries left by one matches a move from 0 to 3: p, q, r, s, t
    // becomes q, r, s, p, t.
    std::rotate(expected.begin(), expected.begin() + 1, expected.begin() + 4);
    check("moved");
}

TEST(LayerFactory, TheOldBackgroundLayerNameCreatesALayer)
{
    // The leading colons belong to the registered name, as the lookup without them below finds
    // nothing.
    std::unique_ptr<OCObject> made = OCObjectFactory::Create(QStringLiteral("::CBackgroundLayer"));
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<CLayer*>(made.get()), nullptr);
    EXPECT_FALSE(OCObjectFactory::Create(QStringLiteral("CBackgroundLayer")));   // names are exact
}
