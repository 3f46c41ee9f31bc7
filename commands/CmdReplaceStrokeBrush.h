#pragma once
// CCmdReplaceStrokeBrush: an edited brush takes the place of the one it was made from, in every line of the
// project that used it and in the default brush stroke, as one undoable step. The project keeps both brushes
// (its collection never lets one go), so undo gives every line its old brush back.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

class CVantilDoc;
namespace OrvexGDI {
class CStroke_Brush;
}

class CCmdReplaceStrokeBrush : public CSingleEditCmd {
public:
    // The edited brush must carry an id of its own.
    CCmdReplaceStrokeBrush(CVantilDoc* document, CPtr<OrvexGDI::CStroke_Brush> oldBrush,
                           CPtr<OrvexGDI::CStroke_Brush> newBrush);
    ~CCmdReplaceStrokeBrush() override;

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void swap(OrvexGDI::CStroke_Brush& from, OrvexGDI::CStroke_Brush& to);

    CVantilDoc* m_document;
    CPtr<OrvexGDI::CStroke_Brush> m_old;
    CPtr<OrvexGDI::CStroke_Brush> m_new;
};
