// Tool commands switch the view's current tool and set what "Next", "Revert" and the split buttons remember;
// the tool target alone owns every tool.
#include "ViewCommandsFixture.h"

#include "controls/QuickShapeCommands.h"
#include "platform/ui/XTPCommandBars.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"
#include "document/VantilCmdStack.h"
#include "document/PlaceableBaseDo.h"
#include "objects/FilledDo.h"
#include "objects/GroupDo.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/RGBColour.h"
#include "objects/PolyCurveDo.h"
#include "objects/ThirdsDo.h"
#include "objects/PortholeDo.h"
#include "tools/ArtTextMt.h"
#include "tools/FrameTextMt.h"
#include "tools/BlendMt.h"
#include "blends/CmdBlendObjects.h"
#include "tools/ConnectorMt.h"
#include "tools/DimensionLineMt.h"
#include "tools/CropMt.h"
#include "tools/PlaceMt.h"
#include "tools/PlaceholderMt.h"
#include "tools/QShapeMt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace toolselection_test {

using viewcommands_test::CommandView;

// A tool that is in the middle of a drag.
class DraggingMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CDraggingMt"); }
    bool IsDragging() const override { return true; }
};

// A tool of a stand-in's class once it has been built: it keeps the stand-in's kind and state.
template <class Tool>
class Built : public Tool {
public:
    using Tool::Tool;
    bool IsStandIn() const override { return false; }
};

std::unique_ptr<CBaseMt> BuiltCopyOf(const CBaseMt& tool)
{
    const QString name = tool.GetToolClassName();
    if (dynamic_cast<const CConnectorMt*>(&tool))
        return std::make_unique<Built<CConnectorMt>>();
    if (const auto* dimension = dynamic_cast<const CDistanceDimensionLineMt*>(&tool)) {
        auto built = std::make_unique<Built<CDistanceDimensionLineMt>>();
        built->SetKind(dimension->GetKind());
        return built;
    }
    if (dynamic_cast<const CBlendMt*>(&tool))
        return std::make_unique<Built<CBlendMt>>();
    if (dynamic_cast<const CArtTextMt*>(&tool))
        return std::make_unique<Built<CArtTextMt>>(name);
    if (dynamic_cast<const CFrameTextMt*>(&tool))
        return std::make_unique<Built<CFrameTextMt>>();
    if (dynamic_cast<const CQShapeMt*>(&tool))
        return std::make_unique<Built<CQShapeMt>>(name);
    const auto& placeholder = dynamic_cast<const CPlaceholderMt&>(tool);
    auto built = std::make_unique<Built<CPlaceholderMt>>(name, placeholder.GetKinds());
    built->SetAcceptsSelection(placeholder.AcceptsSelection(nullptr));
    return built;
}

// Puts a built tool in the place of every stand-in, for the tests of how tool commands switch between tools.
void BuildStandIns(CommandView& t)
{
    CToolCt& tools = t.Tools();
    std::vector<const CBaseMt*> standIns;
    for (int i = 0; i < tools.GetToolCount(); ++i)
        standIns.push_back(tools.GetToolAt(i));
    for (int i = 0; i < tools.GetNodeToolCount(); ++i)
        standIns.push_back(tools.GetNodeToolAt(i));
    for (const CBaseMt* tool : standIns) {
        if (tool->IsStandIn())
            ASSERT_NE(tools.ReplaceTool(BuiltCopyOf(*tool)), nullptr) << tool->GetToolClassName().toStdString();
    }
}

// Every command the tool target answers, ranges spread out.
std::vector<UINT> ToolTargetCommands(const CToolCt& tools)
{
    std::vector<UINT> ids;
    for (const MessageMapEntry* entry = static_cast<const CCmdTarget&>(tools).GetMessageMap()->entries; entry->handler; ++entry) {
        if (entry->message != WM_COMMAND || entry->code != UINT(CN_COMMAND))
            continue;
        for (UINT id = entry->firstId; id <= entry->lastId; ++id)
            ids.push_back(id);
    }
    return ids;
}

constexpr UINT kRulerProbeCommand = 40777;

// A ruler tool that counts the commands it takes and its own end.
class RulerProbeMt : public CBaseMt {
public:
    RulerProbeMt(int* hits, int* deaths) : m_hits(hits), m_deaths(deaths) {}
    ~RulerProbeMt() override { ++*m_deaths; }
    QString GetToolClassName() const override { return QStringLiteral("CRulerMt"); }
    void OnProbe() { ++*m_hits; }

private:
    int* m_hits;
    int* m_deaths;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RulerProbeMt, CBaseMt)
    ON_COMMAND(kRulerProbeCommand, &RulerProbeMt::OnProbe)
