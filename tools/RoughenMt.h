#pragma once
// CRoughenMt: gives the selection a roughened outline. A press on the selection and a vertical drag set the
// roughness (up rougher, down smoother) with the roughened outlines as feedback; on release each selected object
// not yet roughened is put in a roughen container, and every container takes the roughness and the shape, as one
// "Roughen" undo step. Nothing in the document changes before the release: a drag that ends where it started
// records nothing. A double click takes the roughness of the selected containers back to none.
#include "tools/BaseMt.h"

#include <vector>

class CRoughenDo;

class CRoughenMt : public CBaseMt {
public:
    // The bar's list of roughen shapes: "Random", then the scissor profiles.
    static constexpr UINT kShapeControl = 50129;
    static constexpr int kHitRoughen = 3;
    static constexpr int kHitRoughenDrag = 19;
    static constexpr int kHitRefused = 20;
    // Pointers: away from the selection, where a drag roughens, where the selection refuses roughening.
    static constexpr HCURSOR kIdleCursor = 144;
    static constexpr HCURSOR kRoughenCursor = 505;
    static constexpr HCURSOR kRefusedCursor = 434;

    CRoughenMt();

    QString GetToolClassName() const override { return QStringLiteral("CRoughenMt"); }
    // The tool, Remove Roughen Effect and the list of shapes.
    void BuildContextBar() override;
    // The list of shapes shows the tool's shape.
    void InitContextBarControl(CXTPControl* control) override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void DoubleClickAction(const CPoint& point) override;
    bool DrawsDragRect() const override { return false; }
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    bool GetCursor(HCURSOR& out) const override;
    // While roughening, the selection's frame measured round the roughened outlines, on their spread.
    bool GetDragGeometry(SelectionFeedback& out) const override;
    // While roughening, the roughened outlines too: each overlay pass clears what the one before drew.
    CRect GetFeedbackBounds() const override;

    // The roughness a drag from start to current gives, in document units: half the height moved, up positive.
    static double DragAmount(double startAmount, const CPoint& startSpread, const CPoint& currentSpread);
    // One "Roughen" undo step: each selected object that can be roughened and is not yet is put in a roughen
    // container in its place; every container takes the amount and the shape. False when nothing was roughened.
    bool ApplyRoughen(double amount);
    // One "Roughen" step taking the selected roughen containers back to no roughness; other objects stay as they
    // are. False when none had any.
    bool RemoveRoughness();
    // Whether the selection holds something the tool can roughen and nothing that refuses it (web objects,
    // guides, borders, frames, key cameras, movie clips, stencils).
    bool CanRoughenSelection() const;
    // Whether a drag or a shape change has something to roughen: nothing locked and at least one object that can
    // be. The selection is not changed: the step that roughens leaves only the roughened objects selected.
    bool PrepareRoughen() const;
    int GetShape() const { return m_shape; }
    void SetShape(int shape) { m_shape = shape; }
    // The roughness the last drag started from and the one it reached (its start again when it was cancelled).
    double GetLastStartAmount() const { return m_lastStart; }
    double GetLastAmount() const { return m_lastAmount; }

protected:
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    // A shape taken from the list becomes the tool's. When the last drag started from a roughened object, the
    // selection takes it at once with that drag's roughness; else the next drag uses it.
    void OnShapeNotify(NMHDR* header, LRESULT* result);
    void OnUpdateShape(CCmdUI* cmdUI);

private:
    class RoughenDrag;

    // The roughness a drag starts from: that of the last selected object that can be roughened when it is a
    // roughen container, else none.
    double startAmount() const;

    int m_shape = 0;
    double m_lastStart = 0;
    double m_lastAmount = 0;

    DECLARE_MESSAGE_MAP()
};
