#pragma once
// CToolCt: the command target that owns every mouse tool of a view and switches them by command. It makes the
// tools once, when the view registers it, keeps them in the tool set and the node-tool set, and remembers the
// tool "Revert" returns to, the tool "Next" makes current after an object was created, and the entry each tool
// split button last ran. The view finds its tools here by class name.
#include "commandtargets/BaseCt.h"
#include "view/ui/ViewMouseTool.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CBaseDo;
class CBaseMt;
class CCmdUI;
class CQShapeMt;

// An owning list of tools, searched in the order they were added.
class CToolManager {
public:
    CToolManager() = default;
    ~CToolManager();
    CToolManager(const CToolManager&) = delete;
    CToolManager& operator=(const CToolManager&) = delete;

    CBaseMt* Add(std::unique_ptr<CBaseMt> tool);
    // The first tool whose class is exactly className; null when none is.
    CBaseMt* FindByClass(const QString& className) const;
    // The first tool of that class or of one derived from it.
    CBaseMt* FindByKind(const QString& className) const;
    // Takes the first tool of that class out of the list and hands it over; null when none is.
    std::unique_ptr<CBaseMt> RemoveByClass(const QString& className);
    int GetSize() const { return int(m_tools.size()); }
    CBaseMt* GetAt(int index) const;
    // Puts tool in the place of the tool of its class and hands that one over; null (and tool dropped) when
    // the list holds none of its class.
    std::unique_ptr<CBaseMt> Replace(std::unique_ptr<CBaseMt> tool);
    // Deletes the tools from the first to the last.
    void DeleteAll();

private:
    std::vector<std::unique_ptr<CBaseMt>> m_tools;
};

class CToolCt : public CBaseCt, public IViewToolSet {
public:
    // Tool and split-button commands
    static constexpr UINT kSelectTool = 32786;
    static constexpr UINT kNodeEdit = 32803;
    static constexpr UINT kFitBlendToCurve = 2938;
    static constexpr UINT kConvertBlendToGroup = 2353;
    static constexpr UINT kQuickShapes = 32801;
    static constexpr UINT kRulerTool = 32888;
    static constexpr UINT kRevert = 32876;
    static constexpr UINT kNext = 32877;
    static constexpr UINT kToggleTool = 2917;
    static constexpr UINT kScissorSplitButton = 33406;
    static constexpr UINT kPackManager = 2195;
    static constexpr UINT kPackCreator = 2196;
    // The mode the pack manager runs in for the pack creator.
    static constexpr int kPackCreatorMode = 2;
    static constexpr UINT kInsertSentiment = 2197;
    static constexpr UINT kAddSentiment = 2202;

    CToolCt();
    ~CToolCt() override;
    // The view's tool target; null before the view has one.
    static CToolCt* FromView(const CVantilView& view);

    // Offers the command to the pencil tool, then the ruler tool (unless one of them is current and has had
    // its turn), then to this target's own map: their commands work whatever tool is current, and the tool set
    // stays their one owner.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Looking tools up
    // The tool of exactly that class in the tool set, then in the node-tool set; null when neither holds it.
    CBaseMt* FindTool(const QString& className) const;
    // The first tool of the tool set of that kind (the class or one derived from it).
    CBaseMt* FindToolOfKind(const QString& className) const;
    // The select tool (always there).
    CBaseMt* GetSelectTool() const;
    // What the view looks its tools up by.
    IViewMouseTool* FindViewTool(const QString& className) const override;
    IViewMouseTool* GetViewSelectTool() const override;
    // The first node tool that takes the current selection; when none does, a failed check and the default
    // node tool.
    CBaseMt* GetNodeToolForSelection() const;
    // Takes the tool of that class out of both sets and hands it over.
    std::unique_ptr<CBaseMt> RemoveTool(const QString& className);
    // Takes a tool into the tool set; it lives as long as the target.
    CBaseMt* AddTool(std::unique_ptr<CBaseMt> tool);
    // Puts a tool in the place of the tool of its class in either set, where the target remembered the old one
    // too, and hands the old one over (null when neither set holds that class). It must not be current.
    std::unique_ptr<CBaseMt> ReplaceTool(std::unique_ptr<CBaseMt> tool);
    int GetToolCount() const { return m_tools.GetSize(); }
    int GetNodeToolCount() const { return m_nodeTools.GetSize(); }
    CBaseMt* GetToolAt(int index) const { return m_tools.GetAt(index); }
    CBaseMt* GetNodeToolAt(int index) const { return m_nodeTools.GetAt(index); }

