/*
 * Keeps a bitmap's encoded bytes beside its pixels, so that the pixels can be given up and rebuilt
 * through the filter manager. Creating from bytes stores them and decodes at once; creating from
 * another bitmap stores pixels only, and the first disposal encodes them as PNG. Validity of the
 * base bitmap is the state that tells whether pixels are present.
 */
#include "platform/gdi/LtBitmapDisposable.h"

#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"

namespace OrvexGDI {

namespace {

FilterManager& Manager()
{
    if (FilterManager* instance = FilterManager::GetInstance())
        return *instance;
    static FilterManager s_fallback;
    return s_fallback;
}

CPtr<CLtBitmap> DecodeBytes(const QByteArray& bytes, const QUuid& format)
{
    // Null comes back both when nothing decodes and when the result is not a CLtBitmap, because
    // the dynamic_cast then gives null.
    CPtr<CBitmap> decoded = Manager().Load(reinterpret_cast<const BYTE*>(bytes.constData()), bytes.size(), -1,
                                           format.isNull() ? nullptr : &format, true);
    return CPtr<CLtBitmap>(dynamic_cast<CLtBitmap*>(decoded.get()));
}

} // namespace

CPtr<CLtBitmapDisposable> CLtBitmapDisposable::Create(const BYTE* bytes, qsizetype size, const QUuid& guid)
{
    if (!bytes || size <= 0)
        return nullptr;
    CPtr<CLtBitmapDisposable> out(new CLtBitmapDisposable);   // private constructor
    // This QByteArray constructor copies the data, so the caller may release its buffer once
    // Create returns.
    out->m_bytes = MakePtr<Kernel::RefRawData>(QByteArray(reinterpret_cast<const char*>(bytes), size));
    out->m_format = guid;
    return out->EnsureDecoded() ? out : nullptr;
}

CPtr<CLtBitmapDisposable> CLtBitmapDisposable::CreateFromBaseBitmap(const CLtBitmap& bitmap)
{
    CPtr<CLtBitmap> copy = bitmap.Clone();
    if (!copy || !copy->IsValid())
        return nullptr;
    CPtr<CLtBitmapDisposable> out(new CLtBitmapDisposable);   // private constructor
    out->Adopt(*copy);
    out->SetContainerFormat(bitmap.GetContainerFormat());
    return out;
}

CPtr<CLtBitmap> CLtBitmapDisposable::Clone() const
{
    return CPtr<CLtBitmap>(new CLtBitmapDisposable(*this));   // private copy constructor
}

bool CLtBitmapDisposable::Dispose()
{
    if (!IsValid())
        return true;
    if (!m_bytes) {
        QByteArray png;
        // Encoding comes before the pixels are dropped, so a failed save leaves the bitmap intact.
        // Later disposals reuse the stored bytes.
        if (!Manager().Save(this, png, ContainerFormat::Png))
            return false;
        m_bytes = MakePtr<Kernel::RefRawData>(png);
        m_format = ContainerFormat::Png;
    }
    CLtBitmap empty;
    Adopt(empty);
    return true;
}

bool CLtBitmapDisposable::EnsureDecoded()
{
    if (IsValid())
        return true;
    if (!m_bytes)
        return false;
    const QUuid container = GetContainerFormat();
    CPtr<CLtBitmap> decoded = DecodeBytes(m_bytes->GetData(), m_format);
    if (!decoded)
        return false;
    Adopt(*decoded);
    // A container format already recorded on this bitmap wins over the one the decoder reports.
    SetContainerFormat(container.isNull() ? decoded->GetContainerFormat() : container);
    SetTransparent(decoded->IsTransparent());
    return true;
}

} // namespace OrvexGDI
