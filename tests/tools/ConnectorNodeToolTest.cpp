// Which segments of a connector's route the node tool offers to drag: only inner ones of a custom route, and
// none too short to take hold of. The connector and connection-point tools' one context bar. On a dimension line: the label's hover and click, which switch the context bar
// to the text controls; Shift on the text's drag; its text and measured-point drags as undo steps; the bar's style
// choices, one step each.
#include "ToolTestSupport.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "connectors/DimensionLineDo.h"
#include "connectors/DimensionRouter.h"
#include "connectors/DimensionStyle.h"
#include "document/Layer.h"
#include "document/ProjectArchive.h"
#include "document/Spread.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/geom/O2DOutline.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlComboBox.h"
#include "text/TextAtt.h"
#include "tools/ConnectorMt.h"
#include "tools/ConnectorNodeMt.h"
#include "tools/ConnectorPointMt.h"
#include "tools/DimensionLineMt.h"
#include "tools/DimensionStyleBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

TEST(ConnectorNodeTool, DraggableSegments)
{
    struct Case {
        const char* name;
        int kind;
        std::vector<CPoint> nodes;   // the custom route's nodes; other kinds take the first and last as ends
        // One flag for each segment of the finished route: four nodes give three, and a right
        // angle made from two ends gives two because of its bend.
        std::vector<bool> draggable;
    };
    // The two custom routes differ only in the length of the inner segment, 80000 against 22000
    // units. At 72000 units to the inch the second is about 0.31 inch.
    const Case cases[] = {
        {"a straight route has one segment, an end one", CConnectorRouter::Straight, {{0, 0}, {100000, 0}}, {false}},
        {"a right angle keeps its bend to its ends", CConnectorRouter::DogLeg, {{0, 0}, {100000, 100000}},
         {false, false}},
        {"a custom route offers its inner segment", CConnectorRouter::Manual,
         {{0, 0}, {50000, 0}, {50000, 80000}, {100000, 80000}}, {false, true, false}},
        {"an inner segment of at most about a third of an inch is too short", CConnectorRouter::Manual,
         {{0, 0}, {50000, 0}, {50000, 22000}, {100000, 22000}}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetConnectionCount(2);
        connector->SetLocation(0, c.nodes.front());
        connector->SetLocation(1, c.nodes.back());
        connector->SetRouter(*CreateConnectorRouter(c.kind, connector.get()), false);
        // Only the custom router is given its nodes, and only after it has been set on the
        // connector, because they go through GetRouter. The other kinds work from the two
        // locations alone.
        if (c.kind == CConnectorRouter::Manual) {
            O2DArrayPoint nodes;
            for (const CPoint& p : c.nodes)
                nodes.Add(p);
            connector->GetRouter()->SetNodes(nodes);
        }
        EXPECT_EQ(CConnectorNodeMt::DraggableSegments(*connector), c.draggable);
    }
}

namespace {

// A selected horizontal dimension line 4 inches long, shown in millimetres so that its label is wide, edited by
// the node tool; the bar is a stand-in the tool fills.
struct EditedDimension : tooltest::ToolView {
    // The bar source has to be in place before RebuildContextBar runs, as that is where the tool
    // finds the bar to fill. The lambda holds this fixture's address, so the fixture must stay
    // where it was made.
    EditedDimension()
    {
        CBaseMt::SetContextBarSource([this] { return &bar; });
        // Leaves room for the steps a test records and then takes back one after another.
        doc.GetCmdStack()->SetStackSize(16);
        line = MakePtr<CDimensionLineDo>();
        line->SetRouter(CDimensionRouter::Create(CDimensionRouter::kHorizontal));
        // The ends are 288000 units apart, 4 inches at 72000 units to the inch.
        line->SetLocation(0, CPoint(144000, 288000));
        line->SetLocation(1, CPoint(432000, 288000));
        CDsBase millimetres;
        millimetres.SetUnit(2);
        line->SetDimensionStyle(millimetres, CDsBase::kUnit);
        // Routing comes after the router, the ends and the unit are set, since the tests read the
        // text point and the label's box from the result.
        line->Reroute(false);
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(line.get()));
        // Selected() reports objects by these names.
        names[line.get()] = QStringLiteral("line");
        Select({CPtr<CBaseDo>(line.get())});
        // The view's tool container takes over the tool; node only points at it and must not be
        // deleted here.
        node = static_cast<CConnectorNodeMt*>(CToolCt::FromView(*view)->AddTool(std::make_unique<CConnectorNodeMt>()));
        view->SetMouseTool(node, false);
        node->RebuildContextBar();
        Settle();
    }
    // The source is static and points into this object. The destructor's body runs before the
    // members go, so it is cleared while the bar still exists.
    ~EditedDimension() { CBaseMt::SetContextBarSource({}); }

    // Ids come in the bar's order and zeros are kept, so a comparison with a full list also checks
    // the order and that nothing else is on the bar.
    std::vector<int> BarIds() const
    {
        std::vector<int> ids;
        for (int i = 0; i < bar.GetControls()->GetCount(); ++i)
            ids.push_back(bar.GetControls()->GetAt(i)->GetID());
        return ids;
    }
    bool OnBar(int id) const
    {
        const std::vector<int> ids = BarIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // A point of the label well clear of the text handle at its centre, in spread units.
    CPoint LabelEdge() const
    {
        // 3000 units are two pixels at the 1500 units per pixel of this view, just inside the left
        // edge and halfway down the box.
        O2DOutline box;
        line->GetRouter()->GetTextBoxOutline(box);
        const CRect r = box.GetBBox();
        return CPoint(r.left + 3000, (r.top + r.bottom) / 2);
    }

    mutable CXTPToolBar bar;
    CPtr<CDimensionLineDo> line;
    CConnectorNodeMt* node = nullptr;
};

} // namespace

// The label is a larger target with the text handle in its middle. The test walks through both,
// then through a click on each kind of target, and watches the hit mode, the bar and the undo
// count together.
TEST(ConnectorNodeTool, ADimensionLinesLabelHighlightsOnHoverAndAClickPutsTheTextControlsOnTheBar)
{
    EditedDimension t;
    const CPoint text = t.line->GetRouter()->GetTextPoint();
    const CPoint edge = t.LabelEdge();
    // Without this gap, ten pixels, the edge point could fall on the handle and the hover and
    // click below would test the wrong target.
    ASSERT_GT(text.x - edge.x, 15000) << "the label reaches well past the text handle";
    EXPECT_TRUE(t.OnBar(CDimensionStyleBar::kPrecisionCombo)) << "the style controls before any click";
    EXPECT_EQ(t.view->GetHowToTopic(), 12) << "the how-to of editing a dimension line";
    // 1199 is expected on the bar before the label is clicked and again once label editing ends;
    // 1576 is on it while the label is edited.
    EXPECT_TRUE(t.OnBar(1199));
    EXPECT_FALSE(t.OnBar(1576));

    t.Move(t.At(edge.x, edge.y));
    EXPECT_EQ(t.node->GetHitMode(), CConnectorNodeMt::kLabelMode);
    // 60000 units up are 40 pixels, clear of the label.
    t.Move(t.At(edge.x, edge.y - 60000));
    EXPECT_NE(t.node->GetHitMode(), CConnectorNodeMt::kLabelMode) << "off the label";
    // The centre lies in both the handle and the label, so this checks which of them is tried
    // first.
    t.Move(t.At(text.x, text.y));
    EXPECT_EQ(t.node->GetHitMode(), CConnectorNodeMt::kNodeMode) << "the text handle comes before the label";

    const int steps = t.UndoSteps();
    t.Click(t.At(edge.x, edge.y));
    EXPECT_TRUE(t.node->IsEditingLabel());
    // The whole list is compared, so the style and line controls must be gone and not merely
    // joined by the text controls.
    EXPECT_EQ(t.BarIds(), (std::vector<int>{1576, 1577, 32901, 32902, 179, 30000}));
    EXPECT_EQ(t.UndoSteps(), steps) << "a click on the label changes nothing";
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("line")});

    // A press on a handle ends it: the line and style controls come back.
    const CPoint first = t.line->GetConnectionLocation(0);
    t.Click(t.At(first.x, first.y));
    EXPECT_FALSE(t.node->IsEditingLabel());
    EXPECT_TRUE(t.OnBar(CDimensionStyleBar::kAlignCombo));
    EXPECT_TRUE(t.OnBar(1199));
    // Neither entering nor leaving label editing may record a step; the count is still the one
    // taken before the first click.
    EXPECT_EQ(t.UndoSteps(), steps);
}

