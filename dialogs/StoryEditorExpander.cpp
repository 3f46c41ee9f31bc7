/*
 * Changes glyph attributes on their way to the display by laying one fixed delta over them.
 * MakePlainDelta builds that delta, the constructor takes it, and SetGlyphAtts applies it to each
 * attribute set it is handed.
 */
#include "dialogs/StoryEditorExpander.h"

#include "platform/fonts/Font.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/StyleSheet.h"

CStoryEditorExpander::CStoryEditorExpander(CPtr<Lettrix::CGlyphAttsDelta> delta) : m_delta(std::move(delta))
{
    // A null delta becomes an empty one, because GetDelta and SetGlyphAtts dereference it
    // unchecked.
    if (!m_delta)
        m_delta = Lettrix::CGlyphAttsDelta::Make();
}

CPtr<Lettrix::CGlyphAttsDelta> CStoryEditorExpander::MakePlainDelta(const QString& face, int size,
                                                                   const Lettrix::CStyleSheet& sheet)
{
    const LOGFONTW font = OCMakeLogFont(face);
    auto delta = Lettrix::CGlyphAttsDelta::Make();
    delta->Add(Lettrix::GlyphStringFace, face);
    delta->Add(Lettrix::GlyphIntCharSet, int(font.lfCharSet));
    delta->Add(Lettrix::GlyphIntPitchAndFamily, int(font.lfPitchAndFamily));
    delta->Add(Lettrix::GlyphIntSize, size);
    delta->Add(Lettrix::GlyphIntRotation, 0);
    delta->Add(Lettrix::GlyphFloatOffsetX, 0.0);
    delta->Add(Lettrix::GlyphFloatOffsetY, 0.0);
    // Without default attributes in the sheet no fill is added, and each glyph keeps its own
    // colour.
    if (const CPtr<Lettrix::CGlyphAtts>& defaults = sheet.GetDefaultGlyphAtts())
        delta->Add(Lettrix::GlyphAttFill, defaults->Get(Lettrix::GlyphAttFill));
    delta->MakeImmutable();
    return delta;
}

CPtr<Lettrix::CGlyphAtts> CStoryEditorExpander::SetGlyphAtts(const CPtr<Lettrix::CGlyphAtts>& atts) const
{
    // Works on a copy, so the story's own attributes stay as they are; null passes through.
    return atts ? atts->ApplyToCopy(*m_delta) : atts;
}

std::unique_ptr<Lettrix::CFieldExpander> CStoryEditorExpander::BaseClone() const
{
    // The clone shares this object's delta.
    return std::make_unique<CStoryEditorExpander>(m_delta);
}
