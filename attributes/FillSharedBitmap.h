#pragma once
// CFillSharedBitmap: a bitmap fill whose picture is an entry of the shared-bitmap table, so that many objects
// share one picture and documents store it once.
#include "attributes/SharedBitmapRef.h"
#include "platform/gdi/FillBitmap.h"

class CFillSharedBitmap : public OrvexGDI::CFillBitmap {
    OC_DECLARE_DYNCREATE()
public:
    // Create: the default reference refers to the table's default bitmap; no picture is set until a refresh.
    CFillSharedBitmap();
    explicit CFillSharedBitmap(const CSharedBitmapRef& bitmap);
    CFillSharedBitmap(const CFillSharedBitmap& other);
    CFillSharedBitmap& operator=(const CFillSharedBitmap&) = delete;
    ~CFillSharedBitmap() override;
    std::unique_ptr<CFill> Clone() const override;

    // Shared picture
    const CSharedBitmapRef& GetSharedBitmap() const { return m_shared; }
    // Refers to that entry and takes its picture.
    void SetSharedBitmap(const CSharedBitmapRef& bitmap);
    // Takes the entry's current picture as the fill's.
    void RefreshBitmap();

    // Another shared-bitmap fill on the same entry that is equal as a fill.
    virtual bool IsSameFill(const CFill* other) const;

    // Tween: always a CFillTween that cross-fades both sides, even on the same picture with equal settings
    // (where a bitmap fill would tween its tiling).
    std::unique_ptr<CFill> MakeTween(const CFill& other, const OCInterpolater& interp) const override;
    std::unique_ptr<CFill> MakeTweenSolid(const CFill& other, const OCInterpolater& interp) const override;

    // Persist: the bitmap fill's keys, then the reference's.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    bool StoresBitmap() const override { return false; }

private:
    CSharedBitmapRef m_shared;
    CPtr<OrvexGDI::CLtBitmap> m_image;
};
