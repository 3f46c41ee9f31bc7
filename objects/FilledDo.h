#pragma once
// CFilledDo: the draw object that carries paint: a line style, an optional edge line, a brush fill, a pen fill
// and a transparency. Kinds supply the shape (GetCurves) and whether it is closed (IsShapeClosed); this class
// computes bounds, draws on both render paths and hit-tests from them.
#include "objects/BaseDo.h"
#include "objects/Do3dEffects.h"
#include "platform/common/OCCriticalSection.h"

#include <atomic>
#include <functional>
#include <memory>

class O2DOutline;

namespace OrvexGDI {
class CGDIBrush;
class CGDIPen;
class IRenderTarget;
}

class CFilledDo : public CBaseDo {
public:
    // Fill::BlendMode value of the Erase blend.
    static constexpr int kEraseBlend = 16;
    // Line width (units) of the thickened line of preview renderings.
    static constexpr int kPreviewLineWidth = 7000;
    // Render-context flag the object-preview worker sets.
    static constexpr unsigned kPreviewRenderFlag = 0x40000;

    CFilledDo();
    ~CFilledDo() override;

    // ---- Operations of its own, slot order ----
    virtual const CFill* GetTransparency() const;
    virtual bool GetWinding() const;
    virtual bool IsShapeClosed() const = 0;
    virtual bool HasCurrentTextSelection() const;
    virtual bool OffersLineCommands() const;
    // Takes over the look of source: wrap setting, line, fills, transparency and perspective.
    virtual void CopyAttributesFrom(CFilledDo* source, bool fromPicture);
    virtual void SetWinding(bool winding);
    virtual CLineStyle* GetLineStyleForEdit();
    virtual const CLineStyle* GetLineStyleForRead() const;
    virtual bool HitTestTextFrame(const CPoint& point, int tolerance);
    // Releases the render caches and tells the parent; transparencyLeads says which side a linked pair follows.
    virtual void AttributesChanged(bool transparencyLeads);
    virtual void RenderShape(RenderTargetContext* context);
    virtual void DrawShape(CRenderContextStack* stack);
    // Added to rectangle 0 by kinds that draw beyond their curves; empty here.
    virtual CRect GetExtraBounds();
    // The box of the flat outline when it can be had without flattening (straight lines only); false otherwise.
    virtual bool GetStraightBounds(CRect&) { return false; }
    virtual void TransformAttributes(const O2DLtGeneral& t);

    // ---- CBaseDo overrides ----
    QString GetRuntimeClassName() const override;
    void GetWrapOutline(O2DPolyCurve& curve) override;
    void Transform(const O2DLtGeneral& t) override;
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    void ConvertToCurves(DrawObjectList& out) override;
    bool IsClosed() override;
    bool HasLine() override;
    // Kind 0 (new text) needs a shape without text; the other kinds act on the text the shape holds.
    bool SupportsTextKind(int kind) override;
    // 3-D effects need every curve closed.
    bool Supports3dEffects() override;
    bool HasSpecialBlend() override;
    bool HasBlendModes() override;
    CLineStyle* GetLineStyle() override;
    const CLineStyle* GetLineStyle() const override;
    void CopyFrom(CBaseDo* other) override;
    // The transform, then the recorded transparency, brush and pen fills.
    void ApplyPosition(const CObjectPosition& position) override;
    // The line, fills, transparency and their settings of the object (the brush parts of its text with ToText
    // or when it is text), and the base's effects. A filled object holds no text style: that part is left out.
    CObjectLook GetLook(LookMask mask, LookFlags flags = {}, const CObjectLook* reuse = nullptr) override;
    // In this order: pen fill, transparency, brush fill, line, the fills' settings, effects. A fill that is the
    // object's own already changes nothing; a brush part with ToText, or on a text object, goes to the text.
    void ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags = {}) override;
    void AdjustShade(int percent) override;
    const CFill* GetBrushFill(bool fromText, bool selectionOnly) override;
    const CFill* GetPenFill() override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    void TransformEffects(const O2DLtGeneral& t) override;
    // The Instant 3D effect every filled object owns (off until switched on).
    CDo3dBaseEffects* Get3dEffects() override;
    const CDo3dBaseEffects* Get3dEffects() const override;
    // Hands the current fill to the solid first.
    bool Draw3dEffects(CRenderContextStack* stack) override;
    // Hands the solid the fill and transparency as they are now (a group's solid is drawn from them).
    void Prepare3dEffects(int resolution) override;
    void InvalidateCachedGeometry() override;
    void RecalcBounds() override;
    bool RecalcGeometricBounds() override;
    // The effects' visit, then the brush fill, pen fill and transparency show the visitor their colours.
    void AcceptAttributeVisitor(CAttributeVisitor& visitor) override;
    const CTextAtt* GetTextAttsConst() const override;
    // The text drawn as plain glyphs through its text transform; nothing without text.
    void RenderTextPlain(RenderTargetContext* context) override;
    void DrawTextPlain(CRenderContextStack* stack) override;

    // ---- Text ----
    // Attaches text (null removes it). With root, the text is moved into the object's space (its transform
    // followed by the object's accumulated transform).
    void SetTextAtts(CPtr<CTextAtt> text, CTextRoot* root = nullptr);
    // The text's story joins root (leaves every root for null), so that an object put into a document by any
    // path has its text checked, found and locked with the document's other stories.
    void RemapResources(CTextRoot* root) override;

    // ---- Edge line ----
    const CLineStyle* GetEdge() const { return m_edge.get(); }
    // A copy of edge; null removes it.
    void SetEdge(const CLineStyle* edge);
    bool IsLinked() const { return m_linked != 0; }
    void SetLinked(bool linked) { m_linked = linked ? 1 : 0; }

    // ---- Persistence: the base's properties first, then the paint ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    OCCriticalSection& AttributeLock() const { return m_attributeLock; }
    // Transform's work for a kind that already holds the object's lock.
    void TransformFilledHeld(const O2DLtGeneral& t);
    // The bounds of the shape alone (rectangle 0) computed from outline, as RecalcBounds keeps them.
    CRect GeometricBoundsOf(const O2DOutline& outline);
    // Kinds that work out their own bounds (texts) hand their outline to a switched-on solid through this and
    // take the solid's box into render: render grown by it.
    CRect WithSolidBounds(const CRect& render);
    // Whether the drawing paths fill the shape although it is open.
    virtual bool FillsUnclosed() const { return false; }
    // Draws the shape onto the target with brush and pen; kinds with a faster path override it.
    virtual void RenderCurves(OrvexGDI::IRenderTarget& target, const OrvexGDI::CGDIBrush& brush,
                              const OrvexGDI::CGDIPen& pen);

