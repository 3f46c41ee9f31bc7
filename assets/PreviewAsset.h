#pragma once
// CPreviewAsset: the preview protocol of the assets that keep a preview picture of their own: the preview
// stored with the asset (retained "Preview") is served first, else the kind draws one from its content. Setting
// a preview forgets the stored one; writing stores the preview as an asset preview.
#include "assets/Asset.h"

class CPreviewAsset : public CAsset {
public:
    ~CPreviewAsset() override;

    CPtr<OrvexGDI::CLtBitmap> GetPreviewBitmap() override;
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap) override;
    // The stored preview, else one the kind draws (may stay null).
    void EnsurePreview();

protected:
    // How a copy takes the source's preview.
    enum class PreviewCopy { Share, Clone };

    CPreviewAsset();
    CPreviewAsset(const CPreviewAsset& other, PreviewCopy copy);

    // A new preview drawn from the content; null when there is nothing to draw.
    virtual CPtr<OrvexGDI::CLtBitmap> DrawPreview() = 0;

    // Reader: retains the node's "Preview", keeping one retained before when the node has none.
    void RetainPreview(IClassProperty* node);
    // Writer: makes sure of the preview and writes it as "Preview" (an empty child when there is none and the
    // node writes every value).
    void WritePreview(IClassProperty* node);
    // Lets the preview and the stored one go.
    void DisposePreview();

private:
    CPtr<OrvexGDI::CLtBitmap> m_preview;
};