TEST(ConnectorNodeTool, ShiftKeepsADimensionLinesTextInQuarterTurnsAboutWhereTheDragBegan)
{
    struct Case {
        const char* name;
        CSize by;
        UINT flags;
        bool keepsY;
        bool keepsX;
    };
    // The larger part of the drag decides the direction: 60000 across against 15000 down keeps y,
    // 15000 against 60000 keeps x. The smaller part is ten pixels, so a free drag cannot pass for
    // a kept one.
    const Case cases[] = {
        {"free, mostly across", {60000, 15000}, 0, false, false},
        {"with Shift, mostly across: level", {60000, 15000}, MK_SHIFT, true, false},
        {"with Shift, mostly down: plumb", {15000, -60000}, MK_SHIFT, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh line for each case, so every drag starts from the text's original place.
        EditedDimension t;
        const CPoint text = t.line->GetRouter()->GetTextPoint();
        const int steps = t.UndoSteps();
        t.Drag(t.At(text.x, text.y), t.At(text.x + c.by.cx, text.y + c.by.cy), c.flags);
        EXPECT_EQ(t.UndoSteps(), steps + 1);
        EXPECT_EQ(t.LastUndoText(), QStringLiteral("Change Route"));
        const CPoint moved = t.line->GetRouter()->GetTextPoint();
        // One pixel is 1500 units here.
        EXPECT_EQ(std::abs(moved.y - text.y) <= 1500, c.keepsY) << moved.y - text.y;
        EXPECT_EQ(std::abs(moved.x - text.x) <= 1500, c.keepsX) << moved.x - text.x;
    }
}

namespace {

// The document as its own property writer writes it.
QByteArray NodeToolDocumentTree(CVantilDoc& doc)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    doc.GetProperties(session->GetFork(ProjectArchive::kDocumentFork, true));
    const auto* root = dynamic_cast<const OCClassPropertyNode*>(session->GetRoot());
    QByteArray xml;
    OCXmlErrorInfo error;
    // A missing root stops the condition before it is dereferenced. ADD_FAILURE does not leave the
    // function, but it marks the test as failed, so two trees that could not be written cannot
    // pass by being equal.
    if (!root || !OCPropertyXml::Write(*root, xml, error))
        ADD_FAILURE() << "the property tree could not be written: " << error.message.toStdString();
    return xml;
}

} // namespace

