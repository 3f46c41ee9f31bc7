#pragma once
// The commands that move a cropped picture inside its crop: pan, zoom and turn. With exactly one object
// selected whose parent is a picture frame (the crop shape, or any other object held by the frame), every
// cropped object of that frame is transformed (for a crop frame its children from the third on, for any other
// picture frame every child except its content shape); the selected object itself stays where it is. Undo
// applies the inverse.
#include "commands/CmdTransformBase.h"
#include "platform/geom/O2DLtGeneral.h"

#include <vector>

class CBaseDo;

class CCmdCropTransformBase : public CCmdTransformBase {
public:
    explicit CCmdCropTransformBase(const O2DLtGeneral& transform);
    CCmdCropTransformBase(const CCmdCropTransformBase& other);
    ~CCmdCropTransformBase() override;

    void InnerDo(CSelection& selection) override;
    // Nothing when the transform has no inverse.
    void InnerUndo(CSelection& selection) override;

    const O2DLtGeneral& GetTransform() const { return m_transform; }

    // The objects a crop transform moves for this selection; empty unless exactly one object is selected and
    // its parent is a picture frame.
    static std::vector<CPtr<CBaseDo>> CollectCropContents(const CSelection& selection);
    // The cropped children of a picture frame (a crop frame's children from the third on, another frame's
    // children but its content shape); empty for anything else.
    static std::vector<CPtr<CBaseDo>> CroppedChildrenOf(CBaseDo& frame);

private:
    void transformContents(CSelection& selection, const O2DLtGeneral& t);

    O2DLtGeneral m_transform;
};

class CCmdCropPan : public CCmdCropTransformBase {
public:
    using CCmdCropTransformBase::CCmdCropTransformBase;
    // "Pan Crop".
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
};

class CCmdCropZoom : public CCmdCropTransformBase {
public:
    using CCmdCropTransformBase::CCmdCropTransformBase;
    // "Zoom Crop".
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
};

class CCmdCropRotate : public CCmdCropTransformBase {
public:
    using CCmdCropTransformBase::CCmdCropTransformBase;
    // "Rotate Crop".
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
};
