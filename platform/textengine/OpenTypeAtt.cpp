/*
 * Keeps font features as unsorted lists of (feature, value) pairs and passes a glyph set's feature
 * data on to shaping. The full list and the delta share the same free helpers, and single settings
 * enter a list through PutSetting alone, so a feature appears at most once; lookup and equality
 * rely on that. A delta reaches a set through MergedOnto, which fills a new list and then freezes
 * it, or hands back the delta when there is nothing to merge with. The functions at the end read a
 * flat set without changing it.
 */
#include "platform/textengine/OpenTypeAtt.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/fonts/GlyphSubstitutionRules.h"
#include "platform/fonts/OsFontMetrics.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/GlyphAttsFlat.h"

#include <algorithm>

namespace Lettrix {

OC_IMPLEMENT_DYNCREATE(COpenTypeAtt, "COpenTypeAtt")
OC_IMPLEMENT_DYNCREATE(COpenTypeAttDelta, "COpenTypeAttDelta")

namespace {

void PutSetting(std::vector<COpenTypeSetting>& settings, OpenTypeFeature::Type f, int value)
{
    // Out-of-range values are pulled in rather than refused: -3 is stored as 0 and 1500 as 999.
    value = std::clamp(value, 0, COpenTypeAtt::kMaxValue);
    for (COpenTypeSetting& s : settings) {
        if (s.feature == f) {
            s.value = value;
            return;
        }
    }
    settings.push_back({f, value});
}

const COpenTypeSetting* FindSetting(const std::vector<COpenTypeSetting>& settings, OpenTypeFeature::Type f)
{
    const auto it = std::find_if(settings.begin(), settings.end(), [f](const COpenTypeSetting& s) { return s.feature == f; });
    return it == settings.end() ? nullptr : &*it;
}

std::size_t HashSettings(const std::vector<COpenTypeSetting>& settings, std::size_t seed)
{
    // Order-free: two lists with the same settings are equal whatever order they were made in.
    std::size_t h = seed;
    // Adding the terms makes the result independent of order; chaining each into the next would
    // give equal lists different hashes. The seed keeps a full list and a delta with the same
    // settings apart.
    for (const COpenTypeSetting& s : settings)
        h += (std::size_t(s.feature) * 2654435761u) ^ (std::size_t(s.value) * 40503u + 1);
    return h;
}

bool SameSettings(const std::vector<COpenTypeSetting>& a, const std::vector<COpenTypeSetting>& b)
{
    if (a.size() != b.size())
        return false;
    // One direction is enough: with equal sizes and no feature twice in either list, finding each
    // setting of a in b leaves none over in b. {A=1, B=0} equals {B=0, A=1} but not {A=1, C=0}.
    return std::all_of(a.begin(), a.end(), [&b](const COpenTypeSetting& s) {
        const COpenTypeSetting* other = FindSetting(b, s.feature);
        return other && other->value == s.value;
    });
}

void WriteSettings(IClassProperty* node, const std::vector<COpenTypeSetting>& settings)
{
    for (const COpenTypeSetting& s : settings) {
        IClassProperty* item = node->PutChild("Feature");
        item->PutValue("Tag", CVariant(OpenTypeFeature::ToString(s.feature)));
        item->PutValue("Value", CVariant(qint32(s.value)));
    }
}

// Reads the settings back; a damaged entry is dropped and reported by the false result, the rest kept.
bool ReadSettings(IClassProperty* node, std::vector<COpenTypeSetting>& settings)
{
    settings.clear();
    std::vector<IClassProperty*> items;
    node->GetItems("Feature", items);
    bool whole = true;
    for (IClassProperty* item : items) {
        CVariant tag, value;
        qint32 v = 0;
        const bool read = item->GetValue("Tag", tag) && item->GetValue("Value", value) && value.ToInt32(v);
        const OpenTypeFeature::Type f = read ? OpenTypeFeature::FromString(tag.ToString()) : 0;
        // Feature 0 stands for no feature, so an unreadable entry and a tag that FromString turns
        // into 0 are dropped alike. A tag met twice keeps its later value.
        if (f == 0) {
            whole = false;
            continue;
        }
        PutSetting(settings, f, v);
    }
    return whole;
}

} // namespace

// COpenTypeAtt

int COpenTypeAtt::GetValue(OpenTypeFeature::Type f, int fallback) const
{
    const COpenTypeSetting* s = FindSetting(m_settings, f);
    return s ? s->value : fallback;
}

bool COpenTypeAtt::Contains(OpenTypeFeature::Type f) const { return FindSetting(m_settings, f) != nullptr; }

bool COpenTypeAtt::AnyOn() const
{
    return std::any_of(m_settings.begin(), m_settings.end(), [](const COpenTypeSetting& s) { return s.value != 0; });
}

void COpenTypeAtt::SetValue(OpenTypeFeature::Type f, int value)
{
    if (CheckMutable() && f != 0)
        PutSetting(m_settings, f, value);
}

void COpenTypeAtt::UnsetAll()
{
    if (CheckMutable())
        m_settings.clear();
}

CPtr<COpenTypeAtt> COpenTypeAtt::GetMutable() const
{
    auto copy = MakePtr<COpenTypeAtt>();
    copy->m_settings = m_settings;
    return copy;
}

std::size_t COpenTypeAtt::Hash() const { return HashSettings(m_settings, 0x51ed270bu); }

bool COpenTypeAtt::IsEqual(const CAtt& other, int) const
{
    // The cast fails for a delta, so a delta with the same settings is still unequal to a full
    // list.
    const auto* features = dynamic_cast<const COpenTypeAtt*>(&other);
    return features && SameSettings(m_settings, features->m_settings);
}

CPtr<CAtt> COpenTypeAtt::Clone() const { return GetMutable(); }

bool COpenTypeAtt::GetProperties(IClassProperty* node)
{
    if (!CAtt::GetProperties(node))
        return false;
    WriteSettings(node, m_settings);
    return true;
}

bool COpenTypeAtt::SetProperties(IClassProperty* node)
{
    // The old settings go as soon as reading starts, so false can leave a partly filled list; when
    // the base class fails, they stay untouched.
    return CAtt::SetProperties(node) && ReadSettings(node, m_settings);
}

// COpenTypeAttDelta

void COpenTypeAttDelta::Set(OpenTypeFeature::Type f, int value)
{
    if (CheckMutable() && f != 0)
        PutSetting(m_settings, f, value);
}

int COpenTypeAttDelta::Get(OpenTypeFeature::Type f, int fallback) const
{
    const COpenTypeSetting* s = FindSetting(m_settings, f);
    return s ? s->value : fallback;
}

CPtr<CAtt> COpenTypeAttDelta::MergedOnto(const CAtt* base, bool full) const
{
    // Base {A=1, B=0} under this delta's {B=2, C=1} gives {A=1, B=2, C=1}; base itself is not
    // changed.
    if (const auto* delta = dynamic_cast<const COpenTypeAttDelta*>(base)) {
        auto merged = MakePtr<COpenTypeAttDelta>();
        merged->m_settings = delta->m_settings;
        for (const COpenTypeSetting& s : m_settings)
            PutSetting(merged->m_settings, s.feature, s.value);
        merged->MakeImmutable();
        return merged;
    }
    const auto* features = dynamic_cast<const COpenTypeAtt*>(base);
    // A null base, or one of another type, fails both casts and counts as nothing to merge onto.
    if (!features && !full)
        return CPtr<CAtt>(const_cast<COpenTypeAttDelta*>(this));
    auto merged = features ? features->GetMutable() : MakePtr<COpenTypeAtt>();
    // A 0 is carried over as an explicit off, not removed, so GetValue then returns 0 rather than
    // its fallback. Freezing has to come after this loop, as a frozen list takes no SetValue.
    for (const COpenTypeSetting& s : m_settings)
        merged->SetValue(s.feature, s.value);
    merged->MakeImmutable();
    return merged;
}

std::size_t COpenTypeAttDelta::Hash() const { return HashSettings(m_settings, 0x2f6b9c3du); }

bool COpenTypeAttDelta::IsEqual(const CAtt& other, int) const
{
    const auto* delta = dynamic_cast<const COpenTypeAttDelta*>(&other);
    return delta && SameSettings(m_settings, delta->m_settings);
}

CPtr<CAtt> COpenTypeAttDelta::Clone() const
{
    auto copy = MakePtr<COpenTypeAttDelta>();
    copy->m_settings = m_settings;
    return copy;
}

bool COpenTypeAttDelta::GetProperties(IClassProperty* node)
{
    if (!CAtt::GetProperties(node))
        return false;
    WriteSettings(node, m_settings);
    return true;
}

bool COpenTypeAttDelta::SetProperties(IClassProperty* node)
{
    return CAtt::SetProperties(node) && ReadSettings(node, m_settings);
}

const COpenTypeAtt* GetOpenTypeAtt(const CGlyphAttsFlat& flat)
{
    return dynamic_cast<const COpenTypeAtt*>(flat.Get(GlyphAttFeatures));
}

OCShapingDefaults ShapingDefaultsOf(const CGlyphAttsFlat& flat)
{
    OCShapingDefaults defaults;
    defaults.fontDefaults = flat.Get(GlyphBoolDefaultFeatures);
    defaults.ligatures = flat.Get(GlyphBoolLigatures);
    defaults.fractions = flat.Get(GlyphBoolFractions);
    defaults.smallCaps = flat.Get(GlyphBoolSmallCaps);
    const int kernFrom = flat.Get(GlyphIntKernFrom);
    // A threshold of 0 or less means no kerning at any size; with 12000, size 12000 kerns and
    // 11999 does not. FeaturesOf in the paragraph shaper makes the same test, so change both
    // together.
    defaults.kerning = kernFrom > 0 && flat.Get(GlyphIntSize) >= kernFrom;
    return defaults;
}

CPtr<CGlyphSubstitutionRules> GetOpenTypeRules(const CGlyphAttsFlat& flat)
{
    // The rules depend on the face alone: one metrics entry serves every size and decoration.
    LOGFONTW font = flat.GetLogFont();
    font.lfHeight = -375;
    font.lfUnderline = 0;
    font.lfStrikeOut = 0;
    const CPtr<COsFontMetrics> metrics = COsFontMetricsManager::Instance().Get(font);
    return metrics ? metrics->GetOpenTypeRules() : nullptr;
}

} // namespace Lettrix