END_MESSAGE_MAP()

TEST(ToolSelection, TheToolSetsAreMadeOnceAndTheSelectToolStartsCurrent)
{
    CommandView t;
    EXPECT_EQ(t.Tools().GetToolCount(), 59);
    EXPECT_EQ(t.Tools().GetNodeToolCount(), 8);
    EXPECT_EQ(t.Current(), QStringLiteral("CSelectMt"));
    EXPECT_EQ(CommandView::NameOf(t.Tools().GetNextTool()), QStringLiteral("CSelectMt"));
    EXPECT_EQ(CommandView::NameOf(t.Tools().GetRevertTool()), QStringLiteral("CSelectMt"));
    // Kind lookups find the select tool before its variants; exact lookups search the node tools too.
    EXPECT_EQ(CommandView::NameOf(t.Tools().FindToolOfKind(QStringLiteral("CSelectMt"))), QStringLiteral("CSelectMt"));
    EXPECT_NE(t.Tools().FindTool(QStringLiteral("CDefNodeMt")), nullptr);
    EXPECT_EQ(t.Tools().FindTool(QStringLiteral("CNoSuchMt")), nullptr);
    for (const char* name : {"CPencilMt", "CRulerMt"})
        EXPECT_EQ(t.Tools().FindTool(QString::fromLatin1(name))->GetView(), t.view.get()) << name;

    EXPECT_TRUE(t.Run(CToolCt::kNext));
    EXPECT_EQ(t.Current(), QStringLiteral("CSelectMt"));
    EXPECT_TRUE(t.Run(CToolCt::kRevert));
    EXPECT_EQ(t.Current(), QStringLiteral("CSelectMt"));
}

