// The connector settings kept as preferences and in the project, the question a project with the old connector
// behaviour asks, whether a re-route changed a path, and connectors letting go of their end objects when they
// leave the project with a layer, a page or a group.
#include "ConnectorTestSupport.h"

#include "commands/CmdRemoveLayer.h"
#include "commands/CmdUngroupAll.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorMan.h"
#include "document/ConnectorRoutes.h"
#include "document/PageObjects.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "objects/GroupDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "support/ConfigurableTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The section the manager reads its lengths from. The tests write, delete and read back keys under
// this same name, so it has to match the one the manager uses.
const QString kSection = QStringLiteral("Preferences");

struct StoredValue {
    const char* name;
    int value;
};

// Answers every question with one button and keeps what was asked.
class AnsweringResponder : public OCMessageResponder {
public:
    // The list is borrowed, not owned: it must outlive the responder, which appends to it on each
    // question.
    AnsweringResponder(int answer, QStringList* asked) : m_answer(answer), m_asked(asked) {}
    int Respond(const OCModalRequest& request) override
    {
        m_asked->append(request.text);
        return m_answer;
    }

private:
    int m_answer;
    QStringList* m_asked;
};

// Swaps in an AnsweringResponder for the length of a block. OCSetResponder hands back the
// responder it replaces; that one is held here and reinstalled by the destructor, so a failed
// ASSERT that leaves the test early still restores it.
class ResponderScope {
public:
    ResponderScope(int answer, QStringList* asked)
        : m_previous(OCSetResponder(std::make_unique<AnsweringResponder>(answer, asked)))
    {
    }
    ~ResponderScope() { OCSetResponder(std::move(m_previous)); }
    ResponderScope(const ResponderScope&) = delete;
    ResponderScope& operator=(const ResponderScope&) = delete;

private:
    std::unique_ptr<OCMessageResponder> m_previous;
};

// Two boxes joined by a straight connector, all on the layer.
struct JoinedBoxes : ConnectorDocument {
    // Sides 3 and 4 are the right side of a and the left side of b, so the connector spans the gap
    // from x 10000 to x 50000. It is connected and routed before it joins the layer; the re-route
    // test relies on this, since its first pass must find the path already up to date.
    JoinedBoxes()
    {
        a = Add(ConnectorBox(CRect(0, 0, 10000, 10000)));
        b = Add(ConnectorBox(CRect(50000, 0, 60000, 10000)));
        connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, connector.get()), false);
        connector->SetConnection(0, a.get(), 3);
        connector->SetConnection(1, b.get(), 4);
        connector->UpdateConnections();
        connector->Reroute(false);
        Add(CPtr<CBaseDo>(connector.get()));
    }

    // Not the opposite of Released: with the connector held by just one of the boxes both return
    // false. Expecting either one to be true therefore checks both ends.
    bool Attached() const
    {
        return a->HasConnector(connector.get()) && b->HasConnector(connector.get());
    }
    bool Released() const
    {
        return !a->HasConnector(connector.get()) && !b->HasConnector(connector.get());
    }

    CPtr<CBaseDo> a;
    CPtr<CBaseDo> b;
    CPtr<CConnectorDo> connector;
};

// Fixture for the tests that store or depend on preferences through User(). The tests further down
// that never touch the preferences use plain TEST.
class ConnectorSettings : public FreshSettings {};

} // namespace

