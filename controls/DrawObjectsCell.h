#pragma once
// DrawObjectsCell: a grid cell showing a set of draw objects as one picture. The picture is rendered when the
// objects change or the cell's drawing size does, and kept otherwise; the bounds of the objects are cached the
// same way. Subclasses choose where in the cell the picture goes.
#include "platform/kernel/Ptr.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/win/Rect.h"

#include <QImage>

#include <vector>

class CBaseDo;

class DrawObjectsCell : public OrvexUiGdi::CBitmapCell {
public:
    DrawObjectsCell();
    ~DrawObjectsCell() override;

    // The objects, in drawing order; the cell keeps them alive.
    void SetObjects(std::vector<CPtr<CBaseDo>> objects);
    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }

    // The union of the objects' render bounds and of their outline bounds (tolerance 1), in document units.
    CRect GetObjectsBounds();
    CRect GetObjectsOutlineBounds();

    void Draw(QPainter& painter, const QRect& rect, int state) override;
    // The rectangle that receives the picture in a cell drawn at rect: rect itself here.
    virtual QRect GetObjectsRect(const QRect& rect) const;

    // The picture for a drawing rectangle of size: the objects fitted into it with their render bounds' shape,
    // rendered again only when stale or of another size. Null without objects.
    const QImage& Picture(const QSize& size);

private:
    std::vector<CPtr<CBaseDo>> m_objects;
    QImage m_picture;
    QSize m_pictureSize;
    bool m_pictureStale = true;
    CRect m_renderBounds;
    CRect m_outlineBounds;
    bool m_renderBoundsStale = true;
    bool m_outlineBoundsStale = true;
};
