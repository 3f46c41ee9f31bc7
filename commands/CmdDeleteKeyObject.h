#pragma once
// CCmdDeleteKeyObject ("Clear" on animated objects): deletes the selected objects from the current frame. A run
// that went on before and after the frame is cut in two there, the member after the cut becoming a key object;
// a run left with one member and no script is dissolved. Undo puts every object and every membership back;
// redo cuts under the same AnimationIDs. A selection holding a key camera is refused whole.
#include "commands/CmdTransformBase.h"

#include <QtGlobal>

#include <vector>

class CAnimationRun;
class CBaseDo;
class CLayer;
class CVantilDoc;

class CCmdDeleteKeyObject : public CCmdTransformBase {
public:
    CCmdDeleteKeyObject();
    CCmdDeleteKeyObject(const CCmdDeleteKeyObject& other);
    ~CCmdDeleteKeyObject() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool CanApplyTo(const CSelection* selection) const override;
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    // One deleted object and its run as they stood before.
    struct Deleted {
        CPtr<CBaseDo> object;
        CPtr<CLayer> layer;
        int position = 0;
        CPtr<CAnimationRun> run;
        quint32 animationId = 0;
        std::vector<CPtr<CBaseDo>> members;
        std::vector<bool> ghosts;
    };

    void remove(const CPtr<CBaseDo>& object, CVantilDoc& document, int frame, size_t& nextId);

    std::vector<Deleted> m_deleted;
    std::vector<quint32> m_splitIds;   // one per cut, given at the first performance and reused by every redo
    bool m_recorded = false;
};
