// Display lists: which objects may be elements, centring, copies and persistence; the stored table of lists.
#include "attributes/AttributeTestSupport.h"

#include "document/DisplayList.h"
#include "document/DisplayListTable.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/LineStyleChain.h"
#include "platform/geom/O2DCurve.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

CPtr<CPolyCurveDo> DisplayListSquare(const CRect& r)
{
    return MakePtr<CPolyCurveDo>(O2DCurve(r));
}

// An object of the connector kind as the check recognises it.
class CDisplayListTestConnector : public CPolyCurveDo {
public:
    using CPolyCurveDo::CPolyCurveDo;
    // The list's check goes by the runtime class name, so this override alone makes a polycurve
    // count as a connector.
    QString GetRuntimeClassName() const override { return QStringLiteral("CConnectorDo"); }
};

TEST(DisplayList, RefusedElementsTellTheUserWhyAndChangeNothing)
{
    CDisplayList list;
    CPtr<CPolyCurveDo> chained = DisplayListSquare(CRect(0, 0, 100, 100));
    OrvexGDI::CLineStyleChain chain;
    // The mask with every bit set applies the whole style, so the shape now carries a chain line
    // itself, which the list refuses in an element.
    chained->SetLineStyle(&chain, ~0u);
    struct Case {
        const char* name;
        CPtr<CBaseDo> object;
        int message;
    };
    const Case cases[] = {
        {"connector", MakePtr<CDisplayListTestConnector>(O2DCurve(CRect(0, 0, 10, 10))), 1062},
        {"chain line", chained, 1063},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queues one OK for the message box; a new responder for each case starts with an empty
        // record of questions.
        OCScopedResponder responder({IDOK});
        EXPECT_FALSE(list.AppendObject(c.object));
        EXPECT_EQ(list.GetCount(), 0);
        ASSERT_EQ(responder->Asked().size(), 1u);
        // The message number serves the failure text alone; what is checked is that exactly one
        // message with some text was shown.
        EXPECT_FALSE(responder->Asked()[0].text.isEmpty()) << "message " << c.message;
    }
}

TEST(DisplayList, ElementsAreCentredOnTheOriginAndCopiesCentredAgain)
{
    CDisplayList list;
    // The odd height lands unevenly around the origin: (2000 + 3001) / 2 gives 2500, so the top
    // becomes 2000 - 2500 = -500 and the bottom 3001 - 2500 = 501.
    ASSERT_TRUE(list.AppendObject(DisplayListSquare(CRect(1000, 2000, 3000, 3001))));
    // Inserting at 0 pushes the first element to index 1, which is why the checks look for it
    // there.
    ASSERT_TRUE(list.InsertObject(0, DisplayListSquare(CRect(-50, -50, 50, 50))));
    ASSERT_EQ(list.GetCount(), 2);
    // Integer midpoints, rounded towards zero: (2000, 2500).
    EXPECT_EQ(list.GetObjects()[1]->GetBounds(), CRect(-1000, -500, 1000, 501));
    EXPECT_EQ(list.GetObjects()[0]->GetBounds(), CRect(-50, -50, 50, 50));
    // A mirror in x maps a box centred on the origin onto itself.
    EXPECT_EQ(list.GetItemBounds(O2DLtGeneral(-1, 0, 0, 0, 1, 0), 0), CRect(-50, -50, 50, 50));

    std::unique_ptr<OrvexGDI::CChain> copy = list.Clone();
    auto* copied = dynamic_cast<CDisplayList*>(copy.get());
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->GetCount(), 2);
    // A clone has its own element objects, not shared ones. Centring them a second time moves
    // nothing: -500 + 501 is 1, halved towards zero to 0.
    EXPECT_NE(copied->GetObjects()[1], list.GetObjects()[1]);
    EXPECT_EQ(copied->GetObjects()[1]->GetBounds(), CRect(-1000, -500, 1000, 501));
    list.RemoveObject(0);
    EXPECT_EQ(list.GetCount(), 1);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(DisplayList, ListsAndTheirTableRoundTrip)
{
    CDisplayList list;
    list.SetSpacing(500.0);
    list.AppendObject(DisplayListSquare(CRect(0, 0, 200, 200)));
    // The flag passed as false leaves default values out of the stored data. The element comes
    // back with the centred bounds it had in the list, not those it was appended with.
    std::unique_ptr<CDisplayList> read = AttributeTest::RoundTrip<CDisplayList>(list, false);
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->GetSpacing(), 500.0);
    ASSERT_EQ(read->GetCount(), 1);
    EXPECT_EQ(read->GetObjects()[0]->GetBounds(), CRect(-100, -100, 100, 100));

    CDisplayListTable table;
    ASSERT_TRUE(table.GetTextRoot());
    // The table takes ownership, so it is handed a copy and the local list stays untouched. The
    // empty list added next is stored too and counts as an entry after reading.
    table.Add(std::make_unique<CDisplayList>(list));
    table.Add(std::make_unique<CDisplayList>());
    std::unique_ptr<CDisplayListTable> copy = AttributeTest::RoundTrip<CDisplayListTable>(table, false);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetLists().size(), 2u);
    EXPECT_EQ(copy->GetLists()[0]->GetCount(), 1);

    // Without "DisplayLists" a keeping reader leaves the lists; a resetting one empties the table.
    for (const bool resets : {false, true}) {
        // The order of the two passes counts: the keeping reader must still find the two lists,
        // and the resetting one then removes them. The other way round, the keeping pass would
        // start from an empty table and fail.
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetResetsMissing(resets);
        copy->SetProperties(session->GetFork("empty", true));
        EXPECT_EQ(copy->GetLists().empty(), resets);
    }
}

