#pragma once
// CCmdBlendObjects ("Blend"): replaces two objects of one spread by a blend of them and selects it; undo puts
// both back exactly where they were. An object that lies in a blend is blended as itself, and its blend is
// what the step replaces.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <memory>

class CBaseDo;
class CObjectPosition;
class CVantilDoc;
class O2DDblCurve;

class CCmdBlendObjects : public OCCmd {
public:
    CCmdBlendObjects(int steps, const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end, CVantilDoc* document,
                     int spreadIndex, int colourBlend);
    ~CCmdBlendObjects() override;

    // Curves the new blend's group takes copies of.
    void SetProfiles(std::unique_ptr<O2DDblCurve> position, std::unique_ptr<O2DDblCurve> attribute);

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override { return true; }
    bool IsSelectOnly() const override { return false; }
    bool CanUndo() const override { return true; }
    bool CanMerge(const OCCmd*) const override { return false; }
    bool CanClone() const override { return false; }
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    const CPtr<CBaseDo>& GetBlend() const { return m_blend; }

private:
    void placeBlend();
    void takeOutKeys();

    int m_steps;
    int m_spreadIndex;
    int m_colourBlend;
    std::unique_ptr<O2DDblCurve> m_positionProfile;
    std::unique_ptr<O2DDblCurve> m_attributeProfile;
    CPtr<CBaseDo> m_start;    // what the document holds: the object, or the blend it lies in
    CPtr<CBaseDo> m_end;
    CPtr<CBaseDo> m_pickedStart;   // what is blended
    CPtr<CBaseDo> m_pickedEnd;
    CVantilDoc* m_document;
    CPtr<CObjectPosition> m_startPlace;
    CPtr<CObjectPosition> m_endPlace;
    CPtr<CBaseDo> m_blend;
};