TEST(ToolSelection, EachCommandSetsTheToolTheRevertAndNextToolsAndItsSplitButtonMember)
{
    struct Case {
        UINT start;      // the command that chose the tool current before (0: the select tool)
        UINT command;
        bool shift;
        const char* current;
        const char* revert;
        const char* next;
    };
    const Case cases[] = {
        {32787, 32786, false, "CSelectMt", "CZoomMt", "CZoomMt"},
        {0, 32787, false, "CZoomMt", "CSelectMt", "CSelectMt"},
        {1313, 32787, true, "CZoomMt", "CPanMt", "CZoomMt"},
        {0, 32799, false, "CRotateMt", "CSelectMt", "CSelectMt"},
        {1313, 32888, true, "CRulerMt", "CPanMt", "CPanMt"},   // the ruler tool ignores Shift
        {0, 1363, false, "CStraightLineMt", "CSelectMt", "CDefNodeMt"},
        {0, 1362, true, "CPencilMt", "CSelectMt", "CPencilMt"},
        {0, 1856, false, "CConnectorMt", "CSelectMt", "CDefNodeMt"},
        // With no perspective to edit, the perspective tool hands over to the node tool that suits the selection.
        {0, 1866, false, "CCurveNodeMt", "CSelectMt", "CSelectMt"},
        // Neither does the format painter, which takes its look from the one selected object.
        {0, 33148, true, "CFormatMt", "CSelectMt", "CSelectMt"},
        {1313, 1735, false, "CalendarMouseTool", "CPanMt", "CPanMt"},
        {1363, 2799, false, "CSelectMt", "CSelectMt", "CDefNodeMt"},   // Back leaves both alone
        {0, 1862, false, "CImageMapCircleMt", "CSelectMt", "CSelectMt"},
        {0, 32792, true, "CPlaceMt", "CSelectMt", "CSelectMt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CommandView t;
        BuildStandIns(t);
        if (c.command == 33148)
            t.AddSquare();
        if (c.start) {
            ASSERT_TRUE(t.Run(c.start));
        }
        t.HoldShift(c.shift);
        ASSERT_TRUE(t.Run(c.command));
        EXPECT_EQ(t.Current(), QString::fromLatin1(c.current));
        EXPECT_EQ(CommandView::NameOf(t.Tools().GetRevertTool()), QString::fromLatin1(c.revert));
        EXPECT_EQ(CommandView::NameOf(t.Tools().GetNextTool()), QString::fromLatin1(c.next));
    }
}

TEST(ToolSelection, SplitButtonsRunTheirRememberedMember)
{
    struct Case {
        UINT pick;        // the entry chosen from the split button's popup
        UINT splitButton;
        const char* current;
    };
    const Case cases[] = {
        {1363, 33563, "CStraightLineMt"}, {1364, 33563, "CPenMt"},          {1315, 32977, "CDistanceDimensionLineMt"},
        {2402, 33518, "CEraseToolMt"},    {2829, 33518, "CFreehandKnifeToolMt"}, {1548, 33571, "CRoughenMt"},
        {1866, 33571, "CCurveNodeMt"},    {2538, 32875, "CFrameTextMt"},    {2637, 33406, "CStraightLineKnifeToolMt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        CommandView t;
        BuildStandIns(t);
        ASSERT_TRUE(t.Run(c.pick));
        ASSERT_TRUE(t.Run(CToolCt::kSelectTool));
        ASSERT_EQ(t.Current(), QStringLiteral("CSelectMt"));
        ASSERT_TRUE(t.Run(c.splitButton));
        EXPECT_EQ(t.Current(), QString::fromLatin1(c.current));
    }
    // Before anything was picked the members are the pen, connector, freeform paint, envelope, artistic text
    // and knife-shape tools. With no envelope to edit, the envelope tool hands over to the node tool that suits
    // the (empty) selection.
    const std::pair<UINT, const char*> defaults[] = {
        {33563, "CPenMt"},       {32977, "CConnectorMt"}, {33518, "CAugmentToolMt"},
        {33571, "CCurveNodeMt"}, {32875, "CArtTextMt"},   {33406, "CKnifeShapeToolMt"},
    };
    for (const auto& [splitButton, tool] : defaults) {
        SCOPED_TRACE(splitButton);
        CommandView t;
        BuildStandIns(t);
        ASSERT_TRUE(t.Run(splitButton));
        EXPECT_EQ(t.Current(), QString::fromLatin1(tool));
    }
}

TEST(ToolSelection, NextAndRevertFollowTheToolsThatCreateObjects)
{
    CommandView t;
    BuildStandIns(t);
    // After a line, Next goes to the node tool that takes the selection, then to the select tool.
    ASSERT_TRUE(t.Run(1363));
    t.Run(CToolCt::kNext);
    EXPECT_EQ(t.Current(), QStringLiteral("CCurveNodeMt"));
    t.Run(CToolCt::kNext);
    EXPECT_EQ(t.Current(), QStringLiteral("CSelectMt"));

    // A tool chosen with Shift stays for any number of objects.
    t.HoldShift(true);
    t.Run(1362);
    t.HoldShift(false);
    for (int i = 0; i < 3; ++i) {
        t.Run(CToolCt::kNext);
        EXPECT_EQ(t.Current(), QStringLiteral("CPencilMt"));
    }

    // The zoom and ruler tools give way to the tool before them; the ruler tool is never the one to go back to.
    t.Run(1313);
    t.Run(32787);
    t.Run(CToolCt::kRevert);
    EXPECT_EQ(t.Current(), QStringLiteral("CPanMt"));
    t.Run(32888);
    EXPECT_NE(CommandView::NameOf(AsBaseMt(t.view->GetReturnTool())), QStringLiteral("CRulerMt"));
    t.Run(CToolCt::kRevert);
    EXPECT_EQ(t.Current(), QStringLiteral("CPanMt"));
    EXPECT_NE(CommandView::NameOf(AsBaseMt(t.view->GetReturnTool())), QStringLiteral("CRulerMt"));
}

TEST(ToolSelection, ToggleToolAlternatesWithTheLastToolButNotDuringADrag)
{
    CommandView t;
    t.Run(32787);
    t.Run(CToolCt::kSelectTool);
    t.Run(CToolCt::kToggleTool);
    EXPECT_EQ(t.Current(), QStringLiteral("CZoomMt"));
    t.Run(CToolCt::kToggleTool);
    EXPECT_EQ(t.Current(), QStringLiteral("CSelectMt"));

    CBaseMt* dragging = t.Tools().AddTool(std::make_unique<DraggingMt>());
    t.view->SetMouseTool(dragging, true);
    t.Run(CToolCt::kToggleTool);
    EXPECT_EQ(t.Current(), QStringLiteral("CDraggingMt"));
}

TEST(ToolSelection, EveryToolCommandPicksABuiltToolOrIsDisabledAndPicksNothing)
{
    // From the toolbar, a menu or a key: a person never gets a stand-in (which acts as the select tool) under
    // another tool's button. With a selection, so that the commands that need one are offered.
    CommandView t;
    t.AddSquare();
    std::vector<UINT> disabled;
    for (UINT id : ToolTargetCommands(t.Tools())) {
        SCOPED_TRACE(id);
        t.Run(CToolCt::kSelectTool);
        // The effect tools are offered only for a selection, which a tool run before may have let go.
        if ((id == 1548 || id == 1866 || id == 1867 || id == 33571) && t.doc.GetSelection()->IsEmpty())
            t.AddSquare();
        // The select tool hands a selected curve to its own select tool.
        const QString start = t.Current();
        ASSERT_TRUE(AsBaseMt(t.view->GetMouseTool())->IsSelectTool()) << start.toStdString();
        const std::optional<bool> enabled = t.Update(id).enabled;
        t.Run(id);
        const CBaseMt* current = AsBaseMt(t.view->GetMouseTool());
        ASSERT_NE(current, nullptr);
        EXPECT_FALSE(current->IsStandIn()) << current->GetToolClassName().toStdString();
        if (enabled == false) {
            EXPECT_EQ(t.Current(), start);
            disabled.push_back(id);
        }
    }
    // Among them the eraser tool and the cutter shapes once the shape builder has let the single shape go; the
    // select, zoom, pan, quick-shape, crop, place, calendar, node, pencil, brush, pen, text, fill, transparency,
    // roughen, envelope, brushing (add, erase, clone), scissors and shape-builder tools are offered, with the
    // envelope, vector and scissor split buttons, the connector tool with its split button and the dimension tools.
    for (UINT id : {2640u})
        EXPECT_NE(std::find(disabled.begin(), disabled.end(), id), disabled.end()) << id;
    for (UINT id : {32786u, 32787u, 1313u, 32799u, 32801u, 1386u, 33464u, 32888u, 1735u, 1363u, 1362u, 1749u, 1364u, 2537u,
                    2538u, 32875u, 2802u, 1080u, 33441u, 2621u, 1081u, 1548u, 1867u, 33571u, 2402u, 2403u, 2406u, 33518u,
                    2829u, 2636u, 2637u, 2058u, 33406u, 1856u, 1315u, 1409u, 1365u, 1366u, 1367u, 1368u, 32977u})
        EXPECT_EQ(std::find(disabled.begin(), disabled.end(), id), disabled.end()) << id;

    // Once built, a tool is offered and picked.
    BuildStandIns(t);
    // The brushing tools' split button then runs the one picked last.
    for (const auto& [id, tool] : {std::pair<UINT, const char*>{1080, "CFillMt"}, {1362, "CPencilMt"},
                                   {2402, "CEraseToolMt"}, {33518, "CEraseToolMt"}}) {
        SCOPED_TRACE(id);
        t.Run(CToolCt::kSelectTool);
        // The fill tool wants one filled shape.
        if (id == 1080 && t.doc.GetSelection()->GetCount() != 1) {
            t.doc.GetSelection()->RemoveAll();
            t.AddSquare();
        }
        EXPECT_EQ(t.Update(id).enabled.value_or(true), true);
        t.Run(id);
        EXPECT_EQ(t.Current(), QString::fromLatin1(tool));
    }
}

TEST(ToolSelection, TextToolsLeaveACurrentTextToolAloneAndRememberTheirSplitButtonMember)
{
    CommandView t;
    BuildStandIns(t);
    // "Edit" makes the artistic text tool current with the select tool as next; "Text Tool" then changes
    // nothing, where it would otherwise make the default node tool next.
    t.Run(2802);
    ASSERT_EQ(t.Current(), QStringLiteral("CArtTextMt"));
    ASSERT_EQ(CommandView::NameOf(t.Tools().GetNextTool()), QStringLiteral("CSelectMt"));
    t.Run(2537);
    EXPECT_EQ(CommandView::NameOf(t.Tools().GetNextTool()), QStringLiteral("CSelectMt"));

    t.Run(1313);
    t.Run(2537);
    EXPECT_EQ(CommandView::NameOf(t.Tools().GetNextTool()), QStringLiteral("CDefNodeMt"));
    EXPECT_EQ(CommandView::NameOf(t.Tools().GetRevertTool()), QStringLiteral("CSelectMt"));

    // The frame text tool becomes the split button's member.
    t.Run(2538);
    EXPECT_EQ(t.Current(), QStringLiteral("CFrameTextMt"));
    EXPECT_EQ(CommandView::NameOf(t.Tools().GetTextFlyoutTool()), QStringLiteral("CFrameTextMt"));
    EXPECT_EQ(t.Update(32875).check, 1);
}

TEST(ToolSelection, NodeEditingPicksTheCurveNodeToolForACurve)
{
    CommandView t;
    t.AddSquare();
    VerifyRecorder checks;
    t.Run(CToolCt::kNodeEdit);
    EXPECT_EQ(checks.Count(), 0);
    EXPECT_EQ(t.Current(), QStringLiteral("CCurveNodeMt"));
    EXPECT_EQ(t.Update(CToolCt::kNodeEdit).check, 1);
    EXPECT_EQ(CommandView::NameOf(t.Tools().GetNextTool()), QStringLiteral("CSelectMt"));
}

TEST(ToolSelection, NodeEditingMakesTheCropTheCropToolHasSetUpFirst)
{
    CommandView t;
    const CPtr<CBaseDo> square = t.AddSquare();
    t.Run(33464);
    ASSERT_EQ(t.Current(), QStringLiteral("CCropMt"));
    auto* crop = dynamic_cast<CCropMt*>(t.view->GetMouseTool());
    ASSERT_NE(crop, nullptr);
    ASSERT_EQ(crop->GetPendingObject(), square);

    t.Run(CToolCt::kNodeEdit);
    // The crop shape is a quick shape: its node tool edits it.
    EXPECT_EQ(t.Current(), QStringLiteral("CQsNodeMt"));
    EXPECT_EQ(t.Update(CToolCt::kNodeEdit).check, 1);
    // The square now lies in a crop group, made as one step.
    EXPECT_NE(dynamic_cast<CPortholeDo*>(square->GetParent().get()), nullptr);
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), 1);
}

