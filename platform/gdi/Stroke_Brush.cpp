#include "platform/gdi/Stroke_Brush.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CStroke_Brush, "CStroke_Brush")

namespace {
constexpr const char* kStrokeBrushPreview = "Preview";
}

CStroke_Brush::CStroke_Brush() = default;

CStroke_Brush::CStroke_Brush(const CStroke_Brush& other)
    : Kernel::CRefCount(), OCCryptoObject(other), m_preview(other.m_preview ? other.m_preview->Clone() : nullptr)
{
}

CStroke_Brush::~CStroke_Brush() = default;

CPtr<CLtBitmap> CStroke_Brush::GetPreview(int width, int height) const
{
    CPtr<CLtBitmap> preview = m_preview;
    if (!preview || width <= 0 || height <= 0)
        return preview;
    if (preview->GetWidth() == width && preview->GetHeight() == height)
        return preview;
    return preview->CreateResizedClone(width, height, 6);
}

bool CStroke_Brush::GetProperties(IClassProperty* node)
{
    if (!OCCryptoObject::GetProperties(node))
        return false;
    if (const CPtr<CLtBitmap> preview = m_preview)
        WriteEncodedBitmap(node->PutChild(kStrokeBrushPreview), *preview);
    return true;
}

bool CStroke_Brush::SetProperties(IClassProperty* node)
{
    if (!OCCryptoObject::SetProperties(node))
        return false;
    if (IClassProperty* child = node->GetChild(kStrokeBrushPreview)) {
        if (CPtr<CLtBitmap> preview = ReadEncodedBitmap(child, kMaxStoredPreviewSide))
            m_preview = preview;
    } else if (node->ResetsMissing()) {
        m_preview = nullptr;
    }
    return true;
}

} // namespace OrvexGDI
