#pragma once
// CCmdFrameBGSound: gives one frame of an animation a new background sound (an empty reference clears it) in
// one step; undo gives back the sound the frame had.
#include "commands/SingleEditCmd.h"
#include "document/DocumentExternalFile.h"
#include "platform/kernel/Ptr.h"

class CSpread;
class CVantilDoc;

class CCmdFrameBGSound : public CSingleEditCmd {
public:
    CCmdFrameBGSound(CVantilDoc* document, const CPtr<CSpread>& frame, const CDocumentExternalFile& sound);

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void swap();

    CVantilDoc* m_document;   // not owned
    CPtr<CSpread> m_frame;
    CDocumentExternalFile m_sound;
};
