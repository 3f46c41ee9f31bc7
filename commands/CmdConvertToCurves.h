#pragma once
// CCmdConvertToCurves: replaces every selected object by the plain curve objects that draw it, in its place
// in the stacking order, and selects them. Undo and redo move the same objects in and out of the tree, so
// nothing is converted twice.
#include "commands/CmdSelection.h"

#include <functional>
#include <vector>

class CBaseDo;
class CContainerDo;
class CLayer;

class CCmdConvertToCurves : public CCmdSelection {
public:
    // Quiet: the step ends with a redraw instead of the edit notifications.
    CCmdConvertToCurves();
    CCmdConvertToCurves(const CCmdConvertToCurves& other);
    ~CCmdConvertToCurves() override;

    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    CPtr<OCCmd> Clone() const override;
    // Quiet: the frame's answer. Otherwise true when some selected object converts to at least one curve.
    bool CanApplyTo(const CSelection* selection) const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // Where an object sat when it was taken out.
    struct Placement {
        CLayer* layer = nullptr;
        CPtr<CContainerDo> parent;
        CPtr<CBaseDo> object;
        int index = 0;
    };
    using PlacementList = std::vector<Placement>;
    const PlacementList& GetSourcePlacements() const { return m_sources; }
    const PlacementList& GetConvertedPlacements() const { return m_converted; }

    // After a first conversion, while "Clean Curves" is on, the new curves are to be cleaned up: the interface
    // installs the request (the clean-up command to the main window); none by default.
    static void SetCleanCurvesRequest(std::function<void()> request);

private:
    void firstConversion(CSelection& selection);
    void redo(CSelection& selection);
    void removeAll(const PlacementList& placements, CSelection& selection);
    void insertAll(const PlacementList& placements, CSelection& selection);
    void showResult(CSelection& selection);

    PlacementList m_sources;
    PlacementList m_converted;
};
