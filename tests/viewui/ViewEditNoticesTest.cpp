// What the drawing view does for the objects of an edited selection: the connectors attached to them hear of the
// edit and are re-routed once when the objects show again, and frozen objects draw their bitmaps afresh.
#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/Connector.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace view_edit_notices_test {

// A connector with one end, which notes the events the object at that end sends it.
class NotedConnectorDo : public CPolyCurveDo, public IConnector {
public:
    // Attaches itself to the end object while it is being built, so a test only has to create the
    // connector for the object to know it. The end is kept as a raw pointer, so the shape has to
    // outlive it; the tests hold each shape in a local declared before its connector.
    explicit NotedConnectorDo(CBaseDo* end) : CPolyCurveDo(O2DCurve(CRect(0, 0, 1000, 1000))), m_end(end)
    {
        end->AttachConnector(this);
    }
    // The link is fixed from the constructor on: the getters ignore the index they are asked for,
    // and the setters do nothing.
    int GetConnectionCount() const override { return 1; }
    void SetConnectionCount(int) override {}
    CPtr<CBaseDo> GetEndObject(int) const override { return m_end; }
    int GetConnectionId(int) const override { return 0; }
    void SetConnection(int, CBaseDo*, int) override {}
    int GetEndLinkNumber(int) const override { return -1; }
    void SetEndLinkNumber(int, int) override {}
    void ClearRouter() override {}
    bool IsAttachedTo(const CBaseDo* object) const override { return object == m_end; }
    // Keeps every call with its arguments instead of a count, so a test can check sender, code and
    // data one by one. The data pointer is compared by address only and never followed.
    void OnConnectedObjectChanged(CBaseDo* object, int code, void* data) override
    {
        events.push_back({object, code, data});
    }

    struct Event {
        CBaseDo* sender;
        int code;
        void* data;
    };
    std::vector<Event> events;

private:
    CBaseDo* m_end;
};

// Counts the re-route requests a document sends.
class RerouteCounter : public IDocListener {
public:
    // Other codes add 0, so whatever else the document sends leaves the number exact.
    int OnDocUpdate(CVantilDoc*, int code, OCObject*) override
    {
        reroutes += code == Broadcast::RerouteConnectors ? 1 : 0;
        return 0;
    }
    int reroutes = 0;
};

class ViewEditNoticesTest : public ::testing::Test {
protected:
    // The spread has its page, document and layers before the view is created on it. The counter
    // joins last, so requests sent while the view starts up are not counted.
    void SetUp() override
    {
        spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        doc.GetDocModel()->SetPageCount(1);
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
        QApplication::processEvents();
        view->OnInitialUpdate();
        doc.AddView(&counter);
    }
    // The counter leaves before the window goes, so closing adds nothing to it. The window is
    // destroyed while the view is still registered; the view object itself is freed later with the
    // fixture's members, before the document, which is declared first.
    void TearDown() override
    {
        doc.RemoveView(&counter);
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }

    // Puts the shape on layer 0 and hands back the same object, so its address can be compared
    // later.
    CPtr<CBaseDo> addShape(const CRect& rect)
    {
        CPtr<CBaseDo> shape(MakePtr<CPolyCurveDo>(O2DCurve(rect)).get());
        spread->GetLayer(0)->AddObject(shape);
        return shape;
    }

