#pragma once
// CLtBitmapDisposable: a bitmap that keeps the bytes it was decoded from, so its pixels can be dropped under
// memory pressure and decoded again when next needed.
#include "platform/gdi/LtBitmap.h"

#include <QUuid>

namespace OrvexGDI {

class CLtBitmapDisposable : public CLtBitmap {
public:
    // Decodes size bytes in the format guid (null: told from the content); null when they do not decode.
    static CPtr<CLtBitmapDisposable> Create(const BYTE* bytes, qsizetype size, const QUuid& guid = QUuid());
    // A copy of another bitmap's pixels (encoded as PNG when dropped); null on failure.
    static CPtr<CLtBitmapDisposable> CreateFromBaseBitmap(const CLtBitmap& bitmap);

    CPtr<CLtBitmap> Clone() const override;
    // Frees the pixels; false (and nothing freed) when they could not be decoded again.
    bool Dispose();
    bool IsDisposed() const { return !IsValid(); }
    // Decodes the pixels again when they were dropped; false when that fails.
    bool EnsureDecoded();

private:
    CLtBitmapDisposable() = default;
    CLtBitmapDisposable(const CLtBitmapDisposable& other) = default;

    Kernel::CPtr<Kernel::RefRawData> m_bytes;
    QUuid m_format;
};

} // namespace OrvexGDI

using OrvexGDI::CLtBitmapDisposable;
