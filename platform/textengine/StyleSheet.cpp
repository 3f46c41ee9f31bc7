/*
 * Builds the default glyph and paragraph sets as flats, makes shared sets of them and copies their
 * values out for style names. Reset does the building and the constructor runs it, so both
 * defaults exist from the start. The factory is a plain pointer that is not deleted here and is
 * used again by each Reset, so it has to outlive the last one.
 */
#include "platform/textengine/StyleSheet.h"

#include "platform/textengine/Factory.h"
#include "platform/textengine/GlyphAtts.h"

namespace Lettrix {

CStyleSheet::CStyleSheet(const CUnit& unit, CFactory* factory, std::int32_t language)
    : m_unit(unit), m_factory(factory)
{
    // Reads m_unit and m_factory, which the initialiser list has set by now.
    Reset(language);
}

CStyleSheet::~CStyleSheet() = default;

QString CStyleSheet::DefaultFace() { return QStringLiteral("Times New Roman"); }
QString CStyleSheet::GetDefaultParaStyleName() const { return QStringLiteral("Normal"); }
QString CStyleSheet::GetDefaultGlyphStyleName() const { return QStringLiteral("Default Paragraph Font"); }

void CStyleSheet::Reset(std::int32_t language)
{
    CGlyphAttsFlat glyph;
    glyph.Set(GlyphIntSize, m_unit.FromPoints(12));
    glyph.Set(GlyphIntWidthMode, 0);
    glyph.Set(GlyphFloatRelWidth, 1.0);
    glyph.Set(GlyphIntCharSet, 1);
    glyph.Set(GlyphIntOutPrecision, 4);
    glyph.Set(GlyphIntWeight, 400);
    glyph.Set(GlyphIntLanguage, language);
    glyph.Set(GlyphIntSpellStatus, 0);
    glyph.Set(GlyphBoolDefaultFeatures, true);
    glyph.Set(GlyphStringFace, DefaultFace());
    // Every set has a fill; the factory's comes first, a plain black one when there is no factory.
    CFactory fallback;
    (m_factory ? m_factory : &fallback)->AddDefaultGlyphAtts(glyph);
    m_glyph = CGlyphAtts::GetShared(glyph);

    CParaAttsFlat para;
    para.Set(ParaIntAlign, Align::Left);
    para.Set(ParaIntLeadingType, 0);
    para.Set(ParaFloatLeadingFactor, 1.0);
    // Half an inch: 36000 at 72000 units per inch.
    para.Set(ParaIntTabInterval, m_unit.PerInch() / 2);
    para.Set(ParaIntListLevel, 0);
    para.Set(ParaFloatLastLineWordSpacing, 1.0);
    para.Set(ParaFloatMinWordSpacing, 0.8);
    para.Set(ParaFloatOptWordSpacing, 1.0);
    para.Set(ParaFloatMaxWordSpacing, 1.5);
    para.Set(ParaFloatMinLetterSpacing, 1.0);
    para.Set(ParaFloatMaxLetterSpacing, 1.0);
    m_para = CParaAtts::GetShared(para);
}

// Replaces the whole flat, so a caller's own values have to be set after this call.
void CStyleSheet::FillParaAtts(CParaAttsFlat& flat, const QString&) const { flat = m_para->GetFlat(); }

void CStyleSheet::FillGlyphAtts(CGlyphAttsFlat& flat, const QString&, const QString&) const
{
    flat = m_glyph->GetFlat();
}

const CStyleSheet& DetachedStyleSheet()
{
    // Built on the first call and shared by later ones; its null factory makes Reset use the
    // fallback.
    static const CStyleSheet sheet(CUnit(72000), nullptr, LanguageCode::EnglishUK);
    return sheet;
}

} // namespace Lettrix
