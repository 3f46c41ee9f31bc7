#pragma once
// CStyleSheet: the defaults every glyph and paragraph set of a root starts from, and what stored deltas are
// measured against. Named styles beyond the defaults fill as the defaults do.
#include "platform/kernel/Ptr.h"
#include "platform/textengine/Unit.h"

#include <QString>

namespace Lettrix {

class CFactory;
class CGlyphAtts;
class CGlyphAttsFlat;
class CParaAtts;
class CParaAttsFlat;

class CStyleSheet {
public:
    // Defaults for a root of this unit and language; the factory (may be null) adds its glyph attributes.
    CStyleSheet(const CUnit& unit, CFactory* factory, std::int32_t language);
    ~CStyleSheet();

    // Builds the defaults again (after the language or the factory changed).
    void Reset(std::int32_t language);

    const CPtr<CGlyphAtts>& GetDefaultGlyphAtts() const { return m_glyph; }
    const CPtr<CParaAtts>& GetDefaultParaAtts() const { return m_para; }
    QString GetDefaultParaStyleName() const;
    QString GetDefaultGlyphStyleName() const;
    // Fills flat with the values of the named styles (defaults for names it does not know).
    void FillParaAtts(CParaAttsFlat& flat, const QString& paraStyle) const;
    void FillGlyphAtts(CGlyphAttsFlat& flat, const QString& paraStyle, const QString& charStyle) const;

    // The face name of the program's default serif face.
    static QString DefaultFace();

private:
    CUnit m_unit;
    CFactory* m_factory;
    CPtr<CGlyphAtts> m_glyph;
    CPtr<CParaAtts> m_para;
};

// The style sheet of stories made outside any root: 72000 units per inch, English (UK).
const CStyleSheet& DetachedStyleSheet();

} // namespace Lettrix