    // Replaces the document's selection. The 0 is the index of the one spread that SetUp inserts.
    void select(std::initializer_list<CPtr<CBaseDo>> objects)
    {
        CSelection* selection = doc.GetSelection();
        selection->RemoveAll();
        for (const CPtr<CBaseDo>& object : objects)
            selection->AddObjectOnSpread(object, 0);
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    std::unique_ptr<CVantilView> view;
    RerouteCounter counter;
};

TEST_F(ViewEditNoticesTest, ConnectorsOfAnEditedSelectionHearOfItAndAreReroutedOnceWhenItShows)
{
    const CPtr<CBaseDo> joined = addShape(CRect(10000, 10000, 50000, 50000));
    const CPtr<CBaseDo> alsoJoined = addShape(CRect(60000, 10000, 90000, 50000));
    const CPtr<CBaseDo> loose = addShape(CRect(100000, 10000, 150000, 50000));
    const auto connector = MakePtr<NotedConnectorDo>(joined.get());
    const auto second = MakePtr<NotedConnectorDo>(alsoJoined.get());

    select({joined, alsoJoined, loose});
    // No selection goes with this hint, so the objects that hear of it have to come from the
    // document's own selection, set just above.
    doc.BroadcastHint(Broadcast::ObjectsEdited);
    // One hint gives one event for each connector. This has to be a fatal check, since the next
    // lines read the first event.
    ASSERT_EQ(connector->events.size(), 1u);
    EXPECT_EQ(connector->events[0].sender, joined.get());
    EXPECT_EQ(connector->events[0].code, ConnectorEvent::SelectionEdited);
    EXPECT_EQ(connector->events[0].data, view.get());
    EXPECT_EQ(second->events.size(), 1u);

    struct Case {
        const char* name;
        std::vector<CPtr<CBaseDo>> selected;
        bool show;
        int reroutes;
    };
    // Two connectors are attached in the first case, yet one request is expected: it belongs to
    // the showing, not to each connector. Hiding asks for none, and neither does showing an object
    // without connectors.
    const Case kCases[] = {
        {"shown with two connected objects", {joined, alsoJoined, loose}, true, 1},
        {"hidden", {joined, alsoJoined, loose}, false, 0},
        {"shown without connectors", {loose}, true, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : c.selected)
            doc.GetSelection()->AddObjectOnSpread(object, 0);
        // Set to zero after the selection is rebuilt, so that requests sent by the rebuilding do
        // not count.
        counter.reroutes = 0;
        if (c.show)
            view->ShowSelection(true);
        else
            view->HideSelection(false, true);
        EXPECT_EQ(counter.reroutes, c.reroutes);
    }
}

TEST_F(ViewEditNoticesTest, FrozenObjectsOfAnEditedSelectionDrawTheirBitmapsAfresh)
{
    const CPtr<CBaseDo> inside(MakePtr<CPolyCurveDo>(O2DCurve(CRect(10000, 10000, 50000, 50000))).get());
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    // The inner object is only a child of the group; it is never put on the layer itself.
    group->Add(inside);
    group->Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(O2DCurve(CRect(60000, 10000, 90000, 50000))).get()));
    spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(group.get()));
    const CPtr<CBaseDo> frozen = addShape(CRect(100000, 10000, 150000, 50000));
    const CPtr<CBaseDo> plain = addShape(CRect(200000, 10000, 250000, 50000));
    group->Freeze();
    frozen->Freeze();
    // Holding the old bitmaps keeps them alive, so a new one cannot be given the same address.
    // Without that, comparing the pointers below would prove nothing.
    const CPtr<OrvexGDI::CLtBitmap> groupBefore = group->GetFreezeBitmap();
    const CPtr<OrvexGDI::CLtBitmap> frozenBefore = frozen->GetFreezeBitmap();
    ASSERT_TRUE(groupBefore && frozenBefore);

    // The object inside the frozen group is what was edited: the group's picture of it is stale.
    CSelection edited;
    edited.AddObject(inside, spread.get());
    edited.AddObject(frozen, spread.get());
    edited.AddObject(plain, spread.get());
    // The document's own selection is empty here: the objects come from the selection passed with
    // the hint.
    doc.BroadcastHint(Broadcast::ObjectsEdited, &edited);
    EXPECT_TRUE(group->GetFreezeBitmap());
    // The group was not in the edited selection, so it can only have been reached through its
    // child.
    EXPECT_NE(group->GetFreezeBitmap().get(), groupBefore.get());
    EXPECT_NE(frozen->GetFreezeBitmap().get(), frozenBefore.get());
    EXPECT_TRUE(group->IsFrozen());
    EXPECT_FALSE(plain->IsFrozen());
    EXPECT_FALSE(plain->GetFreezeBitmap()) << "an object that is not frozen gets no bitmap";
}

} // namespace view_edit_notices_test
