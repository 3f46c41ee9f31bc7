#pragma once
// CQShapeMt: the QuickShape tool. Dragging on empty page creates a quick shape of the tool's type (Shift keeps
// it square, Ctrl grows it about the press point); the selected quick shape's parameters are edited by dragging
// small round handles along straight tracks just outside the shape, each drag one undoable step. Everything
// else is the select tool's. The knife-shape tool and the quick-shape handle tool are of its kind.
#include "tools/SelectMt.h"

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
    bool IsOfKind(const QString& className) const override;
    bool IsSelectTool() const override { return false; }
    bool IsDragging() const override;
    int GetShapeType() const { return m_shapeType; }
    void SetShapeType(int type) { m_shapeType = type; }

    // ---- Input ----
    void OnLButtonDown(UINT flags, const CPoint& point) override;
    void OnMouseMove(UINT flags, const CPoint& point) override;
    void OnLButtonUp(UINT flags, const CPoint& point) override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnCancelMode() override;
    // The tool stays current whatever is selected.
    void OnActivate() override {}
    void OnSelectionReplaced() override {}
    QString GetStatusText() const override;

    // ---- Handles ----
    // The quick shape being created, else the selection's only object when it is a quick shape; null otherwise.
    CPtr<CQShapeDo> GetQuickShape() const;
    // The track of handle i in the shape's own coordinates: two handle sizes outside the handle frame, half a
    // handle in from its corners.
    Track GetHandleTrack(const CQShapeDo& shape, int i) const;
    // The handle whose point lies within a square tolerance of the tile point; -1 for none.
    int FindHandleAt(const CPoint& tile) const;
    // The hit mode at a tile point.
    int HitTest(const CPoint& tile) override;
    // The quick shape that follows a handle or creation drag (null outside one); the overlay draws it.
    CPtr<CQShapeDo> GetFeedbackShape() const { return m_newShape; }
    int GetHotHandle() const { return m_hotHandle; }

    // Context toolbar: type, line controls and one caption and field per handle (at most four).
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;

    // The cursor resource for the tool's own hit modes; the select tool's otherwise.
    int GetShapeCursorId() const;

protected:
    // Free scaling for a selection of quick shapes alone.
    void ScaleDragStep(UINT flags) override;
    virtual bool CreatesShapes() const { return true; }
    // The handles' tracks and points of a shape, mapped into tile space.
    O2DLtGeneral shapeToTile(const CQShapeDo& shape) const;

private:
    int hitTestCreateArea(const CPoint& tile) const;
    void beginCreate(const CPoint& tile);
    void updateNewShape(UINT flags);
    void finishCreate();
    void beginHandleDrag();
    void handleDragStep();
    void finishHandleDrag();
    void releaseNewShape();

    QString m_className;
    int m_shapeType = 0;
    CPtr<CQShapeDo> m_newShape;
    int m_hotHandle = -1;
    int m_creationSpread = -1;
    int m_shapeMode = 0;
    bool m_shapeDragging = false;
    CPoint m_shapeDragStart;
    CPoint m_shapeDragCurrent;
    CPoint m_handleStart;
    int m_handleStartValue = 0;
};