// A chain with every setting away from its default.
CDisplayList EditedChain()
{
    CDisplayList list;
    list.SetSpacing(750.0);
    list.SetDabs(3);
    list.SetOffset(1200);
    list.SetOffsetType(OrvexGDI::CChain::OffsetAlternate);
    list.SetOrderType(OrvexGDI::CChain::OrderByDirection);
    list.SetScale(150.0);
    list.SetScaleIncrement(90.0);
    list.SetRotation(45);
    list.SetRotationIncrement(10);
    list.SetIsFollowPath(false);
    list.AppendObject(DisplayListSquare(CRect(0, 0, 200, 200)));
    // Centred, this becomes (-200, -50, 200, 50), the bounds looked for after the line is
    // reopened.
    list.AppendObject(DisplayListSquare(CRect(0, 0, 400, 100)));
    return list;
}

TEST(DisplayList, AChainLineKeepsEveryChainSettingThroughSaveAndReopen)
{
    const CDisplayList list = EditedChain();
    for (const bool writesDefaults : {false, true}) {
        SCOPED_TRACE(writesDefaults ? "every value written" : "defaults left out");
        std::unique_ptr<CDisplayList> read = AttributeTest::RoundTrip<CDisplayList>(const_cast<CDisplayList&>(list), writesDefaults);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->SameSettings(list));
        EXPECT_EQ(read->GetCount(), 2);
    }

    // Through the line style and the object that carries it, as a project stores them.
    CPtr<CPolyCurveDo> line = DisplayListSquare(CRect(0, 0, 5000, 5000));
    OrvexGDI::CLineStyleChain style;
    style.SetWidth(15000.0);
    style.SetChain(&list);
    line->SetLineStyle(&style, ~0u);
    std::unique_ptr<CPolyCurveDo> reopened = AttributeTest::RoundTrip<CPolyCurveDo>(*line, false);
    ASSERT_TRUE(reopened);
    // The casts make sure that style and chain come back as their own types before any setting is
    // compared.
    const auto* chainLine = dynamic_cast<const OrvexGDI::CLineStyleChain*>(reopened->GetLineStyle());
    ASSERT_TRUE(chainLine);
    const auto* chain = dynamic_cast<const CDisplayList*>(chainLine->GetChain());
    ASSERT_TRUE(chain);
    EXPECT_TRUE(chain->SameSettings(list));
    ASSERT_EQ(chain->GetCount(), 2);
    EXPECT_EQ(chain->GetObjects()[1]->GetBounds(), CRect(-200, -50, 200, 50));
}

