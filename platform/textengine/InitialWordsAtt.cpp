/*
 * Keeps the formatting for a paragraph's first words: a glyph delta, a word count and a set of
 * stop characters. Setters bring values within their limits and act only when CheckMutable()
 * allows it; loading applies the same limits. Scaling goes through a clone, so the original keeps
 * its values.
 */
#include "platform/textengine/InitialWordsAtt.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/GlyphAttsDelta.h"

#include <algorithm>

namespace Lettrix {

OC_IMPLEMENT_DYNCREATE(CInitialWordsAtt, "CInitialWordsAtt")

namespace {

constexpr int kMaxInitialWords = 999;
constexpr int kMaxStopCharacters = 32;

} // namespace

CInitialWordsAtt::CInitialWordsAtt() = default;

void CInitialWordsAtt::SetGlyphAttsDelta(const CGlyphAttsDelta* delta)
{
    // The interned frozen delta is what is held, so the formatting cannot change behind this
    // attribute. Null clears it.
    if (CheckMutable())
        m_delta = delta ? delta->GetShared() : nullptr;
}

void CInitialWordsAtt::SetWordCount(int count)
{
    if (CheckMutable())
        m_words = std::clamp(count, 1, kMaxInitialWords);
}

void CInitialWordsAtt::SetEndAfter(const CGlyphString& stops)
{
    if (!CheckMutable())
        return;
    m_endAfter = CGlyphString();
    // The limit counts positions in stops, not characters kept: a tab among the first 32 leaves at
    // most 31. Adding by character code leaves any attribute set of the source glyph behind.
    for (int i = 0; i < stops.size() && i < kMaxStopCharacters; ++i)
        if (stops[i].GetKind() == CGlyph::Char)
            m_endAfter.Add(stops[i].GetChar());
}

bool CInitialWordsAtt::IsNone() const { return !m_delta || m_delta->empty(); }

std::size_t CInitialWordsAtt::Hash() const
{
    return (m_delta ? m_delta->Hash() : 0) * 31 + std::size_t(m_words) * 7 + std::hash<QString>()(m_endAfter.AsCString());
}

bool CInitialWordsAtt::IsEqual(const CAtt& other, int) const
{
    const auto* o = dynamic_cast<const CInitialWordsAtt*>(&other);
    return o && m_words == o->m_words && m_endAfter.AsCString() == o->m_endAfter.AsCString()
           && SameGlyphDeltas(m_delta.get(), o->m_delta.get());
}

CPtr<CAtt> CInitialWordsAtt::Clone() const
{
    auto copy = MakePtr<CInitialWordsAtt>();
    // Both attributes may point to one delta because it is frozen; MakeScaled replaces the pointer
    // and does not touch the delta.
    copy->m_delta = m_delta;
    copy->m_words = m_words;
    copy->m_endAfter = m_endAfter;
    return copy;
}

CPtr<CAtt> CInitialWordsAtt::MakeScaled(double sx, double sy) const
{
    CPtr<CAtt> copy = Clone();
    if (m_delta) {
        // The held delta is frozen, so a mutable copy is scaled, and interning comes last because
        // it freezes the result. Word count and stop characters are not lengths and stay as
        // cloned.
        auto delta = m_delta->GetMutable();
        delta->ScaleBy(sx, sy);
        static_cast<CInitialWordsAtt*>(copy.get())->m_delta = delta->GetShared();
    }
    return copy;
}

bool CInitialWordsAtt::GetProperties(IClassProperty* node)
{
    if (!CAtt::GetProperties(node))
        return false;
    node->PutValue("Words", CVariant(qint32(m_words)));
    node->PutValue("EndAfter", CVariant(m_endAfter.AsCString()));
    if (m_delta)
        node->PutChild("Delta")->PutObject(m_delta.get(), m_delta->GetOutputRuntimeClassName());
    return true;
}

bool CInitialWordsAtt::SetProperties(IClassProperty* node)
{
    if (!CAtt::SetProperties(node))
        return false;
    CVariant v;
    qint32 words = m_words;
    // A missing or unconvertible value keeps the current count; a stored 0 becomes 1 and 5000
    // becomes 999.
    if (node->GetValue("Words", v) && v.ToInt32(words))
        m_words = std::clamp(int(words), 1, kMaxInitialWords);
    if (node->GetValue("EndAfter", v))
        SetEndAfter(CGlyphString(v.ToString()));
    // Unlike the two values above, a missing child does not keep the current state: the delta
    // becomes null, which matches GetProperties writing no child for a null delta.
    m_delta = ReadGlyphDeltaChild(node, "Delta");
    return true;
}

} // namespace Lettrix
