/*
 * Keeps a brush asset as a retained node until its brush or preview is wanted. SetProperties
 * retains the node, GetBrush builds the brush from it and holds the result, and GetPreview tries
 * its other sources before it has a brush built. GetProperties asks GetBrush as well, so even
 * writing a summary can build the brush.
 */
#include "assets/AssetBrush.h"

#include "assets/AssetPreview.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"

OC_IMPLEMENT_DYNCREATE(CAssetBrush, "CAssetBrush")

namespace {

const QString kAssetBrushPreview = QStringLiteral("Preview");
const QString kAssetBrushBrush = QStringLiteral("Brush");

} // namespace

CAssetBrush::CAssetBrush(const CPtr<OrvexGDI::CStroke_Brush>& brush) : m_brush(brush) {}

CAssetBrush::CAssetBrush(const CAssetBrush& other)
    : Kernel::CRefCount(), CAsset(other), m_brush(other.m_brush), m_preview(other.m_preview)
{
}

CAssetBrush::~CAssetBrush() = default;

CPtr<OrvexGDI::CLtBitmap> CAssetBrush::GetPreview()
{
    if (!m_preview && m_brush)
        m_preview = m_brush->GetPreview();
    if (!m_preview)
        m_preview = ReadAssetPreview(FindProperty(kAssetBrushPreview));
    if (!m_preview)
        if (const CPtr<OrvexGDI::CStroke_Brush> brush = GetBrush())
            m_preview = brush->GetPreview();
    return m_preview;
}

void CAssetBrush::SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    if (const CPtr<OrvexGDI::CStroke_Brush> brush = GetBrush())
        brush->SetPreview(bitmap);
    else
        m_preview = bitmap;
    RetainProperty(kAssetBrushPreview, nullptr, false);
}

CPtr<OrvexGDI::CStroke_Brush> CAssetBrush::GetBrush()
{
    // A failed read leaves the brush null, so the next call tries the node again.
    if (!m_brush)
        if (IClassProperty* stored = FindProperty(kAssetBrushBrush))
            m_brush = CPtr<OrvexGDI::CStroke_Brush>(ReadChildObject<OrvexGDI::CStroke_Brush>(stored));
    return m_brush;
}

void CAssetBrush::SetBrush(const CPtr<OrvexGDI::CStroke_Brush>& brush)
{
    // Without this, setting a null brush would not last: the next GetBrush would build the stored
    // one again.
    RetainProperty(kAssetBrushBrush, nullptr, false);
    m_brush = brush;
}

void CAssetBrush::Dispose()
{
    m_preview = nullptr;
    m_brush = nullptr;
    RetainProperty(kAssetBrushBrush, nullptr, false);
    RetainProperty(kAssetBrushPreview, nullptr, false);
}

bool CAssetBrush::SetProperties(IClassProperty* node)
{
    if (!CAsset::SetProperties(node))
        return false;
    RetainProperty(kAssetBrushPreview, node->GetChild(kAssetBrushPreview), false);
    // The asset's whole node is retained, not a child, because a full write puts the brush into
    // that same node.
    RetainProperty(kAssetBrushBrush, node, false);
    return true;
}

bool CAssetBrush::GetProperties(IClassProperty* node)
{
    if (!CAsset::GetProperties(node))
        return false;
    // Without a brush only the common properties are written, which still counts as success.
    const CPtr<OrvexGDI::CStroke_Brush> brush = GetBrush();
    if (!brush)
        return true;
    const CPtr<OrvexGDI::CLtBitmap> preview = brush->GetPreview();
    if (IsSummaryMode(node)) {
        if (preview)
            MarkAsAssetPreview(*preview);
        WriteAssetPreview(node, "Preview", preview.get());
        return true;
    }
    node->PutObject(brush.get(), brush->GetOutputRuntimeClassName());
    return true;
}
