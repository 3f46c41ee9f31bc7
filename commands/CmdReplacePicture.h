#pragma once
// CCmdReplacePicture: gives a picture the image (and baked adjusted copy) of another picture, "Replace Photo".
// The picture keeps its identity, frame, transform, crop and effects; only what it shows changes. Undo gives
// back the old image. Either object not being a picture is a failed check and changes nothing.
#include "commands/CmdEditObject.h"

class CCmdReplacePicture : public CCmdEditObject {
public:
    // target: the picture in the tree; incoming: a picture holding the new image.
    CCmdReplacePicture(const CPtr<CBaseDo>& target, const CPtr<CBaseDo>& incoming);
    CCmdReplacePicture(const CCmdReplacePicture& other);
    ~CCmdReplacePicture() override;

    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;
};
