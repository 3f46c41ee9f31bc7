/*
 * Wraps an optional glyph delta that the constructor takes in shared form. Hashing, comparison,
 * cloning, scaling and storage all pass through to that delta, and each has to allow for its being
 * null.
 */
#include "platform/textengine/DropCapAtts.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/GlyphAttsDelta.h"

namespace Lettrix {

OC_IMPLEMENT_DYNCREATE(CDropCapAtts, "CDropCapAtts")

CDropCapAtts::CDropCapAtts(const CGlyphAttsDelta* glyphDelta)
    : m_delta(glyphDelta ? glyphDelta->GetShared() : nullptr)
{
}

std::size_t CDropCapAtts::Hash() const { return 0x44c0u + (m_delta ? m_delta->Hash() : 0); }

bool CDropCapAtts::IsEqual(const CAtt& other, int) const
{
    const auto* o = dynamic_cast<const CDropCapAtts*>(&other);
    return o && SameGlyphDeltas(m_delta.get(), o->m_delta.get());
}

CPtr<CAtt> CDropCapAtts::Clone() const { return MakePtr<CDropCapAtts>(m_delta.get()); }

CPtr<CAtt> CDropCapAtts::MakeScaled(double sx, double sy) const
{
    if (!m_delta)
        return Clone();
    // Works on what GetMutable returns rather than through m_delta, since a shared delta can have
    // other holders; the constructor takes the scaled result in shared form again.
    auto delta = m_delta->GetMutable();
    delta->ScaleBy(sx, sy);
    return MakePtr<CDropCapAtts>(delta.get());
}

bool CDropCapAtts::GetProperties(IClassProperty* node)
{
    if (!CAtt::GetProperties(node))
        return false;
    // Without a delta no child is written at all.
    if (m_delta)
        node->PutChild("Delta")->PutObject(m_delta.get(), m_delta->GetOutputRuntimeClassName());
    return true;
}

bool CDropCapAtts::SetProperties(IClassProperty* node)
{
    if (!CAtt::SetProperties(node))
        return false;
    m_delta = ReadGlyphDeltaChild(node, "Delta");
    return true;
}

} // namespace Lettrix
