#pragma once
// CCmdSetBackgroundSpread: makes a spread the document's background spread (every other spread is drawn over
// it), or in frame animations switches a frame's background role on or off. Each run swaps the state, so the
// same step serves as do, undo and redo.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

class CSpread;
class CVantilDoc;

class CCmdSetBackgroundSpread : public CSingleEditCmd {
public:
    // A null spread (outside animations) leaves the document without background spread.
    CCmdSetBackgroundSpread(CVantilDoc* document, const CPtr<CSpread>& spread);

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    // The one exchange that every run performs.
    void Swap();

private:
    void swapBackground();
    void toggleFrame();

    CPtr<CSpread> m_spread;
    CVantilDoc* m_document;   // not owned
};