TEST(ToolSelection, ConnectorKindsAndDimensionTypesAreTheKindTheToolDrawsFromAnyTool)
{
    CommandView t;
    BuildStandIns(t);
    auto* connector = static_cast<CConnectorMt*>(t.Tools().FindTool(QStringLiteral("CConnectorMt")));
    // From the select tool the connector tool becomes current with the kind chosen.
    t.Run(1370);
    EXPECT_EQ(t.Current(), QStringLiteral("CConnectorMt"));
    EXPECT_EQ(connector->GetConnectorKind(), 1);
    EXPECT_EQ(t.Update(1370).check, 1);
    t.Run(1371);
    EXPECT_EQ(connector->GetConnectorKind(), 2);
    EXPECT_EQ(t.Update(1371).check, 1);
    EXPECT_EQ(t.Update(1369).check, 0);

    // The same from another tool: a dimension type chosen from the select tool is the type drawn.
    for (const auto& [command, kind] : {std::pair{1365u, 5}, std::pair{1366u, 4}, std::pair{1368u, 7}, std::pair{1409u, 8}}) {
        SCOPED_TRACE(command);
        t.Run(32786);   // the select tool
        t.Run(command);
        EXPECT_EQ(t.Current(), QStringLiteral("CDistanceDimensionLineMt"));
        const auto* dimension = dynamic_cast<const CDistanceDimensionLineMt*>(t.Tools().FindTool(QStringLiteral("CDistanceDimensionLineMt")));
        ASSERT_NE(dimension, nullptr);
        EXPECT_EQ(dimension->GetKind(), kind);
        EXPECT_EQ(t.Update(command).check, 1);
    }
    t.Run(32786);
    t.Run(1369);
    EXPECT_EQ(connector->GetConnectorKind(), 0);
}

