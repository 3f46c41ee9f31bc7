#pragma once
// CAssetPhoto: one picture, known by the path of its file ("Link"), by the picture itself embedded in the asset
// ("Resource"), or both. Photos the user adds to a project's album only link to their files; photos shipped in
// a pack carry their picture. The link is only ever opened as a regular local file given by its full path;
// while the picture can be had again (embedded, or its file exists) the decoded resource is let go after each
// use, and a photo whose file has vanished has neither preview nor resource unless it embeds its picture.
#include "assets/PreviewAsset.h"

namespace OrvexGDI {
class BitmapResource;
}

class CAssetPhoto : public CPreviewAsset {
    OC_DECLARE_DYNCREATE()
public:
    // The side of the square a photo's preview fits into.
    static constexpr int kPhotoPreviewSide = 128;

    CAssetPhoto();
    // A photo of the picture file at path.
    explicit CAssetPhoto(const QString& path);
    // The link copied, the resource shared, the preview copied.
    CAssetPhoto(const CAssetPhoto& other);
    ~CAssetPhoto() override;

    static constexpr AssetType kAssetType = AssetType::Photo;
    AssetType GetAssetType() const override { return kAssetType; }
    CAssetPhoto* Clone() const override { return new CAssetPhoto(*this); }

    // A photo builds no mip map; asking (as every write does) is no fault.
    CPtr<OrvexGDI::MipMap> GetMipMap() override { return nullptr; }

    // Link
    const QString& GetLink() const { return m_link; }
    void SetLink(const QString& path) { m_link = path; }
    // The link names a regular local file (by its full path) that exists now.
    bool HasLinkedFile() const;

    // Picture
    // The held resource, else the embedded one (read from the pack; readMode kept for callers), else one made
    // from the linked file (its bytes embedded, so that a pack written from it carries the picture). The photo
    // holds what it found; null when there is nothing.
    CPtr<OrvexGDI::BitmapResource> GetResource(bool readMode);
    // Lets the held resource go when it can be had again (embedded, or the linked file exists).
    void ReleaseResource();
    // The whole picture: the held resource's, else the linked file decoded; null when neither works. An
    // embedded picture that is not held is not read.
    CPtr<OrvexGDI::CLtBitmap> GetBitmap() const;

    // Lets the preview, the resource and what is retained go.
    void Dispose() override;

    // Persist: the common properties, "Preview", "Link", then (unless the pack's summary is written) the
    // picture as "Resource".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // The picture fitted into 128 x 128; a picture with transparency is laid on the application's window colour
    // (24 bits), as grids show it. Null when there is no picture.
    CPtr<OrvexGDI::CLtBitmap> DrawPreview() override;

private:
    QString m_link;
    CPtr<OrvexGDI::BitmapResource> m_resource;
};
