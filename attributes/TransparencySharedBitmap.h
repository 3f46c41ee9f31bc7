#pragma once
// CTransparencySharedBitmap: a bitmap transparency whose picture, or the alpha channel of whose picture, is an
// entry of the shared-bitmap table. White is transparent.
#include "attributes/SharedBitmapRef.h"
#include "platform/gdi/TransparencyBitmap.h"

class CTransparencySharedBitmap : public OrvexGDI::CTransparencyBitmap {
    OC_DECLARE_DYNCREATE()
public:
    CTransparencySharedBitmap();
    CTransparencySharedBitmap(const CTransparencySharedBitmap& other);
    CTransparencySharedBitmap& operator=(const CTransparencySharedBitmap&) = delete;
    ~CTransparencySharedBitmap() override;
    std::unique_ptr<CFill> Clone() const override;

    // Shared picture
    const CSharedBitmapRef& GetSharedBitmap() const { return m_shared; }
    // Refers to that entry and takes its picture.
    void SetSharedBitmap(const CSharedBitmapRef& bitmap);
    // Made from the picture's alpha channel rather than the picture; takes effect at the next refresh.
    bool GetUseAlpha() const { return m_useAlpha; }
    void SetUseAlpha(bool useAlpha) { m_useAlpha = useAlpha; }
    // Takes the picture (or its inverted alpha) from the entry; falls back to the picture when that is missing.
    void RefreshBitmap();
    // What RefreshBitmap would take, without the fallback.
    CPtr<OrvexGDI::CLtBitmap> GetSourceImage() const;

    // Another shared-bitmap transparency on the same entry, with the same UseAlpha, equal as a fill.
    virtual bool IsSameTransparency(const CFill* other) const;

    // Tween: always a CTransparencyTween that cross-fades both sides, even on the same picture with equal
    // settings (where a bitmap transparency would tween its tiling).
    std::unique_ptr<CFill> MakeTween(const CFill& other, const OCInterpolater& interp) const override;
    std::unique_ptr<CFill> MakeTweenSolid(const CFill& other, const OCInterpolater& interp) const override;

    // CTransparencyBitmap: the cached picture is also kept by the table under the entry's id.
    void UpdateCache() override;
    bool IsWhiteTransparent() const override { return true; }

    // Persist: the bitmap transparency's keys, "UseAlpha", then the reference's keys.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    bool StoresBitmap() const override { return false; }

private:
    CSharedBitmapRef m_shared;
    CPtr<OrvexGDI::CLtBitmap> m_image;
    bool m_useAlpha = false;
};
