#pragma once
// CFactory: makes the objects of a root. The program overrides the fill it makes for colours and the
// attributes every default glyph set carries; the rest keep the engine's own classes.
#include "platform/kernel/Ptr.h"
#include "platform/win/WinTypes.h"

namespace Lettrix {

class CColorAtt;
class CExporter;
class CImporter;
class CGlyphAttsDelta;
class CGlyphAttsFlat;
class CParaAttsDelta;
class CRoot;
class CSelection;
class CStory;

class CFactory {
public:
    virtual ~CFactory() = default;

    // The fill for a colour (called for every colour the engine makes); a plain colour by default.
    virtual CPtr<CColorAtt> NewFillAtt(COLORREF colour);
    CPtr<CColorAtt> NewColorAtt(COLORREF colour);
    // Adds the attribute objects of the default glyph set; the base adds a black text fill.
    virtual void AddDefaultGlyphAtts(CGlyphAttsFlat& flat);

    // The clipboard formats of root: the engine's plain and rich text; the program adds its native format.
    virtual CPtr<CImporter> NewImporter(CRoot* root);
    virtual CPtr<CExporter> NewExporter(CRoot* root);
    // A new story of root (null: a detached story) holding one empty paragraph.
    virtual CPtr<CStory> NewStory(CRoot* root);
    virtual CPtr<CSelection> NewSelection(CStory* story);
    virtual CPtr<CGlyphAttsDelta> NewGlyphAttsDelta();
    virtual CPtr<CParaAttsDelta> NewParaAttsDelta();
};

} // namespace Lettrix