    // What the target remembers
    CBaseMt* GetRevertTool() const { return m_revertTool; }
    CBaseMt* GetNextTool() const { return m_nextTool; }
    CBaseMt* GetTextFlyoutTool() const { return m_textFlyoutTool; }
    CBaseMt* GetPenFlyoutTool() const { return m_penFlyoutTool; }
    CBaseMt* GetConnectorFlyoutTool() const { return m_connectorFlyoutTool; }
    CBaseMt* GetVectorFlyoutTool() const { return m_vectorFlyoutTool; }
    CBaseMt* GetKnifeFlyoutTool() const { return m_knifeFlyoutTool; }
    CBaseMt* GetEnvelopeFlyoutTool() const { return m_envelopeFlyoutTool; }

    // Where the Shift state comes from (the keyboard by default); scripts and tests may hold it.
    static void SetShiftSource(std::function<bool()> source);
    static bool IsShiftHeld();
    // What the pack manager command runs on the view's document (the pack manager dialog installs it).
    static void SetPackManagerRunner(std::function<void(CVantilDoc& document, int mode)> runner);

    // The body of the two text commands for the artistic or the frame text tool.
    void SelectTextTool(const QString& textToolClass);

protected:
    // Makes every tool, gives each the view and makes the select tool current.
    void InitTarget() override;

    BOOL OnToolCommand(UINT id);
    BOOL OnQuickShapeCommand(UINT id);
    BOOL OnScissorCommand(UINT id);
    void OnNext();
    void OnRevert();
    void OnToggleTool();
    void OnTextTool();
    void OnFrameTextTool();
    void OnNodeEdit();
    void OnPenFlyout();
    void OnConnectorFlyout();
    void OnVectorFlyout();
    void OnEnvelopeFlyout();
    void OnTextFlyout();
    void OnScissorFlyout();
    void OnConnectorKind(UINT id);
    void OnDimensionType(UINT id);
    void OnStampMode();
    // Sentiments: keep the selection with text as a sentiment; place a kept one on the current spread.
    void OnAddSentiment();
    void OnInsertSentiment();
    void OnUpdateAddSentiment(CCmdUI* ui);
    void OnUpdateInsertSentiment(CCmdUI* ui);

