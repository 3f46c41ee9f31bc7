#pragma once
// CObjectDefaults: the look a new draw object receives, kept for each kind of object (artistic text, frame text,
// connectors, dimension lines, everything else, and the set that follows the selection). Each ordinary document
// owns its tables; the tools give every object they create the line, line colour, fill and transparency of its
// kind through ApplyTo, fitted to its bounds, so that a new object is never invisible, and its text the font,
// size, style and paragraph settings of its kind. The user's defaults live in the settings folder (file "Object
// Defaults", or "Animation Object Defaults") and inside each project as the child "ObjectDefaults" of the
// document's properties.
//
// The brush stroke the paintbrush paints with, the edge stroke the line pane's edge effect starts from and the
// pressure profile new brush lines follow are defaults of their own, and so are the two dimension styles (index 1
// is the one new dimension lines take) and the dimension lines' display-units flag.
#include "attributes/ObjectLook.h"
#include "attributes/PropertySubtree.h"
#include "platform/common/Configurable.h"
#include "platform/common/OCObject.h"

#include <array>
#include <memory>

class CBaseDo;
class CDoFX;
class CDsBase;
class CFilledDo;
class CRect;
class CTextAtt;
class CTextAtts;
class CVantilDoc;

namespace Lettrix {
class CGlyphAttsDelta;
class CRoot;
}

namespace OrvexGDI {
class CFill;
class CLineStyle;
class CLineStyleStroke;
class CPressureProfile;
}

class CObjectDefaults : public OCObject, public CConfigurableFromFile {
    OC_DECLARE_DYNCREATE()
public:
    // The kinds, by index.
    enum Kind : int {
        kCurrent = 0,          // follows the selection; never a new object's kind
        kArtisticText = 1,
        kOtherObjects = 2,
        kDimensionLines = 3,
        kConnectors = 4,
        kFrameText = 5,
    };
    static constexpr int kKindCount = 6;
    // SetLook's kind for every kind at once.
    static constexpr int kAllKinds = -1;
    static constexpr double kDefaultChainLineWidth = 15000.0;

    // SynchroniseFromSelection's flags.
    enum SyncFlags : int {
        kSyncSaveNow = 0x1,        // save the settings afterwards
        kSyncEverything = 0x2,     // take every attribute whatever the switches say
    };

    // The built-in defaults of an ordinary table, attached to no document.
    CObjectDefaults();
    // The built-in defaults of a document's table; animation tables draw without lines and have their own file.
    CObjectDefaults(CVantilDoc* document, bool animation);
    ~CObjectDefaults() override;
    CObjectDefaults(const CObjectDefaults&) = delete;
    CObjectDefaults& operator=(const CObjectDefaults&) = delete;
    // Built-in defaults for objects made where there is no document.
    static const CObjectDefaults& BuiltIn();
    // The defaults of document's objects: its own table, else the built-in one.
    static const CObjectDefaults& Of(const CVantilDoc* document);

    CVantilDoc* GetDocument() const { return m_document; }
    bool IsAnimation() const { return m_animation; }

    // ---- Inspect ----
    // The kind whose defaults an object takes (a null object counts as "everything else").
    static int GetKind(const CBaseDo* object);
    // The stored objects, not copies; null for a kind outside the table.
    const OrvexGDI::CLineStyle* GetLineStyle(int kind) const;
    const OrvexGDI::CFill* GetPenFill(int kind) const;
    const OrvexGDI::CFill* GetBrushFill(int kind) const;
    const OrvexGDI::CFill* GetTransparency(int kind) const;
    // Given to objects drawn with a brush stroke.
    const OrvexGDI::CFill* GetBrushTransparency() const { return m_brushTransparency.get(); }
    // The text new objects of the kind take; its attributes are null in a table without a document.
    const CTextAtts* GetTextAtts(int kind) const;
    // The kind's look: line style, pen and brush fills, transparency (fills on the default control rectangle),
    // layer effects (no set while none is on) and 3D switch and parameters. Empty for a kind outside the table.
    const CObjectLook& GetLook(int kind) const;
    bool GetThreeD(int kind) const;
    double GetChainLineWidth() const { return m_chainLineWidth; }
    static double GetDefaultLineWidth() { return 1000.0; }
    // The brush stroke the paintbrush paints new lines with (never null).
    const OrvexGDI::CLineStyleStroke* GetLineStyleStroke() const { return m_lineStyleStroke.get(); }
    static double GetDefaultStrokeWidth() { return 32000.0; }
    // The edge stroke a line becomes as an edge effect (never null; built in: outside the shape, 48000 wide).
    const OrvexGDI::CLineStyleStroke* GetLineStyleEdge() const { return m_lineStyleEdge.get(); }
    static double GetDefaultEdgeWidth() { return 48000.0; }
    // The pressure profile last chosen for new brush lines (never null; built in: no curve, the width never
    // below a tenth).
    const OrvexGDI::CPressureProfile* GetPressureProfile() const { return m_pressure.get(); }
    // Dimension style 0 or 1 (never null; null for another index) and whether new dimension lines show units.
    const CDsBase* GetDimensionStyle(int index) const;
    bool GetDimensionDisplayUnits() const { return m_dimensionDisplayUnits; }

