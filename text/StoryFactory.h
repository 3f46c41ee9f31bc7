#pragma once
// CStoryFactory: the factory every text root of the program is made with. It ties the engine to the program:
// text colours become text fills (CTextFillAtt), and the clipboard formats include the program's native text.
#include "platform/textengine/Factory.h"

class CStoryFactory : public Lettrix::CFactory {
public:
    // The engine's importer with the native format, then the old program's (named only, never read).
    CPtr<Lettrix::CImporter> NewImporter(Lettrix::CRoot* root) override;
    // The engine's exporter with the native format first.
    CPtr<Lettrix::CExporter> NewExporter(Lettrix::CRoot* root) override;
    // A text fill, solid in the colour at full opacity.
    CPtr<Lettrix::CColorAtt> NewFillAtt(COLORREF colour) override;
    // The default text fill, frozen, as glyph attribute 1.
    void AddDefaultGlyphAtts(Lettrix::CGlyphAttsFlat& flat) override;
};