TEST(ToolSelection, QuickShapeCommandsSetTheShapeTypeAndAnIdWithoutOneChangesNothing)
{
    CommandView t;
    t.Run(1386);   // heart
    auto* shapes = static_cast<CQShapeMt*>(t.Tools().FindTool(QStringLiteral("CQShapeMt")));
    EXPECT_EQ(t.Current(), QStringLiteral("CQShapeMt"));
    EXPECT_EQ(shapes->GetShapeType(), 13);
    EXPECT_EQ(t.Update(1386).check, 1);
    EXPECT_EQ(t.Update(1415).check, 0);
    EXPECT_EQ(t.Update(CToolCt::kQuickShapes).check, 1);

    t.Run(1313);
    VerifyRecorder checks;
    EXPECT_TRUE(t.Run(40042));   // a QuickShape id the flyout maps to no type
    EXPECT_EQ(checks.Count(), 1);
    EXPECT_EQ(t.Current(), QStringLiteral("CPanMt"));
    EXPECT_EQ(shapes->GetShapeType(), 13);
}

TEST(ToolSelection, TheScissorMemberChecksItsShapeCommandWhileAnotherToolIsCurrent)
{
    CommandView t;
    BuildStandIns(t);
    t.AddSquare();
    t.Run(2640);   // scissor ellipse
    EXPECT_EQ(t.Current(), QStringLiteral("CKnifeShapeToolMt"));
    EXPECT_EQ(CommandView::NameOf(t.Tools().GetRevertTool()), QStringLiteral("CSelectMt"));
    t.Run(CToolCt::kSelectTool);
    EXPECT_EQ(t.Update(2640).check, 1);
    EXPECT_EQ(t.Update(2639).check, 0);
    EXPECT_EQ(t.Update(2640).enabled, true);

    // The scissor split button shows the member's entry.
    CXTPToolBar bar;
    auto* split = static_cast<CXTPControlPopup*>(bar.GetControls()->Add(std::make_unique<CXTPControlPopup>()));
    split->SetID(int(CToolCt::kScissorSplitButton));
    split->SetType(xtpControlSplitButtonPopup);
    for (int entry : {2636, 2637, 2639, 2640})
        split->GetCommandBar()->GetControls()->Add(xtpControlButton, entry);
    split->UpdateThrough(t.view.get());
    EXPECT_EQ(split->GetExecuteID(), 2640);
    EXPECT_EQ(split->GetChecked(), 0);

    // Without a selection the scissor shapes are off.
    t.doc.GetSelection()->RemoveAll();
    EXPECT_EQ(t.Update(2640).enabled, false);
}