    // ---- Change the defaults themselves ----
    // The one way the looks change: the parts of look in mask become the kind's (kAllKinds: every kind's).
    // Fills as they sit on bounds are kept on the default control rectangle (an empty bounds keeps them as they
    // are), a transparency only as a transparency and a fill only as a fill; the line merges under the look's
    // line mask; the settings of the fills (alpha, blend mode, shade) change the kinds' fills; effects with none
    // on leave no set.
    void SetLook(int kind, const CObjectLook& look, LookMask mask, const CRect& bounds);
    // Merges style into the kind's line style under mask (never its offset, which goes back to 0); SetLook with
    // the line alone.
    void SetLineStyle(int kind, const OrvexGDI::CLineStyle& style, int mask);
    void SetAllLineStyles(const OrvexGDI::CLineStyle& style, int mask);
    // Merges style into the brush stroke under mask; it stays a brush stroke whatever the style's kind.
    void SetLineStyleStroke(const OrvexGDI::CLineStyle& style, int mask);
    // The same for the edge stroke.
    void SetLineStyleEdge(const OrvexGDI::CLineStyle& style, int mask);
    // The brush stroke's flow, 0..1.
    void SetStrokeFlow(double flow);
    // The pressure default becomes a copy of profile, which the brush stroke and the line of other objects take.
    void SetPressureProfile(const OrvexGDI::CPressureProfile& profile);
    // Gives the stroke default (stroke) the first brush of library's "Natural Media" folder and the edge
    // default (edge) the first of its "Edges" folder, each only while it has no brush of its own (a stored
    // choice wins). Without library the process's brush library is used when loaded; a library without folders
    // changes nothing.
    void AssignDefaultBrushes(bool stroke, bool edge, const class StrokeBrushManager_App* library = nullptr);
    // The kind's fill becomes a copy of fill as it sits on bounds, kept on the default control rectangle.
    void SetPenFill(int kind, const OrvexGDI::CFill& fill, const CRect& bounds);
    void SetBrushFill(int kind, const OrvexGDI::CFill& fill, const CRect& bounds);
    void SetTransparency(int kind, const OrvexGDI::CFill& transparency, const CRect& bounds);
    void SetAllPenFills(const OrvexGDI::CFill& fill);
    void SetAllBrushFills(const OrvexGDI::CFill& fill);
    void SetAllTransparencies(const OrvexGDI::CFill& transparency);
    // Every kind's pen or brush fill takes the alpha (clamped to 0-255) or blend mode (Normal when unknown).
    // New text takes its colour from its kind's fills, so these reach text too.
    void SetAllPenFillsAlpha(int alpha);
    void SetAllPenFillsBlendMode(int mode);
    void SetAllBrushFillsAlpha(int alpha);
    void SetAllBrushFillsBlendMode(int mode);
    // Merges style into dimension style index (0 or 1) under mask (CDsBase::Mask; kReplace takes it whole).
    void SetDimensionStyle(int index, const CDsBase& style, int mask);
    void SetDimensionDisplayUnits(bool on) { m_dimensionDisplayUnits = on; }
    // Changes the glyph attributes new text of the kind takes (a font, size or style chosen with no text
    // targeted).
    void ApplyGlyphDeltaToDefault(const Lettrix::CGlyphAttsDelta& delta, int kind);
    // The kind's text takes the look of text: its first glyph and paragraph and its frame settings. The colour
    // and outline stay with the kind's fills and line.
    void CopyTextAtts(int kind, const CTextAtt& text);

