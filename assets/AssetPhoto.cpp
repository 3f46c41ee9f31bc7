/*
 * Draws the previews of photos and finds, holds and releases their pictures. A photo has up to
 * three sources: the resource held in memory, the embedded node retained by SetProperties, and the
 * linked file. GetResource tries them in that order and keeps what it finds; ReleaseResource drops
 * it again only while the node or the file is there to supply it anew. DrawPreview and
 * GetProperties release what they loaded through GetResource, so going through many photos need
 * not keep all their pictures in memory.
 */
#include "assets/AssetPhoto.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

#include <cairo.h>

#include <algorithm>

OC_IMPLEMENT_DYNCREATE(CAssetPhoto, "CAssetPhoto")

namespace {

const QString kPhotoResource = QStringLiteral("Resource");

// The picture fitted into a square of side (never enlarged), its aspect ratio kept.
CPtr<OrvexGDI::CLtBitmap> FitPhotoPreview(const CPtr<OrvexGDI::CLtBitmap>& picture, int side)
{
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return nullptr;
    // The 1.0 keeps small pictures at their own size. For 4000 x 3000 and a side of 128 the ratios
    // are 0.032 and about 0.043; the smaller one wins and gives 128 x 96.
    const double scale = std::min({1.0, double(side) / picture->GetWidth(), double(side) / picture->GetHeight()});
    const int width = std::max(1, int(picture->GetWidth() * scale + 0.5));
    // The lower limit of 1 matters for very thin pictures: 5000 x 10 scales to a height of 0.256,
    // which rounds to 0 and is raised to 1.
    const int height = std::max(1, int(picture->GetHeight() * scale + 0.5));
    return picture->CreateResizedClone(width, height, 6);
}

// The colour grids are drawn on: the application palette's base colour.
QColor PhotoWindowColour()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Base);
    return QPalette().color(QPalette::Base);
}

// A 24-bit copy of a 32-bit preview laid on the window colour; other previews as they are.
CPtr<OrvexGDI::CLtBitmap> OnWindowColour(const CPtr<OrvexGDI::CLtBitmap>& preview)
{
    if (!preview || preview->GetBitsPerPixel() != 32)
        return preview;
    const OrvexGDI::detail::CairoSurface pixels = preview->GetSurface();
    if (!pixels)
        return nullptr;
    const OrvexGDI::detail::CairoSurface surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, preview->GetWidth(), preview->GetHeight()));
    const OrvexGDI::detail::CairoContext cr(cairo_create(surface.get()));
    const QColor colour = PhotoWindowColour();
    // The opaque colour goes down first and the picture is painted over it, so the colour shows
    // through the transparent parts. In the other order it would cover the picture.
    cairo_set_source_rgb(cr.get(), colour.redF(), colour.greenF(), colour.blueF());
    cairo_paint(cr.get());
    cairo_set_source_surface(cr.get(), pixels.get(), 0, 0);
    cairo_paint(cr.get());
    // Cairo may hold drawing back; the flush completes it before the pixels are read from the
    // surface.
    cairo_surface_flush(surface.get());
    CPtr<OrvexGDI::CLtBitmap> flat = MakePtr<OrvexGDI::CLtBitmap>();
    if (!flat->SetFromSurface(surface.get()) || !flat->SetColourDepth(24))
        return nullptr;
    flat->SetResolution(preview->GetResolution().cx, preview->GetResolution().cy);
    return flat;
}

} // namespace

CAssetPhoto::CAssetPhoto() = default;

CAssetPhoto::CAssetPhoto(const QString& path) : m_link(path) {}

CAssetPhoto::CAssetPhoto(const CAssetPhoto& other)
    : Kernel::CRefCount(), CPreviewAsset(other, PreviewCopy::Clone), m_link(other.m_link), m_resource(other.m_resource)
{
}

CAssetPhoto::~CAssetPhoto() = default;

bool CAssetPhoto::HasLinkedFile() const
{
    if (m_link.isEmpty())
        return false;
    const QFileInfo file(m_link);
    // A relative path would depend on the working directory of the process, so it is refused even
    // where such a file exists.
    return file.isAbsolute() && file.isFile();
}

