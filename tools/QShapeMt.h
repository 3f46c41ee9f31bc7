#pragma once
// CQShapeMt: the QuickShape tool. Dragging on empty page creates a quick shape of the tool's type (Shift keeps
// it square, Ctrl grows it about the press point); the selected quick shape's parameters are edited by dragging
// small round handles along straight tracks just outside the shape, each drag one undoable step. Everything
// else is the select tool's. The knife-shape tool and the quick-shape handle tool are of its kind.
#include "tools/SelectMt.h"

#include <memory>

#include "objects/QShapeDo.h"

class CQShapeMt : public CSelectMt {
public:
    // Hit modes of its own.
    enum QShapeHitMode : int {
        kHitCreate = 1,
        kHitCreating = 2,
        kHitSelectOrCreate = 19,
        kHitShapeHandle = 20,
        kHitShapeHandleDrag = 21,
    };
    // A handle's track in the shape's own coordinates.
    struct Track {
        CPoint start;
        CPoint end;
    };

    explicit CQShapeMt(QString className = QStringLiteral("CQShapeMt"));
    ~CQShapeMt() override;

    QString GetToolClassName() const override { return m_className; }
    bool IsSelectTool() const override { return false; }
    // Made as the knife-shape tool, it still draws shapes where that tool would cut.
    bool IsStandIn() const override { return m_className == QLatin1String("CKnifeShapeToolMt"); }
    int GetShapeType() const { return m_shapeType; }
    void SetShapeType(int type) { m_shapeType = type; }

    // ---- Press, drags and double click, as the base dispatches them (tile points) ----
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    // The tool's own drags (a new shape, a shape handle) leave the snapping targets as they are: the select
    // tool's start and finish of a drag, which keep the selection from snapping to itself, are passed by.
    void OnDragStart() override;
    void OnDragFinished(UINT flags) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void OnCancelMode() override;
    void DoubleClickAction(const CPoint& point) override;
    // A double click on the page: with Ctrl a one-inch shape of the current type with its top-left corner at the
    // (snapped) point; otherwise the shape the creator dialog builds, moved there. Cancelling the dialog cancels.
    void CreateShapeAtPoint(const CPoint& tile);
    // The tool stays current whatever is selected; its bar follows the selection, so that a shape just drawn or
    // clicked shows its parameters at once.
    bool AdaptToSelection() override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    bool GetCursor(HCURSOR& out) const override;
    // A shape may be started on a ruler guide: the guides are not picked up here.
    bool HitTestsGuides() const override { return false; }

    // ---- Handles ----
    // The quick shape being created, else the selection's only object when it is a quick shape; null otherwise.
    CPtr<CQShapeDo> GetQuickShape() const;
    // The track of handle i in the shape's own coordinates: two handle sizes outside the handle frame, half a
    // handle in from its corners.
    Track GetHandleTrack(const CQShapeDo& shape, int i) const;
    // The handle whose point lies within a square tolerance of the tile point; -1 for none.
    int FindHandleAt(const CPoint& tile) const;
    // The quick shape that follows a handle or creation drag (null outside one); the overlay draws it.
    CPtr<CQShapeDo> GetFeedbackShape() const;
    int GetHotHandle() const { return m_hotHandle; }

    // Context toolbar: type, line controls and one caption and field per handle (at most four). The tool shows
    // it whatever is selected, so that the type and line of the next shape can be chosen on an empty page.
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    void BuildContextBar() override;
    // Whether locking the shape's geometry changes anything, so that Lock Geometry is offered for it.
    static bool OffersLockGeometry(const CQShapeDo& shape);

    // Three handle sizes for a single quick shape with a handle track under it, so that the buttons clear it.
    int GetCanvasButtonsOffset() const override;

    // The select tool's hints, then the tracks and round handles of the tool's quick shape.
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;

    // The cursor resource for the tool's own hit modes; the select tool's otherwise.
    int GetShapeCursorId() const;

protected:
    // Free scaling for a selection of quick shapes alone.
    void ScaleDragStep(UINT flags) override;
    // While a shape is dragged out (or a handle dragged under the dynamic preview), its outline as it now stands.
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    virtual bool CreatesShapes() const { return true; }
    // The handles' tracks and points of a shape, mapped into tile space.
    O2DLtGeneral shapeToTile(const CQShapeDo& shape) const;

private:
    // The tool's own drags, each one object from the press to the release or the cancel: a new shape dragged out,
    // or a handle of the selected shape.
    class ShapeDrag;
    class CreateDrag;
    class ShapeHandleDrag;

    int hitTestCreateArea(const CPoint& tile) const;
    // The tracks and handles of a shape (only one handle when only is not -1), and the area they cover in tile
    // space.
    void renderShapeHandles(OrvexGDI::CRenderContextStack& context, const CQShapeDo& shape, int only) const;
    CRect handlesBounds(const CQShapeDo& shape) const;
    // The status texts while hovering where a drag creates a shape, and while one is dragged out.
    QString createPrompt() const;
    QString creatingStatus() const;
    static bool isOwnDrag(int hitMode) { return hitMode == kHitCreating || hitMode == kHitShapeHandleDrag; }
    // The shape the overlay outlines now, with the spread it stands on; null when none.
    CPtr<CQShapeDo> outlinedShape(int& spread) const;

    QString m_className;
    int m_shapeType = 0;
    int m_hotHandle = -1;
};
