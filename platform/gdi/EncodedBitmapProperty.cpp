/*
 * Turns a bitmap into PNG or JPEG XR bytes, keeps them as base64 text under one name in a property
 * node, and turns them back into a bitmap. Writing goes through EncodeBitmapData and
 * PutEncodedBitmapData, reading through ReadEncodedBitmap and DecodeEncodedBitmap. The shared
 * filter manager does the coding itself.
 */
#include "platform/gdi/EncodedBitmapProperty.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/detail/JpegXr.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace OrvexGDI {

namespace {

constexpr const char* kEncodedDataName = "Data";

bool IsPngData(const QByteArray& data) { return data.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)); }

// The container a picture is written in: JPEG XR or PNG as marked, PNG for anything else.
QUuid EncodedContainerOf(const CLtBitmap& bitmap)
{
    return bitmap.GetContainerFormat() == ContainerFormat::JpegXR ? ContainerFormat::JpegXR : ContainerFormat::Png;
}

} // namespace

bool WriteEncodedBitmap(IClassProperty* node, const CLtBitmap& bitmap)
{
    // A failed encoding gives empty bytes, which PutEncodedBitmapData refuses, so one result
    // covers both halves.
    return node && PutEncodedBitmapData(node, EncodeBitmapData(bitmap));
}

QByteArray EncodeBitmapData(const CLtBitmap& bitmap)
{
    if (!bitmap.IsValid())
        return {};
    const QUuid container = EncodedContainerOf(bitmap);
    // The bitmap's own encoding value counts for JPEG XR alone; PNG gets a fixed value.
    const int quality = container == ContainerFormat::JpegXR ? bitmap.GetEncodingValue() : 10000;
    QByteArray bytes;
    if (!BitmapResource::Manager().Save(&bitmap, bytes, container, -1, quality))
        return {};
    return bytes;
}

bool PutEncodedBitmapData(IClassProperty* node, const QByteArray& bytes)
{
    if (!node || bytes.isEmpty())
        return false;
    // Base64 is plain ASCII, so Latin-1 loses nothing. The text is a third longer: 3000 bytes
    // become 4000 characters.
    node->PutValue(kEncodedDataName, CVariant(QString::fromLatin1(bytes.toBase64())));
    return true;
}

CPtr<CLtBitmap> ReadEncodedBitmap(const IClassProperty* node, int maxSide)
{
    CVariant value;
    if (!node || !node->GetValue(kEncodedDataName, value))
        return nullptr;
    return DecodeEncodedBitmap(QByteArray::fromBase64(value.ToString().toLatin1()), maxSide);
}

CPtr<CLtBitmap> DecodeEncodedBitmap(const QByteArray& bytes, int maxSide)
{
    const bool png = IsPngData(bytes);
    if (!png && !detail::LooksLikeJpegXr(bytes))
        return nullptr;
    FilterManager& manager = BitmapResource::Manager();
    const QSize size = manager.ReadUprightSize(bytes);
    // The limit itself is allowed: with maxSide 256, 256 x 10 passes and 257 x 10 does not.
    if (size.isEmpty() || size.width() > maxSide || size.height() > maxSide)
        return nullptr;
    const QUuid container = png ? ContainerFormat::Png : ContainerFormat::JpegXR;
    CPtr<CBitmap> decoded = manager.Load(reinterpret_cast<const BYTE*>(bytes.constData()), bytes.size(), -1,
                                         &container, true);
    CPtr<CLtBitmap> bitmap = decoded.Cast<CLtBitmap>();
    // Checked again, because the first test saw only the size reported ahead of decoding.
    if (!bitmap || !bitmap->IsValid() || bitmap->GetWidth() > maxSide || bitmap->GetHeight() > maxSide)
        return nullptr;
    // Lets a later write choose the same container, so JPEG XR stays JPEG XR.
    bitmap->SetContainerFormat(container);
    return bitmap;
}

} // namespace OrvexGDI