TEST(ToolSelection, StampModeNeedsASelectionAndSwitchesBack)
{
    CommandView t;
    BuildStandIns(t);
    EXPECT_EQ(t.Update(2226).enabled, false);   // nothing to stamp
    t.Run(2226);
    EXPECT_EQ(t.Current(), QStringLiteral("CSelectMt"));
    t.AddSquare();
    EXPECT_EQ(t.Update(2226).enabled, true);
    t.Run(1313);
    t.Run(2226);
    EXPECT_EQ(t.Current(), QStringLiteral("StampMouseTool"));
    EXPECT_EQ(t.Update(40052).check, 1);
    EXPECT_EQ(t.Update(CToolCt::kSelectTool).check, 1);   // a select-tool variant
    t.Run(40052);
    EXPECT_EQ(t.Current(), QStringLiteral("CPanMt"));
}

TEST(ToolSelection, TheBlendToolStaysEnabledOnceItsTwoObjectsHaveBecomeOneBlend)
{
    CommandView t;
    BuildStandIns(t);
    const CPtr<CBaseDo> first = t.AddSquare(0, false);
    EXPECT_EQ(t.Update(CBlendMt::kToolCommand).enabled, false);   // one object: nothing to blend it with
    const CPtr<CBaseDo> second = t.AddSquare(0, false, 300000);
    EXPECT_EQ(t.Update(CBlendMt::kToolCommand).enabled, true);
    const CLayer* layer = t.doc.GetSpread(0)->GetCurrentLayer();
    ASSERT_TRUE(t.doc.DoCommand(MakePtr<CCmdBlendObjects>(6, first, second, &t.doc, 0, 0)));
    ASSERT_EQ(layer->GetObjectCount(), 1);   // the blend alone
    EXPECT_EQ(t.Update(CBlendMt::kToolCommand).enabled, true);
}

TEST(ToolSelection, UpdateRulesCheckTheCurrentToolAndDisableWebToolsInAnimations)
{
    struct Case {
        UINT current;
        UINT command;
        int check;
    };
    const Case cases[] = {
        {1364, 33563, 1}, {1363, 33563, 1}, {1313, 33563, 0}, {1315, 32977, 1}, {1372, 1856, 1},
        {32799, 33405, 1}, {32786, 33405, 1}, {1313, 1313, 1}, {1313, 32787, 0}, {2402, 33518, 1},
        {2058, 2058, 1},   {2538, 2537, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " " + std::to_string(c.command));
        CommandView t;
        BuildStandIns(t);
        t.Run(c.current);
        EXPECT_EQ(t.Update(c.command).check, c.check);
    }
    CommandView t;
    BuildStandIns(t);
    EXPECT_EQ(t.Update(1318).enabled, true);
    t.doc.SetDocType(CVantilDoc::TypeAnimation);
    for (UINT id : {1318u, 1860u, 1862u, 1864u})
        EXPECT_EQ(t.Update(id).enabled, false) << id;
}

TEST(ToolSelection, PlaceCommandsCheckTheValueOfTheItemThePlaceToolPlacesNext)
{
    CommandView t;
    EXPECT_EQ(t.Update(32792).check, 0);
    t.Run(32792);
    EXPECT_EQ(t.Update(32792).check, 1);
    EXPECT_EQ(t.Update(33018).check, 0);
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 7200, 7200));
    const CPtr<CBaseDo> square(MakePtr<CPolyCurveDo>(curves));
    ASSERT_TRUE(t.view->StartPlacement(std::make_unique<CPlaceableBaseDo>(square), CSize(7200, 7200), 33019));
    const std::pair<UINT, int> checks[] = {{32792, 0}, {33018, 0}, {33019, 1}, {33020, 0}};
    for (const auto& [command, check] : checks)
        EXPECT_EQ(t.Update(command).check, check) << command;
}