TEST(ConnectorNodeTool, ADimensionLinesDragIsOneStepWhoseUndoAndRedoGiveTheDocumentBack)
{
    struct Case {
        const char* name;
        bool text;   // else: the second measured point
        const char* step;
    };
    const Case cases[] = {
        {"the text handle", true, "Change Route"},
        {"a measured point into free space", false, "Change Connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditedDimension t;
        const CPoint from = c.text ? t.line->GetRouter()->GetTextPoint() : t.line->GetConnectionLocation(1);
        const int steps = t.UndoSteps();
        // The tree is taken before the drag, so it is the exact state that undo has to bring back.
        const QByteArray before = NodeToolDocumentTree(t.doc);
        t.Drag(t.At(from.x, from.y), t.At(from.x + 20000, from.y - 45000));
        // Must hold before going on: with no step, or with two, the Undo below would take back
        // something other than the whole drag.
        ASSERT_EQ(t.UndoSteps(), steps + 1);
        EXPECT_EQ(t.LastUndoText(), QString::fromLatin1(c.step));
        const QByteArray after = NodeToolDocumentTree(t.doc);
        // If the drag changed nothing, the comparisons after undo and redo would hold trivially.
        ASSERT_NE(after, before) << "the drag changed the line";

        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(NodeToolDocumentTree(t.doc).toStdString(), before.toStdString()) << "after undo";
        ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
        EXPECT_EQ(NodeToolDocumentTree(t.doc).toStdString(), after.toStdString()) << "after redo";
        // Undoing once more shows that redo left the command able to restore the old state again,
        // not just the first time.
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(NodeToolDocumentTree(t.doc).toStdString(), before.toStdString()) << "after the second undo";
    }
}

TEST(ConnectorNodeTool, TheBarsStyleChoicesAreOneStepEachOnTheEditedDimensionLine)
{
    EditedDimension t;
    const QString shown = t.line->GetTextAttsConst()->GetText();
    struct Choice {
        const char* name;
        int control;
        int index;
    };
    // The index is the line chosen in the combo. For precision and text position it ends up as the
    // style's value itself; for units it is a place in the router's own list, checked further
    // down.
    const Choice choices[] = {
        {"precision 4", CDimensionStyleBar::kPrecisionCombo, 4},
        {"below the line", CDimensionStyleBar::kAlignCombo, 2},
        {"inches", CDimensionStyleBar::kUnitsCombo, 2},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        CXTPControlComboBox combo;
        combo.SetID(c.control);
        // Sixteen lines make sure the chosen index exists. Their texts are bare numbers, so the
        // handlers have to go by the index.
        for (int i = 0; i < 16; ++i)
            combo.AddString(QString::number(i));
        combo.SetCurSel(c.index);
        // The notification is built by hand and passed straight to the handler, without a bar or a
        // message route in between.
        NMXTPCONTROL notice;
        notice.hdr.idFrom = UINT_PTR(c.control);
        notice.hdr.code = CBN_XTP_EXECUTE;
        notice.pControl = &combo;
        const int steps = t.UndoSteps();
        LRESULT result = 0;
        if (c.control == CDimensionStyleBar::kPrecisionCombo)
            t.node->OnPrecisionChosen(&notice.hdr, &result);
        else if (c.control == CDimensionStyleBar::kAlignCombo)
            t.node->OnAlignChosen(&notice.hdr, &result);
        else
            t.node->OnUnitChosen(&notice.hdr, &result);
        EXPECT_EQ(t.UndoSteps(), steps + 1);
        // The same choice again is no step.
        if (c.control == CDimensionStyleBar::kPrecisionCombo)
            t.node->OnPrecisionChosen(&notice.hdr, &result);
        EXPECT_EQ(t.UndoSteps(), steps + 1);
    }
    // Show Units turns over the line's own setting, a step of its own.
    const bool unitsShown = t.line->GetDisplayUnits();
    const int beforeUnits = t.UndoSteps();
    t.node->OnShowUnits();
    EXPECT_EQ(t.line->GetDisplayUnits(), !unitsShown);
    EXPECT_EQ(t.UndoSteps(), beforeUnits + 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.line->GetDisplayUnits(), unitsShown);

    const CDsBase& style = t.line->GetDimensionStyle();
    EXPECT_EQ(style.GetPrecision(), 4);
    EXPECT_EQ(style.GetTextPos(), 2);
    std::vector<int> units;
    t.line->GetRouter()->GetDisplayUnits(units);
    // Guards the index below; the expected unit is the third entry of the router's list.
    ASSERT_GT(units.size(), 2u);
    EXPECT_EQ(style.GetUnit(), units[2]);
    EXPECT_NE(t.line->GetTextAttsConst()->GetText(), shown);
    // One undo for each choice brings back precision 2, unit 2 and the label text read at the
    // start.
    t.doc.GetCmdStack()->Undo();
    t.doc.GetCmdStack()->Undo();
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.line->GetDimensionStyle().GetPrecision(), 2);
    EXPECT_EQ(t.line->GetDimensionStyle().GetUnit(), 2);
    EXPECT_EQ(t.line->GetTextAttsConst()->GetText(), shown);
}

