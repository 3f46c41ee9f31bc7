// A small scene for the screen drawing engine: a desk colour behind, then loops of curves with ramps, flat
// colours, half transparency and lines, spread so that they cross tile borders. The client counts what it is
// asked to draw and may run a hook after each object (to abort, for instance).
#pragma once

#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/ScreenDrawingClient.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace ScreenSceneTest {

struct SceneShape {
    O2DPolyCurve curve;
    CPtr<CGDIBrush> brush;
    CPtr<CGDIPen> pen;
};

// A loop of four cubics through the mid-points of box's sides.
inline O2DPolyCurve LoopAround(const CRect& box)
{
    const CPoint c = box.CenterPoint();
    O2DCurve curve;
    curve.StartCurve(CPoint(c.x, box.top));
    curve.AddCubicSimple(CPoint(box.right, box.top), CPoint(box.right, box.top), CPoint(box.right, c.y), 0, 0);
    curve.AddCubicSimple(CPoint(box.right, box.bottom), CPoint(box.right, box.bottom), CPoint(c.x, box.bottom), 0, 0);
    curve.AddCubicSimple(CPoint(box.left, box.bottom), CPoint(box.left, box.bottom), CPoint(box.left, c.y), 0, 0);
    curve.AddCubicSimple(CPoint(box.left, box.top), CPoint(box.left, box.top), CPoint(c.x, box.top), 0, 0);
    curve.AddClose();
    O2DPolyCurve curves;
    curves.Add(curve);
    return curves;
}

// count shapes over a width x height page (world units = pixels at scale 1), deterministic.
inline std::vector<SceneShape> MakeScene(int width, int height, int count)
{
    std::vector<SceneShape> shapes;
    const OrvexGDI::CTransparencyFlat half(128);
    for (int i = 0; i < count; ++i) {
        const int w = 30 + (i * 37) % (width / 2), h = 25 + (i * 53) % (height / 2);
        const int x = (i * 71) % std::max(1, width - w), y = (i * 43) % std::max(1, height - h);
        const CRect box(x, y, x + w, y + h);
        const COLORREF a = RGB((i * 40) % 256, (i * 90) % 256, (i * 150) % 256);
        const COLORREF b = RGB((i * 200) % 256, (i * 30) % 256, (i * 70) % 256);
        const OrvexGDI::CFill* transparency = i % 3 == 0 ? &half : nullptr;
        SceneShape s{LoopAround(box), nullptr, nullptr};
        if (i % 2 == 0) {
            OrvexGDI::CFillLinear ramp;
            ramp.Clear();
            ramp.Add(OrvexGDI::CRGBColour(a), 0);
            ramp.Add(OrvexGDI::CRGBColour(b), 10000);
            ramp.SetControls({double(box.left), double(box.top)}, {double(box.right), double(box.bottom)});
            s.brush = MakePtr<OrvexGDI::CGDIBrush>(&ramp, transparency);
        } else {
            const OrvexGDI::CFillSolid flat(a, QString());
            s.brush = MakePtr<OrvexGDI::CGDIBrush>(&flat, transparency);
        }
        const OrvexGDI::CFillSolid ink(b, QString());
        s.pen = MakePtr<OrvexGDI::CGDIPen>(&ink, transparency, 1.0 + i % 4);
        shapes.push_back(std::move(s));
    }
    return shapes;
}

class SceneClient : public OrvexGDI::ScreenDrawingClient {
public:
    explicit SceneClient(std::vector<SceneShape> shapes, COLORREF desk = RGB(200, 210, 220))
        : m_shapes(std::move(shapes)), m_desk(MakePtr<OrvexGDI::CGDIBrush>(desk, BYTE(255)))
    {
    }

    // Draw no background at all (the engine keeps the old one), or none of the objects.
    bool drawBackground = true;
    bool drawForeground = true;
    // Text drawn last, when set.
    CPtr<OrvexGDI::CGDIFont> font;
    // Runs after each object with its index (any thread).
    std::function<void(int)> afterObject;

    std::atomic<int> backgroundCalls{0};
    std::atomic<int> foregroundCalls{0};

    void RenderBackground(const CPtr<OrvexGDI::IRenderTarget>& target, const CPtr<OrvexGDI::AbortFlag>&) override
    {
        ++backgroundCalls;
        Note(*target);
        if (drawBackground)
            target->DrawRectangle(CRect(-100000, -100000, 100000, 100000), m_desk.get(), nullptr);
    }

    void RenderForeground(const CPtr<OrvexGDI::IRenderTarget>& target,
                          const CPtr<OrvexGDI::AbortFlag>& abort) override
    {
        ++foregroundCalls;
        if (!drawForeground)
            return;
        for (size_t i = 0; i < m_shapes.size(); ++i) {
            if (abort->IsSet())
                return;
            target->DrawPolyCurve(m_shapes[i].curve, m_shapes[i].brush.get(), m_shapes[i].pen.get());
            if (afterObject)
                afterObject(int(i));
        }
        if (font && !abort->IsSet())
            target->DrawTextPos(POINT{20, 60}, QStringLiteral("Tiles"), nullptr, m_desk.get(), nullptr, font.get(),
                                nullptr);
    }

    // The device clip of every background call so far, and the threads that drew.
    std::vector<CRect> Clips() const
    {
        std::lock_guard lock(m_lock);
        return m_clips;
    }
    size_t ThreadCount() const
    {
        std::lock_guard lock(m_lock);
        return m_threads.size();
    }
    void ForgetClips()
    {
        std::lock_guard lock(m_lock);
        m_clips.clear();
    }

private:
    void Note(const OrvexGDI::IRenderTarget& target)
    {
        std::lock_guard lock(m_lock);
        m_clips.push_back(target.GetDeviceClipRect());
        m_threads.insert(std::this_thread::get_id());
    }

    std::vector<SceneShape> m_shapes;
    CPtr<OrvexGDI::CGDIBrush> m_desk;
    mutable std::mutex m_lock;
    std::vector<CRect> m_clips;                // guarded by m_lock
    std::set<std::thread::id> m_threads;       // guarded by m_lock
};

} // namespace ScreenSceneTest
