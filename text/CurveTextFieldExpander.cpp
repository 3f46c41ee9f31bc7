#include "text/CurveTextFieldExpander.h"

#include "platform/textengine/Glyph.h"
#include "platform/textengine/Paragraph.h"

#include <algorithm>

CCurveTextFieldExpander::CCurveTextFieldExpander(int curves) : m_curves(std::max(curves, 1)) {}

bool CCurveTextFieldExpander::IsHiddenEop(const Lettrix::CParagraph& para) const
{
    if (para.GetIndex() < m_curves - 1 || para.IsStoryEnd())
        return false;
    // A text ending in a paragraph end keeps it: the empty paragraph after it adds no trailing space.
    const Lettrix::CParagraph* next = para.GetNext();
    return next && !(next->IsStoryEnd() && next->size() == 1);
}

std::unique_ptr<Lettrix::CFieldExpander> CCurveTextFieldExpander::BaseClone() const
{
    return std::make_unique<CCurveTextFieldExpander>(*this);
}
