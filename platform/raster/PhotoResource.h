#pragma once
// OrvexZazodUvu::PhotoResource: one photo as the photo editor holds it. It keeps the picture's own chain of
// adjustments as it was handed over and a working chain the editor changes (with its own undo list), the crop
// the picture is seen through, and, once the editor is finished with it, whether the chain changed and the
// full-size result of a chain that cannot be applied while drawing (the modified resource).
//
// The preview is drawn from a screen-sized copy of the picture, never from its full pixels.
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <memory>
#include <vector>

namespace OrvexGDI {
class BitmapResource;
class CEffectFilterProgress;
class CFilterParams;
class CLtBitmap;
}

namespace OrvexZazodUvu {

// The part of the picture the page shows: a clip rectangle in picture pixels, turned by an angle in degrees
// about a centre in picture pixels. An empty clip shows the whole picture.
class Crop {
public:
    void SetClip(const CRect& clip) { m_clip = clip; }
    void SetRotationCentre(const CPoint& centre) { m_centre = centre; }
    void SetRotation(double degrees) { m_rotation = degrees; }
    const CRect& GetClip() const { return m_clip; }
    const CPoint& GetRotationCentre() const { return m_centre; }
    double GetRotation() const { return m_rotation; }

private:
    CRect m_clip;
    CPoint m_centre;
    double m_rotation = 0.0;
};

class PhotoResource {
public:
    // params: the picture's chain as it stands (copied; null for none); adjusted: its baked copy, if any.
    PhotoResource(const CPtr<OrvexGDI::BitmapResource>& resource, const OrvexGDI::CFilterParams* params,
                  const CPtr<OrvexGDI::BitmapResource>& adjusted);
    ~PhotoResource();
    PhotoResource(const PhotoResource&) = delete;
    PhotoResource& operator=(const PhotoResource&) = delete;

    // Inspect
    const CPtr<OrvexGDI::BitmapResource>& GetResource() const { return m_resource; }
    Crop& GetCrop() { return m_crop; }
    const Crop& GetCrop() const { return m_crop; }
    // The working chain; null when it holds no adjustment.
    const OrvexGDI::CFilterParams* GetFilterParams() const { return m_working.get(); }
    // The adjustment of a filter type within the working chain; null when absent.
    const OrvexGDI::CFilterParams* FindFilter(int type) const;
    // Whether the working chain differs from the one the photo came with.
    bool IsChanged() const;

    // Edit: each call is one step of the photo's own undo list.
    // Puts the adjustment in place of the chain's one of its type, or appends it; an adjustment that changes
    // nothing removes that type instead.
    void SetFilter(const OrvexGDI::CFilterParams& filter);
    void RemoveFilter(int type);
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void Undo();
    void Redo();
    // Appends an adjustment to the chain the editor opens with, as no step of its own: a chain that only adds
    // adjustments changing nothing counts as unchanged.
    void StartWithFilter(const OrvexGDI::CFilterParams& filter);
    // Back to the chain the photo came with (itself a step that Undo takes back).
    void Reset();

    // Preview: the screen-sized copy (at most screen, aspect kept, never enlarged), made once per size.
    CPtr<OrvexGDI::CLtBitmap> GetPreviewSource(const CSize& screen);
    // The copy with the working chain applied, or with the chain the photo came with (Compare with Original).
    CPtr<OrvexGDI::CLtBitmap> RenderPreview(const CSize& screen, bool original = false);

    // Finish: once the editor is confirmed. A changed chain that cannot be applied while drawing is applied to
    // the full picture, which becomes the modified resource; any other chain needs none. False when the filter
    // failed or was cancelled through progress (the photo then keeps no modified resource and counts as
    // unchanged).
    bool Finish(OrvexGDI::CEffectFilterProgress* progress = nullptr);
    // Whether Finish would work on the full picture.
    bool NeedsModifiedResource() const;
    bool HasNoModifiedResource() const { return m_noModifiedResource; }
    CPtr<OrvexGDI::BitmapResource> GetModifiedResource() const;

private:
    void Replace(std::unique_ptr<OrvexGDI::CFilterParams> chain);

    CPtr<OrvexGDI::BitmapResource> m_resource;
    CPtr<OrvexGDI::BitmapResource> m_adjusted;
    std::unique_ptr<OrvexGDI::CFilterParams> m_original;
    std::unique_ptr<OrvexGDI::CFilterParams> m_working;
    std::vector<std::unique_ptr<OrvexGDI::CFilterParams>> m_undo;   // earlier chains (null entries: none)
    std::vector<std::unique_ptr<OrvexGDI::CFilterParams>> m_redo;
    Crop m_crop;
    CSize m_previewSize;
    CPtr<OrvexGDI::CLtBitmap> m_preview;
    bool m_failed = false;
    bool m_noModifiedResource = true;
    CPtr<OrvexGDI::BitmapResource> m_modified;
};

} // namespace OrvexZazodUvu