// Both tools offer the other connector tools, the dimension tool and the line controls, and nothing of the page;
// the connector and dimension tools each name their how-to.
TEST(ConnectorNodeTool, TheConnectorAndConnectionPointToolsShareOneContextBar)
{
    tooltest::ToolView t;
    CXTPToolBar bar;
    CBaseMt::SetContextBarSource([&bar] { return &bar; });
    // The order counts, since the vectors are compared element by element.
    const std::vector<int> expected = {1856, 1315, 1371, 1369, 1370, 1372, 1199, 183, 1748, 184, 1747};
    // Adds a tool, makes it current and rebuilds the one shared bar. Because the second tool must
    // give the same list again, a rebuild has to replace the earlier controls and not append to
    // them. Controls with id 0 are left out.
    const auto barOf = [&](std::unique_ptr<CBaseMt> made) {
        CBaseMt* tool = CToolCt::FromView(*t.view)->AddTool(std::move(made));
        t.view->SetMouseTool(tool, false);
        tool->RebuildContextBar();
        std::vector<int> ids;
        for (int i = 0; i < bar.GetControls()->GetCount(); ++i)
            if (const int id = bar.GetControls()->GetAt(i)->GetID())
                ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(barOf(std::make_unique<CConnectorMt>()), expected);
    EXPECT_EQ(t.view->GetHowToTopic(), 25);
    EXPECT_EQ(barOf(std::make_unique<CConnectorPointMt>()), expected);
    // Only the how-to topic is of interest here, so the ids are dropped.
    barOf(std::make_unique<CDistanceDimensionLineMt>());
    EXPECT_EQ(t.view->GetHowToTopic(), 26) << "the dimension tool's how-to";
    t.view->SetMouseTool(t.tool, false);
    // The lambda refers to the local bar, which is destroyed before the view because it was
    // declared after it.
    CBaseMt::SetContextBarSource({});
}
