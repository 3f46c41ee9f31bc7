#pragma once
// The font features of a glyph set (GlyphAtt 5). COpenTypeAtt is the whole list of (feature, value) settings:
// 0 switches a feature off, 1 on (its first alternate), n picks alternate n. COpenTypeAttDelta holds changed
// settings only: applied to a set, it merges its values into the set's list rather than replacing it.
#include "platform/fonts/OpenTypeFeature.h"
#include "platform/textengine/Att.h"

#include <vector>

struct OCShapingDefaults;

namespace Lettrix {

class CGlyphAttsFlat;
class CGlyphSubstitutionRules;

struct COpenTypeSetting {
    OpenTypeFeature::Type feature = 0;
    int value = 0;
    bool operator==(const COpenTypeSetting&) const = default;
};

class COpenTypeAtt : public CAtt {
    OC_DECLARE_DYNCREATE()
public:
    // Values above this are read back as it: no font offers more alternates of one glyph.
    static constexpr int kMaxValue = 999;

    // Inspect
    int GetValue(OpenTypeFeature::Type f, int fallback) const;
    bool Contains(OpenTypeFeature::Type f) const;
    // The settings in the order they were first made.
    const std::vector<COpenTypeSetting>& GetSettings() const { return m_settings; }
    // Whether any setting has a value other than 0.
    bool AnyOn() const;

    // Change (a frozen attribute reports a failed check and stays as it is)
    void SetValue(OpenTypeFeature::Type f, int value);
    void UnsetAll();
    CPtr<COpenTypeAtt> GetMutable() const;

    std::size_t Hash() const override;
    bool IsEqual(const CAtt& other, int flags = 0) const override;
    CPtr<CAtt> Clone() const override;

    // Persistence: one "Feature" child per setting, with its "Tag" (four characters) and "Value".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<COpenTypeSetting> m_settings;
};

class COpenTypeAttDelta : public CAtt {
    OC_DECLARE_DYNCREATE()
public:
    // Change
    void Set(OpenTypeFeature::Type f, int value);
    // Inspect
    int Get(OpenTypeFeature::Type f, int fallback) const;
    const std::vector<COpenTypeSetting>& GetSettings() const { return m_settings; }

    bool IsDelta() const override { return true; }
    // Onto a full list: that list with these values; onto another delta: both, these winning; onto nothing: a full
    // list when full is true, else this delta. Frozen.
    CPtr<CAtt> MergedOnto(const CAtt* base, bool full) const override;

    std::size_t Hash() const override;
    bool IsEqual(const CAtt& other, int flags = 0) const override;
    CPtr<CAtt> Clone() const override;

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<COpenTypeSetting> m_settings;
};

// The flat's features, or null.
const COpenTypeAtt* GetOpenTypeAtt(const CGlyphAttsFlat& flat);
// Which features the shaper switches on by itself for text with these attributes.
OCShapingDefaults ShapingDefaultsOf(const CGlyphAttsFlat& flat);
// The layout rules of the flat's font; null when its face has none.
CPtr<CGlyphSubstitutionRules> GetOpenTypeRules(const CGlyphAttsFlat& flat);

} // namespace Lettrix