private:
    // The outline, its bounds, the fill and the transparency, handed to the solid.
    void Feed3dEffects(const O2DOutline& outline, const CRect& bounds);
    // The parts of a look, each as its named setter describes it; the paint parts answer whether the object's
    // own fills changed (the text tells its own changes), which ApplyLook then tells once.
    void putLineStyle(const CLineStyle* style, int mask);
    bool putPenFill(const std::shared_ptr<const CFill>& fill);
    bool putBrushFill(const std::shared_ptr<const CFill>& fill, bool toText, bool selectionOnly);
    bool putTransparency(const std::shared_ptr<const CFill>& transparency);
    bool putFillSettings(const CObjectLook& look, LookMask parts, bool toText, bool selectionOnly);
    // Changes attributes under the attribute lock, so that drawing threads never see half a change.
    void Edit(const std::function<void()>& change);
    // The fill to change in place: the object's own, copied first while a look shares it. The caller holds the
    // attribute lock.
    CFill& editFill(std::shared_ptr<CFill>& fill);
    // A brush change that belongs to the text (toText, or a text object): applied to the text's fills (the
    // current selection's only when asked and it is here) and true; false when it belongs to the brush fill.
    bool SendBrushToText(bool toText, bool selectionOnly, const std::function<void(CTextAtt&, bool)>& apply);
    void ReadPaint(IClassProperty* node);
    // A picture, or the content of a picture frame: its inside shows though its brush fill is none.
    bool paintsInteriorWithoutFill();
    // "TextAtts": a text that cannot be made is reported and the current one stays.
    void ReadText(IClassProperty* node);
    void CorrectReadValues();
    // Forgets what a move changes of the look; every change of the fills or lines calls it (under the lock).
    void lookChanged();
    // Finds it again, under the attribute lock.
    void noteMoveFollowers();

    // Whether a move changes anything of the look: unknown after each change of it, found by the next move.
    // Read without the lock: a move that finds none neither takes the attribute lock nor reads the fills.
    // First, with the text, so that a move reads one cache line of this part of the object.
    enum : quint8 { kMoveFollowersUnknown, kSomeMoveFollowers, kNoMoveFollowers };
    std::atomic<quint8> m_moveFollowers{kMoveFollowersUnknown};
    // The text flowed in the shape (artistic and frame text keep theirs here too).
    CPtr<CTextAtt> m_text;
    std::unique_ptr<CLineStyle> m_lineStyle;
    // The fills are shared with the looks read from the object and given to it (undo records, defaults, other
    // objects given one look) until the object changes one: then it takes a copy of its own first (editFill,
    // on the interface thread under the attribute lock). Drawing threads only read them, and never copy.
    std::shared_ptr<CFill> m_brushFill;
    std::shared_ptr<CFill> m_penFill;
    std::shared_ptr<CFill> m_transparency;
    std::unique_ptr<CLineStyle> m_edge;
    mutable OCCriticalSection m_attributeLock;
    qint32 m_linked = 0;
    std::atomic<bool> m_winding{false};
    // The Instant 3D effect. Its parameter block is "ThreeDEffects" as read and written whole (the 3-D renderer
    // cannot use it yet, but a save writes it back unchanged); it is written only while the effect is on.
    CDo3dEffects m_threeD;
};