TEST(ToolSelection, TheRulerToolAnswersItsCommandsWhateverToolIsCurrentAndDiesOnce)
{
    int hits = 0;
    int deaths = 0;
    {
        CommandView t;
        // A ruler tool with a command of its own in place of the stand-in.
        ASSERT_NE(t.Tools().RemoveTool(QStringLiteral("CRulerMt")), nullptr);
        t.Tools().AddTool(std::make_unique<RulerProbeMt>(&hits, &deaths));
        ASSERT_EQ(t.Current(), QStringLiteral("CSelectMt"));
        EXPECT_TRUE(t.Run(kRulerProbeCommand));
        EXPECT_EQ(hits, 1);
        // While it is current it answers once, as the current tool.
        t.Run(CToolCt::kRulerTool);
        EXPECT_TRUE(t.Run(kRulerProbeCommand));
        EXPECT_EQ(hits, 2);
        // A tool the tool set has let go is no longer reached.
        t.Run(CToolCt::kSelectTool);
        std::unique_ptr<CBaseMt> taken = t.Tools().RemoveTool(QStringLiteral("CRulerMt"));
        EXPECT_FALSE(t.Run(kRulerProbeCommand));
        t.Tools().AddTool(std::move(taken));
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(ToolSelection, QuickShapeCommandTablesRoundTrip)
{
    for (int type = 0; type <= 32; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(QuickShapeTypeFromCommand(QuickShapeCommandFromType(type)), type);
        EXPECT_EQ(QuickShapeTypeFromCommand(KnifeShapeCommandFromType(type)), type);
    }
    EXPECT_EQ(QuickShapeTypeFromCommand(40042), std::nullopt);
    EXPECT_EQ(QuickShapeCommandFromType(33), 0u);
    EXPECT_EQ(KnifeShapeCommandFromType(-1), 0u);
}

TEST(ToolSelection, EffectToolsAreOfferedOnlyForSelectionsTheyCanChange)
{
    // Roughen (1548), perspective (1866) and their split button (33571) for each selection.
    enum class Pick { Nothing, Square, Guide, Child, Perspective, SquareUnderCrop };
    struct Case {
        Pick pick;
        bool roughen, perspective, flyout;
    };
    const Case cases[] = {
        {Pick::Nothing, false, false, false},    {Pick::Square, true, true, true},
        {Pick::Guide, false, false, false},      {Pick::Child, false, true, true},
        {Pick::Perspective, true, true, true},   {Pick::SquareUnderCrop, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pick));
        CommandView t;
        BuildStandIns(t);
        switch (c.pick) {
        case Pick::Nothing:
            break;
        case Pick::Square:
            t.AddSquare();
            break;
        case Pick::Guide: {
            O2DPolyCurve frame;
            frame.AddRect(CRect(0, 0, 30000, 20000));
            const CPtr<CBaseDo> guide(MakePtr<CThirdsDo>(frame));
            t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(guide);
            t.doc.GetSelection()->AddObjectOnSpread(guide, 0);
            break;
        }
        case Pick::Child: {
            const CPtr<CBaseDo> child = t.AddSquare(0, false);
            t.doc.GetSpread(0)->GetCurrentLayer()->RemoveObject(child);
            std::vector<CPtr<CBaseDo>> members{child, t.AddSquare(0, false, 200000)};
            t.doc.GetSpread(0)->GetCurrentLayer()->RemoveObject(members[1]);
            t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(
                CPtr<CBaseDo>(MakePtr<CGroupDo>(members, CContainerDo::TypePlain)));
            t.doc.GetSelection()->AddObjectOnSpread(child, 0);
            break;
        }
        case Pick::Perspective:
            t.AddSquare();
            t.Run(1866);
            ASSERT_EQ(t.Current(), QStringLiteral("CPerspectiveMt"));
            t.Run(CToolCt::kSelectTool);
            break;
        case Pick::SquareUnderCrop:
            t.AddSquare();
            t.Run(33464);
            ASSERT_EQ(t.Current(), QStringLiteral("CCropMt"));
            break;
        }
        EXPECT_EQ(t.Update(1548).enabled, c.roughen);
        EXPECT_EQ(t.Update(1866).enabled, c.perspective);
        EXPECT_EQ(t.Update(33571).enabled, c.flyout);
    }
    // While the tools are current their buttons and the split button are checked.
    CommandView t;
    BuildStandIns(t);
    t.AddSquare();
    t.Run(1866);
    EXPECT_EQ(t.Update(1866).check, 1);
    EXPECT_EQ(t.Update(33571).check, 1);
    t.Run(CToolCt::kSelectTool);
    EXPECT_EQ(t.Update(33571).check, 0);
}

} // namespace toolselection_test