TEST_F(ConnectorSettings, PreferencesGiveTheLengthsInRange)
{
    struct Case {
        const char* name;
        std::vector<StoredValue> stored;
        qint32 standoff, gap, radius;
        int limit;
    };
    // A missing key leaves the built-in value, 7200 for the lengths and 50 for the limit, while a
    // stored length is cut to 0..720000: -5 becomes 0 and 900000 becomes 720000. The last case
    // stores no radius, so that one must still come out as 7200.
    const Case cases[] = {
        {"nothing stored", {}, 7200, 7200, 7200, 50},
        {"all stored",
         {{"Connector Standoff", 3600}, {"Connector Bridge Gap", 1000}, {"Connector Bridge Radius", 2000},
          {"Connector Complexity Limit", 5}},
         3600, 1000, 2000, 5},
        {"out of range", {{"Connector Standoff", -5}, {"Connector Bridge Gap", 900000}}, 0, 720000, 7200, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store. Without this the radius of 2000 from the second case would
        // still be there in the third, which expects 7200.
        User().DeleteKey(kSection);
        for (const StoredValue& value : c.stored)
            ASSERT_TRUE(User().Set(kSection, QString::fromLatin1(value.name), value.value));
        CConnectorMan manager(nullptr);
        EXPECT_TRUE(manager.LoadDefaultConfiguration());
        EXPECT_EQ(manager.GetStandoff(), c.standoff);
        EXPECT_EQ(manager.GetBridgeGap(), c.gap);
        EXPECT_EQ(manager.GetBridgeRadius(), c.radius);
        EXPECT_EQ(manager.GetComplexityLimit(), c.limit);
    }
}

TEST_F(ConnectorSettings, ANewProjectTakesThePreferencesAgainAndSavingKeepsThem)
{
    // Must be stored before the document is built, because its manager takes the preferences when
    // it is created.
    ASSERT_TRUE(User().Set(kSection, QStringLiteral("Connector Standoff"), 3600));
    ConnectorDocument doc;
    CConnectorMan& manager = doc.document.GetConnectorManager();
    EXPECT_EQ(manager.GetStandoff(), 3600) << "a project's manager starts from the preferences";

    // A project read with lengths of its own, then made new again: the preferences' lengths come back, so the
    // next save of the preferences does not write zeros.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    // The node will hold Margin alone, in a session set to reset what is missing. The gap check
    // below shows that the absent length is nevertheless not zeroed.
    session->SetResetsMissing(true);
    IClassProperty* node = session->GetFork("document", true);
    // Margin is the key the standoff is kept under in a project, so 100 replaces the 3600 from the
    // preferences.
    node->PutValue("Margin", CVariant(qint32(100)));
    manager.SetProperties(node, false);
    EXPECT_EQ(manager.GetStandoff(), 100);
    EXPECT_EQ(manager.GetBridgeGap(), 7200) << "a length the project lacks stays the preferences' one";
    // Set so that the check after Reset means something: the flag has to be cleared by Reset, not
    // merely be false already.
    manager.SetOldDoc(true);
    manager.Reset();
    EXPECT_EQ(manager.GetStandoff(), 3600);
    EXPECT_EQ(manager.GetBridgeGap(), 7200);
    EXPECT_FALSE(manager.IsOldDoc());

    ASSERT_TRUE(manager.SaveDefaultConfiguration());
    // The fallback of -1 lies outside the range a length can have, so reading it back can only
    // mean that the key was not written. The limit check below relies on that.
    EXPECT_EQ(User().GetInt(kSection, QStringLiteral("Connector Standoff"), -1), 3600);
    EXPECT_EQ(User().GetInt(kSection, QStringLiteral("Connector Bridge Gap"), -1), 7200);
    EXPECT_EQ(User().GetInt(kSection, QStringLiteral("Connector Bridge Radius"), -1), 7200);
    EXPECT_EQ(User().GetInt(kSection, QStringLiteral("Connector Complexity Limit"), -1), -1)
        << "the complexity limit is never written";
}

TEST_F(ConnectorSettings, TheProjectKeepsItsLengthsAndTheOldBehaviourFlag)
{
    struct Case {
        const char* name;
        bool old;
        bool writtenBefore;
        bool oldWritten;
        bool readsOld;
    };
    // The flag is written only when it is set, so a project without it is ambiguous. The second
    // argument of SetProperties settles it: in the last case nothing is written, yet the reader
    // comes out old because the project is said to predate the new behaviour.
    const Case cases[] = {
        {"new behaviour", false, false, false, false},
        {"old behaviour", true, false, true, true},
        {"from before the new behaviour", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CConnectorMan written(nullptr);
        // Three different lengths, none of them a default, so that two keys mixed up between
        // writing and reading would show.
        written.SetStandoff(1234);
        written.SetBridgeGap(2345);
        written.SetBridgeRadius(3456);
        written.SetOldDoc(c.old);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetResetsMissing(true);
        IClassProperty* node = session->GetFork("document", true);
        written.GetProperties(node);
        CVariant value;
        // Only the presence of the key is checked, through the return value; what it holds is
        // tested by reading it into a second manager.
        EXPECT_EQ(node->GetValue("OldDoc", value), c.oldWritten);

        CConnectorMan read(nullptr);
        read.SetProperties(node, c.writtenBefore);
        EXPECT_EQ(read.GetStandoff(), 1234);
        EXPECT_EQ(read.GetBridgeGap(), 2345);
        EXPECT_EQ(read.GetBridgeRadius(), 3456);
        EXPECT_EQ(read.IsOldDoc(), c.readsOld);
    }

    // Stored lengths are cut to 0..720000.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    // Margin feeds the standoff and JumpSize the bridge radius, so -1 must read as 0 and 999999999
    // as 720000.
    node->PutValue("Margin", CVariant(qint32(-1)));
    node->PutValue("JumpSize", CVariant(qint32(999999999)));
    CConnectorMan read(nullptr);
    read.SetProperties(node, false);
    EXPECT_EQ(read.GetStandoff(), 0);
    EXPECT_EQ(read.GetBridgeRadius(), 720000);
}

TEST_F(ConnectorSettings, AnOpenedProjectWithTheOldBehaviourAsksOnlyWhenItHasConnectors)
{
    struct Case {
        const char* name;
        bool connectors;
        int answer;
        bool asked;
        bool staysOld;
    };
    // The first case would answer No, which keeps the old behaviour, yet expects the flag to be
    // cleared: without connectors the project is converted silently and the answer is never used.
    const Case cases[] = {
        {"no connectors", false, IDNO, false, false},
        {"connectors, converted", true, IDYES, true, false},
        {"connectors, kept", true, IDNO, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectorDocument doc;
        // The connector has no end objects; its presence on the layer is enough to bring up the
        // question.
        if (c.connectors) {
            CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
            connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, connector.get()), false);
            doc.Add(CPtr<CBaseDo>(connector.get()));
        }
        doc.document.GetConnectorManager().SetOldDoc(true);
        // Declared outside the inner block because the responder writes through a pointer to it
        // and the checks read it after the responder is gone.
        QStringList asked;
        {
            const ResponderScope responder(c.answer, &asked);
            AskConvertOldConnectors(doc.document);
        }
        // An ASSERT, since front() below must not be reached with an empty list.
        ASSERT_EQ(asked.size(), c.asked ? 1 : 0);
        if (c.asked)
            EXPECT_TRUE(asked.front().contains(QStringLiteral("use new connector behaviour?")));
        EXPECT_EQ(doc.document.GetConnectorManager().IsOldDoc(), c.staysOld);
    }
}

TEST(ConnectorRoutes, AReRouteSaysWhetherAPathCameOutDifferent)
{
    JoinedBoxes doc;
    const int spread = doc.document.GetSpreadIndex(doc.spread.get());
    // Starts as true so that the first check proves the flag is written even when no path changed.
    bool changed = true;
    RerouteConnectorsOfSpread(doc.document, spread, &changed);
    EXPECT_FALSE(changed) << "nothing moved since the connector was routed";
    // A pure shift by 20000, which moves the end on b and so must change the path.
    doc.b->Transform(O2DLtGeneral(1, 0, 0, 0, 1, 20000));
    const CRect area = RerouteConnectorsOfSpread(doc.document, spread, &changed);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(area.IsRectEmpty());
    // The previous call stored the new path, so routing again without a move compares equal and
    // sets the flag back to false.
    RerouteConnectorsOfSpread(doc.document, spread, &changed);
    EXPECT_FALSE(changed);
}

TEST(ConnectorLifetime, AConnectorLeavingWithALayerAPageOrAGroupLetsGoAndComesBack)
{
    // Remove Layer: the layer goes with the connector and both boxes; undo brings them back.
    {
        SCOPED_TRACE("layer removed");
        JoinedBoxes doc;
        // Leaves the spread with a layer once doc.layer is removed.
        doc.spread->AddLayer(MakePtr<CLayer>(QStringLiteral("Other")), false);
        auto remove = MakePtr<CCmdRemoveLayer>(doc.spread, &doc.document);
        remove->AddLayer(doc.layer);
        ASSERT_TRUE(doc.document.DoCommand(CPtr<OCCmd>(remove)));
        EXPECT_TRUE(doc.Released());
        ASSERT_TRUE(doc.document.GetCmdStack()->Undo());
        EXPECT_TRUE(doc.Attached());
        // Redo has to release the boxes just as the first run did. The undo after it puts the
        // layer back before the document is destroyed.
        ASSERT_TRUE(doc.document.GetCmdStack()->Redo());
        EXPECT_TRUE(doc.Released());
        ASSERT_TRUE(doc.document.GetCmdStack()->Undo());
    }
    // A page lifted out of its spread (pages removed or moved) with what lies on it, then put back.
    {
        SCOPED_TRACE("page lifted");
        JoinedBoxes doc;
        const CPtr<CPage> page = doc.spread->GetPage(0);
        // Read while the page is still in the spread, because PutBack needs the rectangle after
        // the removal. Collect likewise has to run before RemovePage.
        const CRect rect = page->GetRect();
        PageObjects lifted(page);
        lifted.Collect(*doc.spread);
        doc.spread->RemovePage(0);
        EXPECT_TRUE(doc.Released());
        lifted.PutBack(*doc.spread, rect, CRect());
        EXPECT_TRUE(doc.Attached());
    }
    // Ungroup All: the group a connector ends on leaves the project; the end is detached until undo.
    {
        SCOPED_TRACE("group dissolved");
        ConnectorDocument doc;
        const CPtr<CBaseDo> box = ConnectorBox(CRect(0, 0, 10000, 10000));
        const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
        group->InsertChildAt(box, 0);
        doc.Add(CPtr<CBaseDo>(group.get()));
        const CPtr<CBaseDo> other = doc.Add(ConnectorBox(CRect(50000, 0, 60000, 10000)));
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, connector.get()), false);
        // The end is tied to the group itself, not to the box inside it, so dissolving the group
        // takes away its end object although the box lives on.
        connector->SetConnection(0, group.get(), 0);
        connector->SetConnection(1, other.get(), 0);
        doc.Add(CPtr<CBaseDo>(connector.get()));
        CSelection* selection = doc.document.GetSelection();
        selection->RemoveAll();
        selection->Add(CPtr<CBaseDo>(group.get()));
        ASSERT_TRUE(doc.document.DoCommand(CPtr<OCCmd>(MakePtr<CCmdUngroupAll>()), selection));
        // Checked for each end on its own: the box at end 1 is not part of the group, so that end
        // must stay connected.
        EXPECT_TRUE(connector->IsDetached(0));
        EXPECT_FALSE(connector->IsDetached(1));
        ASSERT_TRUE(doc.document.GetCmdStack()->Undo());
        EXPECT_FALSE(connector->IsDetached(0));
    }
}
