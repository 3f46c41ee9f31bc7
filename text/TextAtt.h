#pragma once
// CTextAtt: the text a draw object carries: its story, the story's first layout and that layout's first column
// (whose flow box is the text frame), the text transform (layout space to the object's space), the frame settings
// and a link back to the owning object. Towards the engine it is the frame of its columns.
//
// Locking: every read of the layout and every edit happens under the story root's lock (recursive, so that the
// operations below may call one another while holding it); a story in no root is guarded by a lock of the
// attachment's own, so that drawing on another thread and editing never overlap there either.
#include "platform/common/OCObject.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/textengine/Frame.h"
#include "text/TextAttAtts.h"
#include "text/TextAttOwner.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace OrvexGDI {
class CFill;
}
class CRect;
class CTextFillAtt;
class O2DPolyPolyCurve;

namespace Lettrix {
class CCmd;
class CColumn;
class CGlyphAttsDelta;
class CGlyphString;
class CLayout;
class CParaAttsDelta;
class CRoot;
class CSelection;
class CLayPos;
class CLogPos;
class CStory;
class CVInvalidater;
class CFieldExpander;
class CVisitorLogical;
struct CLayPoint;
struct CLayRect;
}

class CTextAtt : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount, public Lettrix::CFrame {
    OC_DECLARE_DYNCREATE()
public:
    // Create: artistic text starts unwrapped, scaling with its object and sizing its column to the text; frame
    // text wraps. The story given is shared; without one the attachment makes its own, in no root.
    explicit CTextAtt(bool artistic = false, Lettrix::CStory* story = nullptr);
    ~CTextAtt() override;
    CTextAtt(const CTextAtt&) = delete;
    CTextAtt& operator=(const CTextAtt&) = delete;
    // A deep copy (story, layout settings and columns, transform, settings) with no owner; its story joins the
    // root this one's is in, or none.
    CPtr<CTextAtt> Clone() const;
    // Takes other's settings, transform and text into this attachment's own story (joining other's root when
    // this story is in none); the root's current selection is dropped when it was in this story.
    void Assign(const CTextAtt& other);

    // Engine objects
    Lettrix::CStory& GetStory() const { return *m_story; }
    Lettrix::CLayout& GetLayout() const { return *m_layout; }
    Lettrix::CColumn& GetColumn() const;
    Lettrix::CColumn* GetColumn(int index) const;
    int GetColumnCount() const;
    Lettrix::CRoot* GetRoot() const;
    // The root's current selection when it lies in this story, else null.
    Lettrix::CSelection* GetSelection() const;
    bool IsSelectionCurrent() const { return GetSelection() != nullptr; }

    // Owner: the draw object that holds the attachment (not counted). Clearing it drops a current selection in
    // this story. NotifyOwner tells the owner its text changed, unless notifications are suppressed.
    void SetOwner(ITextAttOwner* owner);
    ITextAttOwner* GetOwner() const { return m_owner; }
    void NotifyOwner();
    // Moves the story to root (or out of every root); nothing when it is there already.
    void SetRoot(Lettrix::CRoot* root);

    // The lock every layout read and every edit takes.
    std::unique_lock<std::recursive_mutex> Lock() const;
    // Composes the layout when it is stale.
    void Compose();
    // Composes, then reports the area that changed to the root's listeners (the root's Draw event) and clears it.
    void DrawInvalidArea();
    // The layout's collector of areas to draw again (owned by the layout; null gives the plain one).
    void SetVInvalidater(std::unique_ptr<Lettrix::CVInvalidater> invalidater);
    // What the layout composes in place of the story's glyphs (owned by the layout; null gives the plain one).
    void SetFieldExpander(std::unique_ptr<Lettrix::CFieldExpander> expander);
    // Checks the story's unchecked words (when its root checks spelling) and composes when stale.
    void SpellCheckAndRedraw();
    // Drops the composition (keepShaped: the shaped paragraphs may be kept).
    void Uncompose(bool keepShaped = true);
    bool IsComposedClient() const;
    bool IsOverflowed();

    // Text
    // Glyph index as a logical position of the story (clamped to the story), and as the layout shows it.
    Lettrix::CLogPos GetLogPos(int index) const;
    Lettrix::CLayPos GetLayPos(int index) const;
    int GetGlyphCount() const;
    bool IsEmpty() const;
    // True when no glyph is part of a word (only blanks, breaks and punctuation).
    bool HasNoWords() const;
    QString GetText() const;
    void SetText(const QString& text);
    void SetText(const Lettrix::CGlyphString& text);
    // Runs the engine command over the whole story; false when it changed nothing.
    bool ApplyToAll(const CPtr<Lettrix::CCmd>& command);
    bool ApplyGlyphDeltaToAll(const Lettrix::CGlyphAttsDelta& delta);
    bool ApplyParaDeltaToAll(const Lettrix::CParaAttsDelta& delta);
    // Paragraph integer 0 (the alignment) of every paragraph.
    bool ApplyParaIntToAll(int value);
    // Baseline shifts of pasted or imported text become relative offsets.
    void ConvertAdvances();
    // Runs a logical visitor over the text (the selection's part of it when asked and there is one here).
    void ApplyVisitor(Lettrix::CVisitorLogical& visitor, bool selectionOnly);