namespace toolselection_test {

// The mesh fill tool gives a lone shape without a mesh a 4 x 4 one in the colours its fill painted, as one step;
// a shape that has a mesh already, or two shapes, keep their fills.
TEST(ToolSelection, MeshFillToolGivesALoneShapeADefaultMesh)
{
    CommandView t;
    BuildStandIns(t);
    const CPtr<CBaseDo> square = t.AddSquare();
    auto* filled = dynamic_cast<CFilledDo*>(square.get());
    ASSERT_NE(filled, nullptr);
    OrvexGDI::CFillLinear redToBlue;
    redToBlue.Clear();
    redToBlue.Add(OrvexGDI::CRGBColour(RGB(255, 0, 0)), 0);
    redToBlue.Add(OrvexGDI::CRGBColour(RGB(0, 0, 255)), CColourIntPair::kMaxPos);
    redToBlue.SetDefaultControls(square->GetBounds());
    filled->SetBrushFill(&redToBlue, false, false);
    const int steps = t.doc.GetCmdStack()->UndoSize();

    t.Run(2621);
    ASSERT_EQ(t.Current(), QStringLiteral("CFillMt"));
    const auto* mesh = dynamic_cast<const OrvexGDI::CFillDiscreteMesh*>(filled->GetBrushFill(false, false));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_EQ(mesh->GetMesh().Rows(), 4);
    ASSERT_EQ(mesh->GetMesh().Cols(), 4);
    const CRect bounds = square->GetBounds();
    EXPECT_EQ(mesh->GetOrigin(), O2DDblPoint(bounds.left, bounds.top)) << "the mesh covers the shape";
    // The gradient runs left to right: the left column is red, the right one blue, all of them opaque.
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const auto& left = mesh->GetMesh().Node({row, 0}).value;
        const auto& right = mesh->GetMesh().Node({row, 3}).value;
        EXPECT_GT(left[0], 230);
        EXPECT_LT(left[2], 25);
        EXPECT_LT(right[0], 25);
        EXPECT_GT(right[2], 230);
        EXPECT_EQ(left[3], 255);
    }

    // Chosen again on the mesh, the tool leaves it alone.
    t.Run(CToolCt::kSelectTool);
    t.Run(2621);
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_NE(dynamic_cast<const OrvexGDI::CFillLinear*>(filled->GetBrushFill(false, false)), nullptr);

    // With two shapes selected nothing changes.
    t.Run(CToolCt::kSelectTool);
    t.AddSquare(0, true, 200000);
    t.doc.GetSelection()->AddObjectOnSpread(square, 0);
    ASSERT_EQ(t.doc.GetSelection()->GetCount(), 2);
    const int before = t.doc.GetCmdStack()->UndoSize();
    t.Run(2621);
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), before);
}

} // namespace toolselection_test

namespace toolselection_test {

// Fill and mesh fill are on for one filled shape only, and the one whose sub-tool is current is checked.
TEST(ToolSelection, FillToolsWantOneFilledShape)
{
    CommandView t;
    BuildStandIns(t);
    t.doc.GetSelection()->RemoveAll();
    ASSERT_TRUE(t.doc.GetSelection()->IsEmpty());
    EXPECT_EQ(t.Update(1080).enabled, false) << "nothing selected";
    EXPECT_EQ(t.Update(2621).enabled, false);

    const CPtr<CBaseDo> square = t.AddSquare();
    EXPECT_EQ(t.Update(1080).enabled, true);
    EXPECT_EQ(t.Update(2621).enabled, true);
    EXPECT_EQ(t.Update(1080).check, 0);
    EXPECT_EQ(t.Update(2621).check, 0);

    t.Run(1080);
    EXPECT_EQ(t.Update(1080).check, 1);
    EXPECT_EQ(t.Update(2621).check, 0);
    t.Run(2621);
    EXPECT_EQ(t.Update(2621).check, 1) << "the new mesh is edited with the mesh sub-tool";
    EXPECT_EQ(t.Update(1080).check, 0);

    t.Run(CToolCt::kSelectTool);
    const CPtr<CBaseDo> other = t.AddSquare(0, false, 200000);
    t.doc.GetSelection()->RemoveAll();
    t.doc.GetSelection()->AddObjectOnSpread(square, 0);
    t.doc.GetSelection()->AddObjectOnSpread(other, 0);
    ASSERT_EQ(t.doc.GetSelection()->GetCount(), 2);
    EXPECT_EQ(t.Update(1080).enabled, false) << "two shapes";
    EXPECT_EQ(t.Update(2621).enabled, false);
}

} // namespace toolselection_test
