#pragma once
// COsFontMetrics: a LOGFONT's resolved face measured at the LOGFONT's size, in the LOGFONT's units (y up for
// positions: an underline below the baseline has a negative position). COsFontMetricsManager shares them per
// process (locks internally).
#include "platform/fonts/Font.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

class OCFontMap;

namespace Lettrix {

class CGlyphSubstitutionRules;

class COsFontMetrics : public Kernel::CRefCount {
public:
    // Em height of a LOGFONT whose height is 0: 12 points at 1000 units per point.
    static constexpr double kDefaultEm = 12000.0;

    COsFontMetrics(const LOGFONTW& font, const OCFontMap* map = nullptr);
    ~COsFontMetrics() override;

    // Inspect
    const OCFont& GetFont() const { return m_font; }
    double GetEmSize() const { return m_em; }
    double GetAscent() const { return Scaled(m_metrics.ascent); }
    double GetDescent() const { return Scaled(m_metrics.descent); }
    // Ascent plus descent beyond the em, and the gap the font asks for between lines.
    double GetInternalLeading() const { return Scaled(m_metrics.ascent + m_metrics.descent - m_metrics.unitsPerEm); }
    double GetExternalLeading() const { return Scaled(m_metrics.lineGap); }
    double GetUnderlinePosition() const { return Scaled(m_metrics.underlinePosition); }
    double GetUnderlineThickness() const { return Scaled(m_metrics.underlineThickness); }
    double GetStrikePosition() const { return Scaled(m_metrics.strikePosition); }
    double GetStrikeThickness() const { return Scaled(m_metrics.strikeThickness); }

    // A glyph's A (left bearing), B (ink width) and C (right bearing): a + b + c is its advance. False, all 0,
    // when the face lacks the character or glyph.
    bool GetABCWidths(char32_t ch, double& a, double& b, double& c) const;
    bool GetABCWidthsByIndex(unsigned glyph, double& a, double& b, double& c) const;

    // The face's OpenType layout rules; null when the face has no layout tables.
    CPtr<CGlyphSubstitutionRules> GetOpenTypeRules() const;

private:
    double Scaled(int fontUnits) const { return fontUnits * m_em / m_metrics.unitsPerEm; }

    OCFont m_font;
    OCFaceMetrics m_metrics;
    double m_em = kDefaultEm;
    CPtr<CGlyphSubstitutionRules> m_rules;   // made with the metrics: the object is shared read-only
};

class COsFontMetricsManager {
public:
    static COsFontMetricsManager& Instance();
    // The metrics of a LOGFONT resolved without a font map.
    CPtr<COsFontMetrics> Get(const LOGFONTW& font);
};

} // namespace Lettrix
