/*
 * Extends the engine's base factory so that a text root gets the program's own clipboard formats
 * and fill attribute. Importer and exporter are built the same way: a new object takes the
 * program's formats, then those of the base factory's object, and is set up once the list is
 * complete. Fill attributes are made as CTextFillAtt, both for a given colour and for the default
 * glyph attributes.
 */
#include "text/StoryFactory.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/FillSolid.h"
#include "platform/textengine/Exporter.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Importer.h"
#include "text/TextFillAtt.h"

namespace {

constexpr unsigned kNativeTextDescription = 95;
constexpr unsigned kNativeTextExtensions = 99;
constexpr unsigned kLegacyTextClipboardName = 122;
constexpr unsigned kNativeTextClipboardName = 1509;
constexpr unsigned kLegacyTextDescription = 1512;

} // namespace

CPtr<Lettrix::CImporter> CStoryFactory::NewImporter(Lettrix::CRoot* root)
{
    // This importer only supplies its format list; the one returned is built anew, since the order
    // matters and the native formats have to stand in front.
    CPtr<Lettrix::CImporter> importer = CFactory::NewImporter(root);
    // The richest format first: the importer takes the first one a clipboard offers.
    auto formats = importer->GetFormats();
    auto ordered = MakePtr<Lettrix::CImporter>(root);
    ordered->AddFormat(MakePtr<Lettrix::CImportFormatNative>(LoadResString(kNativeTextDescription),
                                                              LoadResString(kNativeTextClipboardName),
                                                              LoadResString(kNativeTextExtensions)));
    // With an empty extension string this format is known by its clipboard name alone.
    ordered->AddFormat(MakePtr<Lettrix::CImportFormatNative>(LoadResString(kLegacyTextDescription),
                                                              LoadResString(kLegacyTextClipboardName), QString()));
    for (auto& format : formats)
        ordered->AddFormat(format);
    ordered->Setup(0);
    return ordered;
}

CPtr<Lettrix::CExporter> CStoryFactory::NewExporter(Lettrix::CRoot* root)
{
    CPtr<Lettrix::CExporter> base = CFactory::NewExporter(root);
    auto exporter = MakePtr<Lettrix::CExporter>(root);
    exporter->AddFormat(MakePtr<Lettrix::CExportFormatNative>(LoadResString(kNativeTextDescription),
                                                               LoadResString(kNativeTextClipboardName),
                                                               LoadResString(kNativeTextExtensions)));
    for (const auto& format : base->GetFormats())
        exporter->AddFormat(format);
    // Setup runs after the last AddFormat, so that it sees the whole list.
    exporter->Setup(0);
    return exporter;
}

CPtr<Lettrix::CColorAtt> CStoryFactory::NewFillAtt(COLORREF colour)
{
    return MakePtr<CTextFillAtt>(OrvexGDI::CFillSolid(colour, QString(), 255));
}

void CStoryFactory::AddDefaultGlyphAtts(Lettrix::CGlyphAttsFlat& flat)
{
    auto fill = MakePtr<CTextFillAtt>();
    // Frozen before it goes into the set, because default attributes are shared and an edit in
    // place would change other text too.
    fill->MakeImmutable();
    flat.Set(Lettrix::GlyphAttFill, fill.get());
}
