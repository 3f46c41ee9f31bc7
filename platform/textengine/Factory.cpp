/*
 * Supplies the engine's own classes for a root's objects. Colours funnel through NewFillAtt:
 * NewColorAtt and the default glyph set both call it, so one override changes the fill in both
 * places.
 */
#include "platform/textengine/Factory.h"

#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Exporter.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

namespace Lettrix {

CPtr<CColorAtt> CFactory::NewFillAtt(COLORREF colour) { return MakePtr<CColorRGBAtt>(colour); }

CPtr<CColorAtt> CFactory::NewColorAtt(COLORREF colour) { return NewFillAtt(colour); }

// The fill is held by a temporary that ends with this statement, so the set needs a reference of
// its own.
void CFactory::AddDefaultGlyphAtts(CGlyphAttsFlat& flat) { flat.Set(GlyphAttFill, NewFillAtt(0).get()); }

CPtr<CImporter> CFactory::NewImporter(CRoot* root)
{
    auto importer = MakePtr<CImporter>(root);
    importer->AddFormat(MakePtr<CImportFormatRtf>());
    importer->AddFormat(MakePtr<CImportFormatPlain>());
    return importer;
}

CPtr<CExporter> CFactory::NewExporter(CRoot* root)
{
    auto exporter = MakePtr<CExporter>(root);
    // Rich text is added before plain text, since data sources list formats in the order added.
    exporter->AddFormat(MakePtr<CExportFormatRtf>());
    exporter->AddFormat(MakePtr<CExportFormatPlain>());
    return exporter;
}

CPtr<CStory> CFactory::NewStory(CRoot* root) { return MakePtr<CStory>(root); }

CPtr<CSelection> CFactory::NewSelection(CStory* story) { return MakePtr<CSelection>(story); }

CPtr<CGlyphAttsDelta> CFactory::NewGlyphAttsDelta() { return CGlyphAttsDelta::Make(); }

CPtr<CParaAttsDelta> CFactory::NewParaAttsDelta() { return CParaAttsDelta::Make(); }

} // namespace Lettrix
