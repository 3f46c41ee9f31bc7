/*
 * Keeps a line's brush as an id plus, when one was set directly, the brush itself. GetBrush
 * prefers the held brush and otherwise looks the id up in the manager on each call; only the id is
 * written and read.
 */
#include "platform/gdi/Stroke.h"

#include "platform/common/OCCryptoObjectManager.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace OrvexGDI {

namespace {
constexpr const char* kStrokeBrushID = "BrushID";
}

// Defaulted here, where CStroke_Brush is a complete type; the header only declares its name.
CStroke::CStroke() = default;
CStroke::CStroke(const CStroke&) = default;
CStroke& CStroke::operator=(const CStroke&) = default;
CStroke::~CStroke() = default;

CStroke_Brush* CStroke::GetBrush() const
{
    if (m_brush)
        return m_brush.get();
    if (!m_manager || m_brushID.IsNull())
        return nullptr;
    // An object found under the id that is not a brush gives null.
    return dynamic_cast<CStroke_Brush*>(m_manager->Find(m_brushID));
}

void CStroke::SetBrush(CPtr<CStroke_Brush> brush)
{
    // The id is taken before the move, which may leave the parameter empty.
    m_brushID = brush ? brush->GetID() : OCCryptoID();
    m_brush = std::move(brush);
}

void CStroke::SetBrushID(const OCCryptoID& id)
{
    // A held brush with another id must go, or GetBrush would go on returning it in place of the
    // one the new id names.
    if (m_brush && !(m_brush->GetID() == id))
        m_brush = nullptr;
    m_brushID = id;
}

void CStroke::Write(IClassProperty* node) const
{
    if (node && !m_brushID.IsNull())
        node->PutValue(kStrokeBrushID, CVariant(m_brushID.ToString()));
}

void CStroke::Read(const IClassProperty* node)
{
    CVariant value;
    if (!node || !node->GetValue(kStrokeBrushID, value)) {
        if (node && node->ResetsMissing())
            SetBrushID(OCCryptoID());
        return;
    }
    // An id that does not read keeps the stroke without a brush rather than failing the line.
    SetBrushID(OCCryptoID(QUuid::fromString(value.ToString())));
}

} // namespace OrvexGDI