    void OnUpdateToolCommand(CCmdUI* ui);
    void OnUpdateSelectTool(CCmdUI* ui);
    void OnUpdateSelectFlyout(CCmdUI* ui);
    void OnUpdateQuickShapes(CCmdUI* ui);
    void OnUpdateQuickShapeCommand(CCmdUI* ui);
    void OnUpdatePenFlyout(CCmdUI* ui);
    void OnUpdateConnectorFlyout(CCmdUI* ui);
    void OnUpdateConnectorTool(CCmdUI* ui);
    void OnUpdateConnectorKind(CCmdUI* ui);
    void OnUpdateDimensionType(CCmdUI* ui);
    void OnUpdateConnectionPointTool(CCmdUI* ui);
    void OnUpdateNodeEdit(CCmdUI* ui);
    void OnUpdateTextFlyout(CCmdUI* ui);
    void OnUpdateVectorFlyout(CCmdUI* ui);
    void OnUpdateScissorFlyout(CCmdUI* ui);
    void OnUpdateScissorCommand(CCmdUI* ui);
    void OnUpdateWebTool(CCmdUI* ui);
    void OnUpdatePlaceTool(CCmdUI* ui);
    void OnUpdateStampMode(CCmdUI* ui);
    void OnUpdateKindTool(CCmdUI* ui);
    void OnUpdateAlwaysEnabled(CCmdUI* ui);
    void OnPackManager();
    void OnUpdatePackManager(CCmdUI* ui);
    void OnPackCreator();
    void OnUpdatePackCreator(CCmdUI* ui);
    void OnUpdateRoughenTool(CCmdUI* ui);
    // Shadows go on a selection with something other than connectors, and no camera, clip, guide, stencil or
    // web object.
    void OnUpdateShadowTool(CCmdUI* ui);
    // The format painter takes a look from the selection: greyed without one.
    void OnUpdateFormatPainter(CCmdUI* ui);
    // A double click on the format painter's button keeps the tool after each application.
    void OnFormatPainterStay();
    // Off with the crop tool current or a key camera or movie clip selected; else on while the document holds
    // two objects that are neither.
    void OnUpdateBlendTool(CCmdUI* ui);
    bool CanUseBlendTool();
    // Tools > Fit Blend to Curve: one blend and one curve selected.
    void OnFitBlendToCurve();
    void OnUpdateFitBlendToCurve(CCmdUI* ui);
    // A blend's context menu: one selected blend becomes a group of its keys and steps.
    void OnConvertBlendToGroup();
    void OnUpdateConvertBlendToGroup(CCmdUI* ui);
    void OnUpdatePerspectiveTool(CCmdUI* ui);
    void OnUpdateEnvelopeFlyout(CCmdUI* ui);
    // Off with a movie clip or key camera selected (check kept); else on when every selected object can
    // become a solid, none lies in a container and the selection is not one empty text; checked while the
    // Instant 3D tool is current.
    void OnUpdateInstant3dTool(CCmdUI* ui);
    // Fill and mesh fill: the fill split button first follows the selected object's fill; then both are on for
    // one filled object, container or text on a path, and checked by the fill tool's sub-tool.
    void OnUpdateFillTool(CCmdUI* ui);
    // A split button showing the fill tool for a mesh (or the mesh tool for any other fill) switches to the
    // other; true when it switched.
    bool UpdateFillFlyout(CCmdUI* ui);
    void GetFillToolState(CCmdUI* ui);
    // Tools > Pressure Studio...: the pen's pressure response, with or without a tablet.
    void OnPressureStudio();
    void OnUpdatePressureStudio(CCmdUI* ui);

public:
    // Whether the effect tools may start on the current selection.
    bool CanApplyEnvelope();
    bool CanApplyRoughen();
    bool CanUseShadowTool();
    bool CanApplyPerspective();
    bool CanApplyInstant3d();
    // An object that has a solid of its own and a closed shape to make it from; of the containers only the
    // user's groups.
    static bool TakesInstant3d(CBaseDo& object);
    // Whether test holds for some selected object: true when it holds for all, or without pruning; with
    // pruning the objects it fails for leave the selection.
    bool TestSelectedObjects(const std::function<bool(CBaseDo&)>& test, bool prune);

private:
    void makeTools();
    // The tool command id makes current (a split button: its remembered member); null for any other command.
    const CBaseMt* toolPickedBy(UINT id) const;
    // Whether id picks a tool that is still a stand-in, which a person must not be offered yet.
    bool awaitsItsTool(UINT id) const;
    // Makes tool current through the view, remembering.
    void makeCurrent(CBaseMt* tool);
    // Step 4 of every tool command: with Shift held the tool now current stays after each object.
    void applyShift();
    // The 3D decoupage tool command first turns the selected objects into sheets, with a toast.
    void convertForDecoupage();
    // Before the envelope tool: a selection that is no envelope is wrapped in a plain one, one step.
    void prepareEnvelope();
    // Before the perspective tool: a selection that is no perspective is turned by the first preset, one step.
    void preparePerspective();
    // After the mesh fill tool is chosen: one selected object without a mesh fill gets a 4 x 4 mesh, one step.
    void prepareMeshFill();
    // Before the Instant 3D tool: objects that cannot become solids leave the selection, and those that are
    // not solids yet become solids, one step. False when nothing can (the tool is not chosen).
    bool prepareInstant3d();
    // Insert Movie Clip: asks for the movie and hands it to the tool; false ends the command.
    bool prepareMovieClip(CBaseMt* tool);
    void OnUpdateMovieClip(CCmdUI* ui);
    bool isCurrent(const CBaseMt* tool) const;
    bool isCurrentClass(const char* className) const;
    CBaseMt* currentTool() const;
    void runCommand(UINT id);

    CToolManager m_tools;
    CToolManager m_nodeTools;
    // Non-owning; into the two sets.
    CBaseMt* m_revertTool = nullptr;
    CBaseMt* m_nextTool = nullptr;
    CBaseMt* m_connectorFlyoutTool = nullptr;
    CBaseMt* m_penFlyoutTool = nullptr;
    CBaseMt* m_vectorFlyoutTool = nullptr;
    CBaseMt* m_knifeFlyoutTool = nullptr;
    CBaseMt* m_textFlyoutTool = nullptr;
    CBaseMt* m_envelopeFlyoutTool = nullptr;
    CQShapeMt* m_quickShapeTool = nullptr;
    // The tools that answer their own commands whatever tool is current.
    CBaseMt* m_rulerTool = nullptr;
    CBaseMt* m_pencilTool = nullptr;
    bool m_initialised = false;

    DECLARE_MESSAGE_MAP()
};
