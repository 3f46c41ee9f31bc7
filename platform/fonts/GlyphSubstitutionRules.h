#pragma once
// CGlyphSubstitutionRules: what a face's OpenType layout tables (GSUB and GPOS) offer, per language: which
// features exist, how many alternates a feature gives, which characters it touches, and sample texts that show
// it. Counted and immutable once made; every method may be called from any thread.
#include "platform/fonts/FontFace.h"
#include "platform/fonts/OpenTypeFeature.h"

#include <QString>

#include <memory>
#include <vector>

// What the shaper switches on for a run without being asked: the font's default features, and the features the
// text's own attributes turn on.
struct OCShapingDefaults {
    bool fontDefaults = false;   // the font's default features apply (ligatures among them)
    bool ligatures = false;      // standard ligatures asked for
    bool fractions = false;
    bool smallCaps = false;
    bool kerning = false;
};

namespace Lettrix {

class CGlyphSubstitutionRules : public Kernel::CRefCount {
public:
    // Create: the rules of a face; null for a missing face or one without layout tables.
    static CPtr<CGlyphSubstitutionRules> Make(const CPtr<OCFontFace>& face);
    ~CGlyphSubstitutionRules() override;

    // Inspect. A language is an LCID (LanguageCode::Type); its script picks the tables' script, falling back to
    // the default script and to Latin as the tables allow.
    bool IsAvailable(int language, OpenTypeFeature::Type f) const;
    // The features the font offers for the language, each once, in table order.
    std::vector<OpenTypeFeature::Type> GetFeatures(int language) const;
    // 0 when the font lacks the feature; n when it offers n alternates of a glyph; 1 for any other substitution
    // or positioning.
    int GetAlternatesCount(int language, OpenTypeFeature::Type f) const;
    // Up to max characters the feature's substitutions start from, by code point.
    QString GetAffects(int language, OpenTypeFeature::Type f, int max) const;
    // Up to max characters of text that shapes differently with the feature on than off; the affected
    // characters when no such text is found; empty when the font lacks the feature.
    QString GetSample(int language, OpenTypeFeature::Type f, int max) const;
    // Whether the shaper applies the feature to a run by itself, given the run's defaults.
    bool IsDefaultEnabled(OpenTypeFeature::Type f, const OCShapingDefaults& defaults) const;

    // The texts shown where a page offers no sample of its own.
    static QString GetDefaultSampleCase();
    static QString GetDefaultSampleNumeric();
    static QString GetDefaultSampleLigatures();

private:
    struct Tables;
    struct OpenTag {};

public:
    CGlyphSubstitutionRules(OpenTag, CPtr<OCFontFace> face);

private:
    // The GSUB lookups of the feature for the language.
    std::vector<unsigned> Lookups(int language, OpenTypeFeature::Type f) const;
    // The characters whose glyphs the lookups start from, by code point.
    std::vector<char32_t> CoveredCharacters(const std::vector<unsigned>& lookups) const;
    bool ShapesDifferently(const QString& text, int language, OpenTypeFeature::Type f) const;

    CPtr<OCFontFace> m_face;
    std::unique_ptr<Tables> m_tables;   // the glyph -> character map, made on first use under its own lock
};

} // namespace Lettrix
