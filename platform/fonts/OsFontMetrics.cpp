/*
 * Turns a LOGFONT into an em size and scales the face's font-unit values by it. The constructor
 * settles units per em first and the em second, and the glyph widths here and the header's
 * accessors then share that one scale. The manager keeps one object per distinct LOGFONT and drops
 * them when the font configuration's generation changes.
 */
#include "platform/fonts/OsFontMetrics.h"

#include "platform/fonts/FontConfig.h"
#include "platform/fonts/GlyphSubstitutionRules.h"

#include <QByteArray>
#include <QHash>

#include <mutex>

namespace Lettrix {

// m_metrics is read from m_font, so m_font must stay declared before it.
COsFontMetrics::COsFontMetrics(const LOGFONTW& font, const OCFontMap* map)
    : m_font(font, map), m_metrics(m_font.GetMetrics())
{
    // Scaled divides by this value, so it has to be above zero.
    if (m_metrics.unitsPerEm <= 0)
        m_metrics.unitsPerEm = 1000;
    if (font.lfHeight < 0) {
        m_em = -double(font.lfHeight);
    } else if (font.lfHeight > 0) {
        // A positive height is the cell: ascent plus descent.
        const int cell = m_metrics.ascent + m_metrics.descent;
        // With ascent 900, descent 300 and 1000 units per em, a height of 1200 gives an em of
        // 1000.
        m_em = cell > 0 ? double(font.lfHeight) * m_metrics.unitsPerEm / cell : double(font.lfHeight);
    }
    m_rules = CGlyphSubstitutionRules::Make(m_font.GetFace());
}

COsFontMetrics::~COsFontMetrics() = default;

CPtr<CGlyphSubstitutionRules> COsFontMetrics::GetOpenTypeRules() const { return m_rules; }

bool COsFontMetrics::GetABCWidths(char32_t ch, double& a, double& b, double& c) const
{
    const CPtr<OCFontFace>& face = m_font.GetFace();
    const unsigned glyph = face ? face->GetGlyphIndex(ch) : 0;
    // Glyph 0 is the font's missing-glyph shape, so it counts as no glyph here, while
    // GetABCWidthsByIndex measures it if asked.
    if (glyph == 0) {
        a = b = c = 0.0;
        return false;
    }
    return GetABCWidthsByIndex(glyph, a, b, c);
}

bool COsFontMetrics::GetABCWidthsByIndex(unsigned glyph, double& a, double& b, double& c) const
{
    a = b = c = 0.0;
    const CPtr<OCFontFace>& face = m_font.GetFace();
    if (!face || glyph >= unsigned(face->GetGlyphCount()))
        return false;
    const auto [bearing, ink] = face->GetHorizontalInk(glyph);
    const int advance = face->GetAdvance(glyph);
    a = Scaled(bearing);
    b = Scaled(ink);
    // Advance 600, bearing 50 and ink 580 give -30: ink that overhangs the advance makes C
    // negative.
    c = Scaled(advance - bearing - ink);
    return true;
}

COsFontMetricsManager& COsFontMetricsManager::Instance()
{
    static COsFontMetricsManager manager;
    return manager;
}

CPtr<COsFontMetrics> COsFontMetricsManager::Get(const LOGFONTW& font)
{
    static std::mutex lock;
    static QHash<QByteArray, CPtr<COsFontMetrics>> metrics;   // guarded by lock
    static unsigned generation = 0;                            // guarded by lock
    const QByteArray key(reinterpret_cast<const char*>(&font), sizeof(font));
    std::lock_guard guard(lock);
    // A new font configuration may resolve the same LOGFONT to another face.
    if (const unsigned now = OCFontConfig::Generation(); now != generation) {
        metrics.clear();
        generation = now;
    }
    // A reference into the hash, valid only while the lock keeps other threads from inserting or
    // clearing.
    CPtr<COsFontMetrics>& found = metrics[key];
    if (!found)
        found = MakePtr<COsFontMetrics>(font);
    return found;
}

} // namespace Lettrix
