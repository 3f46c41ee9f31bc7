#pragma once
// CCmdAddToFrame: puts one picture into a picture frame as one step, taking out the photo the frame held. The
// picture is sized to cover the frame's holes, keeping its proportions and following the frame's rotation and
// shear, or (without the fit flag) takes the place of the photo it replaces. The frame counts as filled by the
// user afterwards. Undo puts the old photo back and leaves the selection as it is.
//
// Callers build it, set the fit flag, call BaseDo themselves and hand the performed command to the document's
// stack (CVantilDoc::AddCommand); auto-flow keeps its own.
#include "platform/common/OCCmd.h"
#include "platform/win/Rect.h"

class CBaseDo;
class CClipFrameDo;
class CNewBitmapDo;
class CVantilDoc;

class CCmdAddToFrame : public OCCmd {
public:
    CCmdAddToFrame(CVantilDoc* document, const CPtr<CClipFrameDo>& frame, const CPtr<CNewBitmapDo>& picture);
    // For Clone: everything but the old photo.
    CCmdAddToFrame(const CCmdAddToFrame& other);
    ~CCmdAddToFrame() override;

    // True: the picture always covers the frame. False: it takes the old photo's rectangle when there is one.
    bool m_fit = false;

    // ---- OCCmd ----
    // "Add Photo to Frame".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    // The target is not used: the step is a redo.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    CPtr<OCCmd> Clone() const override;

    const CPtr<CClipFrameDo>& GetFrame() const { return m_frame; }
    const CPtr<CNewBitmapDo>& GetPicture() const { return m_picture; }

private:
    // Places the picture to cover the frame's holes; false (picture untouched) when its size is unknown.
    bool coverFrame();

    CVantilDoc* m_document;
    CPtr<CClipFrameDo> m_frame;
    CPtr<CNewBitmapDo> m_picture;
    CPtr<CBaseDo> m_oldPicture;   // the photo the last do took out; null when the frame was empty
    CRect m_oldRect;
    bool m_savedUserFilled = true;
    bool m_placed = false;   // the first do has sized the picture
};