TEST(DisplayList, ChainSettingsMissingOrOutOfRangeReadAsTheirDefaults)
{
    const CDisplayList defaults;
    struct Case {
        const char* name;
        const char* key;
        CVariant value;
    };
    // Each row stores one key and leaves the rest out, so one read covers a bad value together
    // with missing ones. NaN has its own row because it fails every ordered comparison and would
    // slip past a check written as below the minimum or above the maximum.
    const Case cases[] = {
        {"an older project: spacing only", "Spacing", CVariant(500.0)},
        {"no dabs", "Dabs", CVariant(qint32(0))},
        {"a negative distance", "Offset", CVariant(qint32(-5))},
        {"an unknown side", "OffsetType", CVariant(qint32(7))},
        {"an unknown order", "OrderType", CVariant(qint32(-1))},
        {"a scale past 1000 %", "Scale", CVariant(5000.0)},
        {"a step below 0.001 %", "ScaleIncrement", CVariant(0.0)},
        {"a scale not a number", "Scale", CVariant(std::nan(""))},
        {"a negative turn", "Rotation", CVariant(qint32(-90))},
        {"a turn step as text", "RotationIncrement", CVariant("ten")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetResetsMissing(true);
        IClassProperty* node = session->GetFork("chain", true);
        node->PutValue(c.key, c.value);
        // Starting from a chain with its settings moved off their defaults means that a default
        // seen afterwards was put there by the read. A bad value does not fail the read:
        // SetProperties still returns true.
        CDisplayList read = EditedChain();
        ASSERT_TRUE(read.SetProperties(node));
        // Spacing is not compared, since the first row stores a valid 500.
        EXPECT_EQ(read.GetDabs(), defaults.GetDabs());
        EXPECT_EQ(read.GetOffset(), defaults.GetOffset());
        EXPECT_EQ(read.GetOffsetType(), defaults.GetOffsetType());
        EXPECT_EQ(read.GetOrderType(), defaults.GetOrderType());
        EXPECT_EQ(read.GetScale(), defaults.GetScale());
        EXPECT_EQ(read.GetScaleIncrement(), defaults.GetScaleIncrement());
        EXPECT_EQ(read.GetRotation(), defaults.GetRotation());
        EXPECT_EQ(read.GetRotationIncrement(), defaults.GetRotationIncrement());
        EXPECT_TRUE(read.IsFollowPath());
    }
}

TEST(DisplayList, ChainsDifferingInOneSettingAreNotEqual)
{
    const CDisplayList list = EditedChain();
    std::unique_ptr<OrvexGDI::CChain> same = list.Clone();
    EXPECT_TRUE(list.SameSettings(*same));
    const std::function<void(CDisplayList&)> changes[] = {
        [](CDisplayList& l) { l.SetDabs(4); },          [](CDisplayList& l) { l.SetOffset(1); },
        [](CDisplayList& l) { l.SetOffsetType(0); },    [](CDisplayList& l) { l.SetOrderType(0); },
        [](CDisplayList& l) { l.SetScale(100.0); },     [](CDisplayList& l) { l.SetScaleIncrement(100.0); },
        [](CDisplayList& l) { l.SetRotation(0); },      [](CDisplayList& l) { l.SetRotationIncrement(0); },
        [](CDisplayList& l) { l.SetIsFollowPath(true); },
    };
    for (const auto& change : changes) {
        // A fresh copy each time, so changes do not pile up and each comparison rests on one
        // setting.
        CDisplayList other(list);
        change(other);
        EXPECT_FALSE(other.SameSettings(list));
        // Hashes may collide in general; here each single change is required to show in the hash
        // as well.
        EXPECT_NE(other.SettingsHash(), list.SettingsHash());
    }
}

TEST(DisplayList, ReadingADrawObjectFromAMissingChildGivesErrorTwo)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("asset", true);
    CPtr<CBaseDo> kept = DisplayListSquare(CRect(0, 0, 10, 10));
    int error = 0;
    EXPECT_FALSE(ReadDrawObjectNode(node, "Object", &error));
    EXPECT_EQ(error, 2);
    // The Into form reports failure by its result and leaves the caller's object in place.
    EXPECT_FALSE(ReadDrawObjectNodeInto(node, "Object", kept));
    EXPECT_TRUE(kept);

    CPtr<CPolyCurveDo> stored = DisplayListSquare(CRect(0, 0, 300, 300));
    node->PutChild("Object")->PutObject(stored.get(), stored->GetOutputRuntimeClassName());
    // With the child present the caller's object takes on the stored one: its side goes from 10 to
    // 300, and it stays uncentred because no list is involved.
    EXPECT_TRUE(ReadDrawObjectChild(node, kept, "Object"));
    EXPECT_EQ(kept->GetBounds(), CRect(0, 0, 300, 300));
}

} // namespace
