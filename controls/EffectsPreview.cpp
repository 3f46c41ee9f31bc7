/*
 * Draws an object with a separate copy of its layer effects, mapped from object units to client
 * pixels. SetZoom and the mouse handlers change zoom and pan, UpdateViewRect turns these into the
 * part of the object to show, and GetTransform fits that part into the inset client for Draw. The
 * two depend on each other: the view rectangle needs the scale to convert mouse pixels, and the
 * transform uses the view rectangle once there is one. A drag stays provisional in the start and
 * last points until release adds it to the pan offset.
 */
#include "controls/EffectsPreview.h"

#include "objects/Do3dBaseEffects.h"

#include "objects/BaseDo.h"
#include "objects/DoFX.h"
#include "platform/gdi/ScreenRC.h"
#include "platform/raster/LayerEffects.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Nearest integer, halves away from zero.
// Bounds of at most this many units a side belong to an object without extent.
constexpr int kDegenerateExtent = 1;

int nearestInt(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

CEffectsPreview::CEffectsPreview(QWidget* parent) : CPreviewWnd(parent) {}

CEffectsPreview::~CEffectsPreview() = default;

void CEffectsPreview::SetObject(const CPtr<CBaseDo>& object)
{
    m_object = object;
    // The effects are given a plain pointer to the object; m_object holds the reference and, being
    // declared earlier, is destroyed after them.
    m_effects = object ? std::make_unique<CDoFX>(object->GetEffects(), object.get()) : nullptr;
    // The old rectangle belongs to the previous object and would mislead GetTransform, which
    // UpdateViewRect calls before it computes a new one.
    m_viewRect = CRect();
    if (m_zoom > 1.0)
        UpdateViewRect();
}

void CEffectsPreview::SetEffects(const CLayerEffects& effects)
{
    if (!m_effects || !m_object)
        return;
    m_effects->SetEffects(effects);
    // The object receives the effects too, because Draw looks at the object's own effects to
    // decide on the 3-D pass.
    m_object->GetEffects().Assign(*m_effects);
}

void CEffectsPreview::SetZoom(double zoom)
{
    if (zoom <= 1.0)
        m_panOffset = CPoint(0, 0);
    m_zoom = zoom;
    UpdateViewRect();
}

CRect CEffectsPreview::objectBounds() const
{
    if (!m_object)
        return CRect();
    m_object->UpdateCachedGeometry();
    return m_object->GetBounds();
}

std::optional<O2DLtGeneral> CEffectsPreview::GetTransform() const
{
    if (!m_object)
        return std::nullopt;
    const CRect drawing(0, 0, width(), height());
    CRect inset = drawing;
    inset.InflateRect(-kInset, -kInset);
    const bool useView = !m_viewRect.IsRectEmpty();
    const CRect shown = useView ? m_viewRect : objectBounds();
    // Nothing to fit: an object without width or height (its bounds are kept at least one unit a side) has no
    // scale that would show it.
    if (shown.Width() <= kDegenerateExtent || shown.Height() <= kDegenerateExtent || inset.Width() <= 0 ||
        inset.Height() <= 0)
        return std::nullopt;
    const float byHeight = static_cast<float>(inset.Height()) / static_cast<float>(shown.Height());
    const float byWidth = static_cast<float>(inset.Width()) / static_cast<float>(shown.Width());
    // A view rectangle is already smaller by the zoom, so applying the zoom again would count it
    // twice. With 200 pixels inside the inset, an object of 1000 units and zoom 2, the view of 500
    // units gives 200 / 500 = 0.4, the same as 200 / 1000 * 2 without a view.
    const double scale = std::min(byHeight, byWidth) * (useView ? 1.0 : m_zoom);
    const int shownCentreX = (shown.left + shown.right) / 2;
    const int shownCentreY = (shown.top + shown.bottom) / 2;
    const int centreX = (drawing.left + drawing.right) / 2;
    const int centreY = (drawing.top + drawing.bottom) / 2;
    // The offsets place the centre of what is shown on the centre of the client.
    return O2DLtGeneral(scale, 0, centreX - scale * shownCentreX, 0, scale, centreY - scale * shownCentreY);
}

CRect CEffectsPreview::GetContentBounds() const
{
    CRect bounds = objectBounds();
    if (m_effects) {
        const CRect effects = m_effects->GetEffectsBounds(bounds);
        if (!effects.IsRectEmpty())
            bounds = UnionOf(bounds, effects, UnionSkips::Nothing);
    }
    return bounds;
}

double CEffectsPreview::GetPreviewDpi() const
{
    const std::optional<O2DLtGeneral> t = GetTransform();
    // There are 72000 object units to an inch, so a scale of 0.001 pixels per unit is 72 pixels
    // per inch.
    return t ? std::abs(t->GetM11()) * 72000.0 : 0.0;
}

void CEffectsPreview::UpdateViewRect()
{
    const CRect bounds = objectBounds();
    const std::optional<O2DLtGeneral> t = GetTransform();
    if (bounds.IsRectEmpty() || !t || m_zoom <= 0) {
        m_viewRect = CRect();
        UpdatePreview();
        return;
    }
    const double sx = t->GetM11();
    const double sy = t->GetM22();
    const int w = nearestInt(bounds.Width() / m_zoom);
    const int h = nearestInt(bounds.Height() / m_zoom);
    // The view is centred in the bounds, then moved by the stored pan and by the drag under way.
    // For bounds from 0 to 1000 at zoom 2, w is 500 and the centred left is 250; dragging 40
    // pixels to the left at scale 0.4 adds 100, so left is 350.
    const int left = bounds.left + m_panOffset.x +
                     nearestInt(bounds.Width() / 2.0 - w / 2.0 + (m_startPoint.x - m_lastPoint.x) / sx);
    const int top = bounds.top + m_panOffset.y +
                    nearestInt(bounds.Height() / 2.0 - h / 2.0 + (m_startPoint.y - m_lastPoint.y) / sy);
    m_viewRect = CRect(left, top, left + w, top + h);
    UpdatePreview();
}

void CEffectsPreview::Draw(QPainter& painter)
{
    const CRect client(0, 0, width(), height());
    painter.fillRect(QRect(0, 0, width(), height()), Qt::white);
    const std::optional<O2DLtGeneral> t = GetTransform();
    if (!t || !m_effects)
        return;
    OrvexGDI::CLocalScreenRC rc(client);
    if (!rc.HasImage())
        return;
    rc.SetViewTransform(*t);
    rc.SetDrawMode(2);
    m_effects->Draw(&rc);
    // The object's own 3-D rendering goes over its layer effects, unless inner effects already redrew it.
    const CDoFX& own = m_object->GetEffects();
    if (m_object->Has3dEffects() && !own.HasInnerEffects())
        m_object->Get3dEffects()->DrawEffect(&rc);
    rc.UpdateDC(painter);
}

void CEffectsPreview::mousePressEvent(QMouseEvent* event)
{
    if (m_zoom <= 1.0 || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    // Equal points mean no movement, so a click without a drag leaves the view in place.
    m_startPoint = m_lastPoint = CPoint(p.x(), p.y());
    m_panning = true;
    setCursor(Qt::OpenHandCursor);
}

void CEffectsPreview::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_panning)
        return;
    const QPoint p = event->position().toPoint();
    m_lastPoint = CPoint(p.x(), p.y());
    UpdateViewRect();
}

void CEffectsPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_panning || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    m_lastPoint = CPoint(p.x(), p.y());
    // The drag is converted with the scale it was shown at and added to the stored pan; without a
    // transform it is dropped.
    if (const std::optional<O2DLtGeneral> t = GetTransform()) {
        m_panOffset.x += nearestInt((m_startPoint.x - m_lastPoint.x) / t->GetM11());
        m_panOffset.y += nearestInt((m_startPoint.y - m_lastPoint.y) / t->GetM22());
    }
    // The points are reset before the view is recomputed, otherwise the drag just stored in the
    // pan offset would be added a second time.
    m_startPoint = m_lastPoint = CPoint(0, 0);
    m_panning = false;
    UpdateViewRect();
    unsetCursor();
}
