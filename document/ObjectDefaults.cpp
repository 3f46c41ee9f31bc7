#include "document/ObjectDefaults.h"

#include "objects/BaseDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/TransparencyNone.h"

namespace {

// The width of the default line, and of the line that keeps an object without fill or line visible.
constexpr double kDefaultLineWidth = 1000.0;
constexpr COLORREF kDefaultBlack = 0x000000;
constexpr COLORREF kDefaultWhite = 0xFFFFFF;
constexpr COLORREF kDefaultGrey = 0x808080;

bool ValidDefaultKind(int kind)
{
    return kind >= 0 && kind < CObjectDefaults::kKindCount;
}

bool LineShowsNothing(const OrvexGDI::CLineStyle* line)
{
    return !line || line->IsNone() || line->GetWidth() <= 0.0;
}

// A copy of fill with its controls moved from the default control rectangle onto bounds.
std::unique_ptr<OrvexGDI::CFill> FittedDefaultFill(const OrvexGDI::CFill& fill, const CRect& bounds)
{
    std::unique_ptr<OrvexGDI::CFill> copy = fill.Clone();
    if (!bounds.IsRectEmpty())
        copy->Transform(bounds, OrvexGDI::CFill::GetDefaultControlRect());
    return copy;
}

} // namespace

CObjectDefaults::CObjectDefaults()
{
    resetToDefaults();
}

CObjectDefaults::~CObjectDefaults() = default;

const CObjectDefaults& CObjectDefaults::BuiltIn()
{
    static const CObjectDefaults defaults;
    return defaults;
}

void CObjectDefaults::resetToDefaults()
{
    for (int kind = 0; kind < kKindCount; ++kind) {
        const bool textKind = kind == kArtisticText || kind == kFrameText;
        if (textKind)
            m_lineStyles[kind] = std::make_unique<OrvexGDI::CLineStyleNone>();
        else
            m_lineStyles[kind] = std::make_unique<OrvexGDI::CLineStyleSolid>(kDefaultLineWidth);
        if (kind == kArtisticText || kind == kDimensionLines)
            m_brushFills[kind] = std::make_unique<OrvexGDI::CFillSolid>(kDefaultBlack, QString(), BYTE(255));
        else if (kind == kFrameText)
            m_brushFills[kind] = std::make_unique<OrvexGDI::CFillNone>();
        else
            m_brushFills[kind] = std::make_unique<OrvexGDI::CFillSolid>(
                m_lineStyles[kind]->IsNone() ? kDefaultGrey : kDefaultWhite, QString(), BYTE(255));
        m_penFills[kind] = std::make_unique<OrvexGDI::CFillSolid>();
        m_transparencies[kind] = std::make_unique<OrvexGDI::CTransparencyNone>();
    }
}

int CObjectDefaults::GetKind(const CBaseDo* object)
{
    if (!object)
        return kOtherObjects;
    if (object->IsFrameText(false))
        return kFrameText;
    if (object->IsArtisticText())
        return kArtisticText;
    return kOtherObjects;
}

const OrvexGDI::CLineStyle* CObjectDefaults::GetLineStyle(int kind) const
{
    return ValidDefaultKind(kind) ? m_lineStyles[kind].get() : nullptr;
}

const OrvexGDI::CFill* CObjectDefaults::GetPenFill(int kind) const
{
    return ValidDefaultKind(kind) ? m_penFills[kind].get() : nullptr;
}

const OrvexGDI::CFill* CObjectDefaults::GetBrushFill(int kind) const
{
    return ValidDefaultKind(kind) ? m_brushFills[kind].get() : nullptr;
}

const OrvexGDI::CFill* CObjectDefaults::GetTransparency(int kind) const
{
    return ValidDefaultKind(kind) ? m_transparencies[kind].get() : nullptr;
}

void CObjectDefaults::ApplyTo(CBaseDo* object, bool closed) const
{
    if (!object)
        return;
    const int kind = GetKind(object);
    const CRect bounds = object->GetBounds();
    object->SetPenFill(FittedDefaultFill(*m_penFills[kind], bounds).get());
    object->SetTransparency(FittedDefaultFill(*m_transparencies[kind], bounds).get());
    if (dynamic_cast<CNewBitmapDo*>(object)) {
        object->SetBrushFill(nullptr, false, false);
        const OrvexGDI::CLineStyleNone noLine;
        object->SetLineStyle(&noLine, unsigned(OrvexGDI::CLineStyle::MaskAll));
        return;
    }
    object->SetBrushFill(FittedDefaultFill(*m_brushFills[kind], bounds).get(), false, false);
    const OrvexGDI::CFill* brush = object->GetBrushFill(false, false);
    const bool showsNoInterior = (!brush || brush->IsNone()) && !object->GetTextAtts();
    const OrvexGDI::CLineStyle* line = m_lineStyles[kind].get();
    if ((showsNoInterior || !closed) && LineShowsNothing(line)) {
        const OrvexGDI::CLineStyleSolid fallback(kDefaultLineWidth);
        object->SetLineStyle(&fallback, unsigned(OrvexGDI::CLineStyle::MaskAll));
        return;
    }
    object->SetLineStyle(line, unsigned(OrvexGDI::CLineStyle::MaskAll));
}
