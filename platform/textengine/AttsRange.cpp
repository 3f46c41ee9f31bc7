/*
 * Turns a range's reference set into its delta from the style sheet's default set; a range without
 * a reference gives a freshly made delta, and mixed kinds are ignored.
 */
#include "platform/textengine/AttsRange.h"

#include "platform/textengine/Delta.h"
#include "platform/textengine/StyleSheet.h"

namespace Lettrix {

CPtr<CGlyphAttsDelta> CGlyphAttsRange::GetDelta(const CStyleSheet& sheet) const
{
    if (!m_reference)
        return CGlyphAttsDelta::Make();
    return Delta(m_reference->GetFlat(), sheet.GetDefaultGlyphAtts()->GetFlat());
}

CPtr<CParaAttsDelta> CParaAttsRange::GetDelta(const CStyleSheet& sheet) const
{
    if (!m_reference)
        return CParaAttsDelta::Make();
    return Delta(m_reference->GetFlat(), sheet.GetDefaultParaAtts()->GetFlat());
}

} // namespace Lettrix
