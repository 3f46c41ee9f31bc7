#pragma once
// CFillSharedBitmapHq: the shared-bitmap fill of pictures. While it is plain, the picture is drawn directly
// into Rect through Transform instead of through a tiled brush.
#include "attributes/FillSharedBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Rect.h"

#include <QAnyStringView>

class CFillSharedBitmapHq : public CFillSharedBitmap {
    OC_DECLARE_DYNCREATE()
public:
    CFillSharedBitmapHq();
    explicit CFillSharedBitmapHq(const CSharedBitmapRef& bitmap);
    CFillSharedBitmapHq(const CFillSharedBitmapHq& other);
    ~CFillSharedBitmapHq() override;
    std::unique_ptr<CFill> Clone() const override;

    // Placement: the rectangle the picture is drawn into, and what maps it onto the object.
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    void SetTransform(const O2DLtGeneral& transform) { m_transform = transform; }
    // True while no tiling control has been moved away from the picture's placement.
    bool IsPlain() const { return m_plain; }
    void SetPlain(bool plain) { m_plain = plain; }

    // Moving any control (compared at integer coordinates) makes the fill no longer plain.
    void SetTilingControls(const O2DDblPoint& origin, const O2DDblPoint& xEdge, const O2DDblPoint& yEdge);
    // Plain, not recoloured and not mirrored: the picture may be drawn directly.
    bool IsReadyToDraw() const;
    // The transparency is a shared-bitmap transparency made from the alpha of this fill's entry.
    bool UsesAlphaOf(const CFill* transparency) const;

    // The placement and the tiling controls both follow t once.
    using CFill::Transform;
    void Transform(const O2DLtBase& t) override;
    bool FollowsTransforms() const override { return true; }

    // Also the same Rect, Transform and Plain.
    bool IsSameFill(const CFill* other) const override;

    // Persist: besides the shared fill's keys "Rect", "Transform" and "Plain".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CRect m_rect;
    O2DLtGeneral m_transform;
    bool m_plain = true;
};

// Reads the key's transform into transform; false, transform unchanged, when the key is absent or no transform.
bool ReadTransformProperty(IClassProperty* node, QAnyStringView key, O2DLtGeneral& transform);
