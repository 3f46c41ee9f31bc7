#pragma once
// CEffectsPreview: shows one draw object with the layer effects the layer-effects dialog edits, zoomed by the
// dialog's factor and, when zoomed in, panned with the mouse. An object without extent (no width or no height)
// shows nothing.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/PreviewWnd.h"
#include "platform/win/Rect.h"

#include <memory>
#include <optional>

class CBaseDo;
class CDoFX;
class CLayerEffects;

class CEffectsPreview : public OrvexUiGdi::CPreviewWnd {
public:
    static constexpr int kInset = 10;

    explicit CEffectsPreview(QWidget* parent = nullptr);
    ~CEffectsPreview() override;

    // Shows object (the dialog's working copy) with a copy of its own effects.
    void SetObject(const CPtr<CBaseDo>& object);
    // The preview's effects and the object's become these.
    void SetEffects(const CLayerEffects& effects);
    // A factor of 1 or less forgets the pan; the view rectangle follows the new factor.
    void SetZoom(double zoom);

    // Inspect
    double GetZoom() const { return m_zoom; }
    const CRect& GetViewRect() const { return m_viewRect; }
    CPoint GetPanOffset() const { return m_panOffset; }
    bool IsPanning() const { return m_panning; }
    // Object units to client pixels; none without an object or when what is shown has no width or height.
    std::optional<O2DLtGeneral> GetTransform() const;
    // The object's bounds grown by what its enabled effects cover.
    CRect GetContentBounds() const;
    // Pixels per inch of the preview; 0 without a transform.
    double GetPreviewDpi() const;
    // Recomputes the view rectangle from the zoom, the pan offset and the pan under way, then redraws.
    void UpdateViewRect();

protected:
    void Draw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CRect objectBounds() const;

    CPtr<CBaseDo> m_object;
    std::unique_ptr<CDoFX> m_effects;
    bool m_panning = false;
    double m_zoom = 1.0;
    CRect m_viewRect;
    CPoint m_lastPoint;
    CPoint m_startPoint;
    CPoint m_panOffset;
};
