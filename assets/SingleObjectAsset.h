#pragma once
// CSingleObjectAsset: the common body of the assets whose content is one draw object with a 100 x 100 preview
// (frames, materials). Read from a pack, the asset holds only the retained "Preview" and content sub-trees; the
// object is read on demand and let go again after a preview, mip map or write while the retained tree can
// rebuild it. Copies share the object (counted); users place a clone of it, never the object itself.
#include "assets/PreviewAsset.h"

class CBaseDo;

class CSingleObjectAsset : public CPreviewAsset {
public:
    ~CSingleObjectAsset() override;

    // The object drawn at 256 x 256 and each smaller level down to 64 x 64; null without an object.
    CPtr<OrvexGDI::MipMap> GetMipMap() override;
    // Whether the object is held now (read or set), as opposed to only retained.
    bool HasLoadedContent() const { return m_object != nullptr; }

    // Lets the preview, the object and both retained trees go.
    void Dispose() override;

    // Persist: the common properties, "Preview" and, unless the pack's summary is written, the object.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // contentName: the child the object is stored under. missingIsFault: a mip map asked of an asset without
    // object is a failed check.
    CSingleObjectAsset(const char* contentName, bool missingIsFault);
    CSingleObjectAsset(const CSingleObjectAsset& other, PreviewCopy copy);

    // The object drawn with a shadow; none without an object.
    CPtr<OrvexGDI::CLtBitmap> DrawPreview() override;

    // The object, read from the retained tree when none is held (readMode is kept for callers); may be null.
    CPtr<CBaseDo> GetContent(bool readMode);
    // The object itself (not a copy) becomes the content; the retained one is forgotten.
    void SetContent(const CPtr<CBaseDo>& object);
    // Lets the object go when the retained tree can read it again.
    void ReleaseContent();
    // A clone of the object for a page, the object let go again after; null without one.
    CPtr<CBaseDo> CloneContent();

private:
    const char* m_contentName;
    bool m_missingIsFault;
    CPtr<CBaseDo> m_object;
};