CPtr<OrvexGDI::CLtBitmap> CAssetPhoto::DrawPreview()
{
    CPtr<OrvexGDI::CLtBitmap> preview;
    if (HasLinkedFile()) {
        // Only as much of the file as a small picture needs is decoded.
        const CPtr<OrvexGDI::BitmapResource> file = MakePtr<OrvexGDI::BitmapResource>();
        if (file->Create(m_link, true))
            preview = FitPhotoPreview(file->GetLtBitmap(), kPhotoPreviewSide);
    }
    // Reached without a linked file, and also when that file gave no picture, so an embedded
    // picture can still supply the preview.
    if (!preview) {
        const CPtr<OrvexGDI::BitmapResource> resource = GetResource(false);
        const CPtr<OrvexGDI::CLtBitmap> picture = resource ? resource->GetLtBitmap() : nullptr;
        // The local pointer keeps its own reference to the picture, which can therefore still be
        // scaled after the release.
        ReleaseResource();
        preview = FitPhotoPreview(picture, kPhotoPreviewSide);
    }
    return OnWindowColour(preview);
}

CPtr<OrvexGDI::BitmapResource> CAssetPhoto::GetResource(bool)
{
    if (m_resource)
        return m_resource;
    if (IClassProperty* embedded = FindProperty(kPhotoResource))
        m_resource = CPtr<OrvexGDI::BitmapResource>(ReadChildObject<OrvexGDI::BitmapResource>(embedded));
    if (!m_resource && HasLinkedFile()) {
        const CPtr<OrvexGDI::BitmapResource> file = MakePtr<OrvexGDI::BitmapResource>();
        if (file->EmbedFile(m_link))
            m_resource = file;
    }
    return m_resource;
}

void CAssetPhoto::ReleaseResource()
{
    // With neither source left, the held resource is the last one this photo has, and dropping it
    // would lose the picture.
    if (FindProperty(kPhotoResource) || HasLinkedFile())
        m_resource = nullptr;
}

CPtr<OrvexGDI::CLtBitmap> CAssetPhoto::GetBitmap() const
{
    if (const CPtr<OrvexGDI::BitmapResource> resource = m_resource)
        return resource->GetLtBitmap();
    if (!HasLinkedFile())
        return nullptr;
    const CPtr<OrvexGDI::CBitmap> loaded = OrvexGDI::BitmapResource::Manager().Load(m_link);
    return CPtr<OrvexGDI::CLtBitmap>(dynamic_cast<OrvexGDI::CLtBitmap*>(loaded.get()));
}

void CAssetPhoto::Dispose()
{
    DisposePreview();
    m_resource = nullptr;
    // Drops the embedded node, from which GetResource would otherwise read the picture again. The
    // link stays, so a photo whose file exists can still load it.
    RetainProperty(kPhotoResource, nullptr, false);
}

bool CAssetPhoto::SetProperties(IClassProperty* node)
{
    if (!CAsset::SetProperties(node))
        return false;
    RetainPreview(node);
    CVariant value;
    if (node->GetValue("Link", value))
        m_link = value.ToString();
    else if (node->ResetsMissing())
        m_link.clear();
    RetainProperty(kPhotoResource, node->GetChild(kPhotoResource), false);
    return true;
}

bool CAssetPhoto::GetProperties(IClassProperty* node)
{
    if (!CAsset::GetProperties(node))
        return false;
    WritePreview(node);
    if (!m_link.isEmpty() || node->WritesDefaults())
        node->PutValue("Link", CVariant(m_link));
    if (IsSummaryMode(node))
        return true;
    // For a photo that only links to its file, GetResource embeds the file's bytes, so the picture
    // is written along with the link. A summary has returned by now and loads no picture.
    if (const CPtr<OrvexGDI::BitmapResource> resource = GetResource(true))
        node->PutChild(kPhotoResource)->PutObject(resource.get(), resource->GetOutputRuntimeClassName());
    else if (node->WritesDefaults())
        node->PutChild(kPhotoResource);
    ReleaseResource();
    return true;
}
