#pragma once
// CCmdSplitMovie: splits one frame of a keyframe animation into parts: the frame keeps the first part of its
// time and the new frames after it, holding ghost copies that are then tweened, share the rest equally.
#include "commands/SingleEditCmd.h"

class CSpread;
class CVantilDoc;

class CCmdSplitMovie : public CSingleEditCmd {
public:
    static constexpr int kMinParts = 2;
    static constexpr int kMaxParts = 100;

    CCmdSplitMovie(CVantilDoc* document, const CPtr<CSpread>& spread, int parts);
    ~CCmdSplitMovie() override;

    QString GetDescription(int maxLen) const override;
    // False, with nothing changed, for a frame of no document or parts outside 2..100.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    CVantilDoc* m_document;   // not owned
    CPtr<CSpread> m_spread;
    int m_parts;
    int m_duration = 0;
};