    // ---- Apply ----
    // Gives object the line colour, transparency, fill, line, text, layer effects and 3D switch of its kind, the
    // fills fitted to its bounds.
    // closed is false for objects that cannot show an interior; brush picks the brush transparency. A picture
    // gets no fill and no line; an object left with neither a fill nor a line (or that cannot show its fill)
    // gets a thin solid line.
    void ApplyTo(CBaseDo* object, bool closed, bool brush = false) const;
    // Gives every selected filled object the defaults of its kind (the caller brackets the edit).
    void ApplyToSelection() const;
    // Gives the object's text (when it has some) the frame settings, paragraph and glyph attributes of kind,
    // outside the undo stack.
    void ApplyTextDefaults(CBaseDo* object, int kind) const;
    // Gives a filled object without text an empty text with the defaults of its kind.
    void ApplyDefaultText(CFilledDo& object) const;

    // ---- Follow the selection ----
    // Exactly one object is selected and it may give its attributes to the defaults.
    bool CanUpdateFromSelection() const;
    // The attributes of the one selected object become the defaults of its kind, each as the synchronise
    // switches allow (all with kSyncEverything); a brush-stroke line becomes the brush or edge stroke instead of
    // the kind's line. Nothing happens unless exactly one object is selected.
    void SynchroniseFromSelection(int flags);
    // The current set (kind 0) from the first selected filled object, else from kind 2.
    void UpdateCurrentLine();
    void UpdateCurrentFill();
    // The current text from the first selected object with text, else from artistic text.
    void UpdateCurrentTextAtts();
    // A document notification: the current set follows the selection.
    void OnDocumentHint(int code);
    // The notices OnDocumentHint acts on; the document asks before it walks the selection.
    static bool FollowsHint(int code);

    // ---- Persist ----
    QString GetValueName() const override;           // "SettingsDir"
    QString GetObjectRuntimeClass() const override;
    void ResetToDefaults() override;
    void ClearBeforeLoad() override;
    // "Defaults" (one record per kind), "LineStyleStroke", "LineStyleEdge" and "Pressure" (each omitted while
    // built in), "DimensionStyles" (the two styles; a missing one keeps its current value), the kept items,
    // "ChainLineWidth" (omitted at 15000). A stored value that is missing, of another class or out of range
    // leaves the slot as it was.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    // Same attributes in every kind of object (the current set aside) and the same kept items.
    bool IsEqual(const CObjectDefaults& other) const;

private:
    void buildBuiltIns();
    void buildTextDefaults(int kind);
    // The look ApplyTo gives object: the kind's, fitted to bounds, with the line a new object needs.
    CObjectLook lookFor(CBaseDo& object, int kind, bool closed, bool brush, const CRect& bounds) const;
    void setKindLook(int kind, const CObjectLook& look, LookMask parts, const CRect& bounds);
    // Synchronising a line: a brush stroke goes to the brush or edge stroke, any other line to the kind; an
    // edge stroke beside it to the edge stroke.
    void takeLine(int kind, const OrvexGDI::CLineStyle& line, const OrvexGDI::CLineStyle* edge, CObjectLook& look);
    Lettrix::CRoot* textRoot() const;
    void readRecords(IClassProperty* list);
    void readDimensionStyles(IClassProperty* node);
    void refreshCurrent();

    CVantilDoc* m_document = nullptr;   // not owned
    bool m_animation = false;
    // Each kind's look, every part of kStoredParts always present.
    std::array<CObjectLook, kKindCount> m_looks;
    std::array<std::unique_ptr<CTextAtts>, kKindCount> m_textAtts;
    // Whatever else each kind's record held, as stored.
    std::array<CPropertySubtree, kKindCount> m_keptRecordParts;
    // Items of the data this table has no owner for, as stored.
    CPropertySubtree m_keptItems;
    std::array<std::unique_ptr<CDsBase>, 2> m_dimensionStyles;
    bool m_dimensionDisplayUnits = true;
    std::unique_ptr<OrvexGDI::CLineStyleStroke> m_lineStyleStroke;
    std::unique_ptr<OrvexGDI::CLineStyleStroke> m_lineStyleEdge;
    std::unique_ptr<OrvexGDI::CPressureProfile> m_pressure;
    std::unique_ptr<OrvexGDI::CFill> m_brushTransparency;
    double m_chainLineWidth = kDefaultChainLineWidth;
};
