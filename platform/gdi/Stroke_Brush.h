#pragma once
// CStroke_Brush: a brush that strokes paint along a line, found again by its id. So far it carries its id,
// label and preview picture; its texture and pressure settings come with the brush strokes themselves.
#include "platform/common/OCCryptoObject.h"
#include "platform/kernel/Ptr.h"

namespace OrvexGDI {

class CLtBitmap;

class CStroke_Brush : public OCCryptoObject {
    OC_DECLARE_DYNCREATE()
public:
    // A stored preview larger than this on a side is not read.
    static constexpr int kMaxStoredPreviewSide = 1024;

    CStroke_Brush();
    // A copy with the same id and label and its own copy of the preview.
    CStroke_Brush(const CStroke_Brush& other);
    ~CStroke_Brush() override;

    // Preview
    // The brush's preview; with a size (both above 0) a copy resampled to that size. Null when there is none.
    CPtr<CLtBitmap> GetPreview(int width = -1, int height = -1) const;
    void SetPreview(CPtr<CLtBitmap> preview) { m_preview = std::move(preview); }
    // Forgets the preview, so that it is made again from the brush.
    void ResetPreview() { m_preview = nullptr; }

    // Persist: the id and label, then the preview as the child "Preview" (an encoded picture) when there is one.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPtr<CLtBitmap> m_preview;
};

} // namespace OrvexGDI

using OrvexGDI::CStroke_Brush;