    // Text fills (glyph attribute 1). Each change reaches every run, or with selectionOnly only the current
    // selection's runs and its typing attributes; selectionOnly without a selection in this story changes nothing.
    void ShadeShade(int amount, bool selectionOnly);
    void SetShade(int shade, bool selectionOnly);
    void SetFill(const OrvexGDI::CFill& fill, bool selectionOnly);
    void SetFillBlendMode(int mode, bool selectionOnly);
    void SetAlpha(int alpha, bool selectionOnly);
    // The fill of the text at the current selection (fromSelection and a selection here) or at the text's start:
    // the attribute's own fill, valid while the text keeps that attribute; null without a text fill.
    const OrvexGDI::CFill* GetTextFill(bool fromSelection) const;
    // Some run's fill blends in mode 16 (it needs what lies behind it); some uses a mode other than 0 and 16.
    bool NeedsBlendBackground() const;
    bool HasBlendMode() const;

    // Transform
    const O2DLtGeneral& GetTextTransform() const { return m_transform; }
    void SetTextTransform(const O2DLtGeneral& t) { m_transform = t; }
    // The owner's transform step: the text transform followed by t; the text fills follow; with a scale in t the
    // scale moves into the layout, so that the glyphs are scaled (or re-flowed) and the transform keeps only
    // rotation, shear and translation.
    void Transform(const O2DLtGeneral& t);
    void MoveScaleIntoLayout();

    // Geometry: layout space unless said.
    Lettrix::CLayRect GetColumnRect() const;
    Lettrix::CLayPoint GetArtisticOrigin();
    // The left end of the last baseline (the flow box bottom for empty text), object space.
    O2DDblPoint GetLastBaseline();
    // The composed glyphs' box, object space.
    CRect GetBBox();
    // The outlines of glyphs [first, first + count), through transform, appended.
    void GetGlyphOutlines(O2DPolyPolyCurve& out, int first, int count, const O2DLtGeneral& transform);
    // Every glyph's outline in object space; the frame rectangle for a story in no root.
    void GetTextOutline(O2DPolyPolyCurve& out);
    // One glyph's outline (or its box in its line), layout space.
    void GetGlyphOutline(O2DPolyPolyCurve& out, int index, bool boxOnly);
    // Glyph outlines when asked for or below 10 glyphs (cheap then), else the frame rectangle; object space.
    void GetOutline(O2DPolyPolyCurve& out, bool exact);
    static constexpr int kExactOutlineGlyphs = 10;
    // Wrapping text: its widest paragraph set on one line (indents in) plus 1; other text: the used width.
    double GetTextWidth();
    double GetMeasure();
    // Whether the point (object space) lies in the text frame, through the owner; false without one.
    bool HitTest(const CPoint& point, int tolerance);

    // Frame settings
    CTextAttAtts& GetFrameAtts() { return m_frame; }
    const CTextAttAtts& GetFrameAtts() const { return m_frame; }
    bool IsWrapping() const { return m_frame.IsWrapping(); }
    int GetFrameAlign() const override { return m_frame.align; }
    // Each does nothing for an unchanged value.
    void SetAlign(int align);
    void SetWrapMargins(double left, double top, double right, double bottom);
    void SetMeasure(int measure);
    void UpdateMeasure();
    void SetWrapping(int wrapping);
    // Copies the fields of atts that mask names (CTextAttAtts::ChangeMask).
    void ApplyAtts(const CTextAttAtts& atts, std::uint32_t mask);
    // Adds or removes columns at the end (new ones have no frame).
    void SetColumnCount(int count);

    // Frame changes
    // Scales the text and wrap margins as the frame goes from oldRect to newRect (only when it scales with its
    // object; empty rectangles and factors of exactly 1 change nothing).
    void ScaleText(const Lettrix::CLayRect& newRect, const Lettrix::CLayRect& oldRect);
    // Makes rect the frame (normalised; swapped corners mirror the text through the transform), then extra.
    void FitToRect(const CRect& rect, const O2DLtGeneral& extra = {});
    // Fits to the outline's box and lets the text flow inside the outline's polygons.
    void FlowIntoOutline(const O2DPolyPolyCurve& outline, const O2DLtGeneral& extra = {});
    void ConvertToArtistic();

    // "Story" and "Layout" (each by class name; the layout carries its columns), "Transform" and "Atts"; the
    // names of the first form ("TextTransform", "TextAttAtts", class-less story and layout) are still read. A
    // damaged story or layout, or an object of another class, leaves the current one. Reading joins no root:
    // the document registers the stories of its objects afterwards.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void EditTextFills(const std::function<void(CTextFillAtt&)>& change, bool selectionOnly);
    void AdoptLayout(CPtr<Lettrix::CLayout> layout);
    void ClaimColumns();
    void Detach();
    void ReadStory(IClassProperty* node);
    void readColumn(IClassProperty* node);
    void readOwner(IClassProperty* node);
    void ReadLayout(IClassProperty* node);

    ITextAttOwner* m_owner = nullptr;
    CPtr<Lettrix::CStory> m_story;
    CPtr<Lettrix::CLayout> m_layout;
    O2DLtGeneral m_transform;
    CTextAttAtts m_frame;
    std::atomic<int> m_suppress {0};
    mutable std::recursive_mutex m_ownLock;
};

// The attachment whose column this is, or null (no column, or a frame of another kind).
CPtr<CTextAtt> GetTextAttOfColumn(const Lettrix::CColumn* column);
// The attachment of the first column of the first layout of the position's story, or null.
CPtr<CTextAtt> GetTextAttOfLogPos(const Lettrix::CLogPos& pos);
