#pragma once
// CCmdFitBlendToCurve ("Fit Blend to Curve"): the selected blend's edit group takes the selected curve's shape
// as its path (its key objects move to the path's ends) and the curve leaves the document; undo gives the group
// its old path back and puts the curve back in its place.
#include "commands/CmdSelection.h"
#include "platform/kernel/Ptr.h"

#include <memory>

class CBaseDo;
class CBlendDo;
class CObjectPosition;
class CPolyCurveDo;
class CVantilDoc;
class O2DPolyCurve;

class CCmdFitBlendToCurve : public CCmdSelection {
public:
    explicit CCmdFitBlendToCurve(CVantilDoc* document);
    ~CCmdFitBlendToCurve() override;

    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget*) const override { return false; }
    bool CanClone() const override { return false; }
    // Exactly two objects: a blend and a curve. Anything else (a script that skips the menu's rule) does nothing.
    bool CanApplyTo(const CSelection* selection) const override;
    // Nothing, and no step, for a selection the command cannot apply to.
    bool BaseDo(IOCCmdTarget* target) override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    static bool Fits(const CSelection* selection);

private:
    CVantilDoc* m_document;
    CPtr<CBlendDo> m_blend;
    CPtr<CPolyCurveDo> m_curve;
    std::unique_ptr<O2DPolyCurve> m_savedPath;
    CPtr<CObjectPosition> m_curvePlace;
};
