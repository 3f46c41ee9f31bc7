#pragma once
// CArtTextDo: free-standing text. A filled object whose geometry, bounds, hit outline and drawing come from its
// laid-out text: one column whose frame follows the text. The text, its layout and the text transform live in
// the filled object's text attachment; the object adds no data of its own and persists as a filled object.
#include "objects/FilledDo.h"

#include <QString>

#include <functional>

class CTextAtt;
namespace Lettrix {
class CCmd;
class CGlyphAttsDelta;
class CGlyphString;
class CParaAttsDelta;
}

class CArtTextDo : public CFilledDo {
    OC_DECLARE_DYNCREATE()
public:
    // Command the on-canvas list offers to edit the text.
    static constexpr int kCmdEditText = 2802;
    // The story size from which the hit outline is the column rectangle rather than the glyphs.
    static constexpr int kGlyphOutlineLimit = 10;

    // A new empty story in an artistic layout.
    CArtTextDo();
    // Takes over text, made artistic first.
    explicit CArtTextDo(CPtr<CTextAtt> text);
    ~CArtTextDo() override;

    // Prepares a text attachment for artistic text: no wrap shapes, the paragraphs' alignment kept, columns
    // growing to the text, scaling with the object, one column of many lines, no wrapping to a frame.
    static void MakeArtistic(CTextAtt& text);
    // The run-time class of the interface's active tool, asked by the context command list (installed by the
    // interface; empty without it).
    static void SetActiveToolClassHook(std::function<QString()> hook);

    // ---- Operations of its own, slot order ----
    virtual bool IsTextEmpty() const;
    virtual void SetGlyphText(const Lettrix::CGlyphString& text);
    virtual void SetText(const QString& text);
    virtual QString GetText() const;
    // Moves the object so that the first baseline's left end (column space) lands on point.
    virtual void MoveArtisticOriginTo(const CPoint& point);
    virtual void SetAlignment(int align);
    // Runs an engine command over the whole story under its root's lock; false when it changed nothing.
    virtual bool ApplyTextCommand(const CPtr<Lettrix::CCmd>& command);
    virtual void ApplyParaDelta(const Lettrix::CParaAttsDelta& delta);
    virtual void ApplyGlyphDelta(const Lettrix::CGlyphAttsDelta& delta);

    // ---- CBaseDo overrides ----
    QString GetPopupMenuName() const override;
    void Transform(const O2DLtGeneral& t) override;
    unsigned GetPromptStringId() const override;
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    bool IsEmpty() override;
    bool IsTextObject() const override;
    bool IsArtisticText() const override;
    bool IsClosed() override;
    const O2DLtGeneral& GetLocalTransform() const override;
    CRect GetFrameRect() override;
    CPoint GetBottomLeft() override;
    bool SupportsTextKind(int kind) override;
    bool Supports3dEffects() override;
    QString GetSelectToolClass() const override;
    void GetContextCommands(std::vector<int>& commands) const override;
    QString GetTypeName() const override;
    void FitToRect(const CRect& rect) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    void RenderTextPlain(RenderTargetContext* context) override;
    void DrawTextPlain(CRenderContextStack* stack) override;
    void RecalcBounds() override;
    // Its rectangles are worked out together.
    bool RecalcGeometricBounds() override { return false; }
    bool HasOutlineSnapPoints() const override;
    bool IsShapeClosed() const override;

private:
    // The attachment; every artistic text has one.
    CTextAtt& Text() const;
    // The column's rectangle in column space: the laid-out text, or the flow box while there is none.
    CRect ColumnRect() const;
    void AddColumnRect(O2DPolyPolyCurve& target) const;
};
