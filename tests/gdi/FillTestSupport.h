#pragma once
// Helpers for the paint-attribute tests: property round trips through a session, and patterns painted into a
// small ARGB32 image.
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Variant.h"

#include <cairo.h>

#include <cstdint>
#include <memory>

namespace PaintTest {

// A session whose writer and reader modes are set; the object is written into fork "test".
struct Tree {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = nullptr;

    explicit Tree(bool writesDefaults = false)
    {
        session->SetWritesDefaults(writesDefaults);
        node = session->GetFork("test", true);
    }
    void Write(IPropHandler& object) { node->PutObject(&object, object.GetOutputRuntimeClassName()); }
    // The object the node names, created by class name and read with the reader mode given.
    template <class T>
    std::unique_ptr<T> Read(bool resetsMissing = true)
    {
        session->SetResetsMissing(resetsMissing);
        IPropHandler* handler = nullptr;
        int error = 0;
        if (!node->CreateObject(handler, error))
            return nullptr;
        auto* object = dynamic_cast<T*>(handler);
        if (!object)
            delete handler;
        return std::unique_ptr<T>(object);
    }
};

template <class T>
std::unique_ptr<T> RoundTrip(T& object, bool writesDefaults)
{
    Tree tree(writesDefaults);
    tree.Write(object);
    return tree.template Read<T>();
}

// Straight channels of a premultiplied ARGB32 pixel.
struct Argb {
    int a, r, g, b;
};

class Image {
public:
    Image(int width, int height)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          m_cr(cairo_create(m_surface.get()))
    {
    }
    cairo_t* cr() const { return m_cr.get(); }
    // Paints pattern (device space) over the whole image; false for a null pattern.
    bool Paint(const OrvexGDI::detail::CairoPattern& pattern)
    {
        if (!pattern)
            return false;
        cairo_set_source(m_cr.get(), pattern.get());
        cairo_paint(m_cr.get());
        return true;
    }
    std::uint32_t Raw(int x, int y) const
    {
        cairo_surface_flush(m_surface.get());
        const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
        const int stride = cairo_image_surface_get_stride(m_surface.get());
        return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
    }
    Argb At(int x, int y) const
    {
        const std::uint32_t p = Raw(x, y);
        const int a = int(p >> 24);
        const auto un = [a](std::uint32_t c) { return a == 0 ? 0 : int((c * 255 + a / 2) / a); };
        return {a, un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF)};
    }

private:
    OrvexGDI::detail::CairoSurface m_surface;
    OrvexGDI::detail::CairoContext m_cr;
};

// Document units onto device pixels: a scale and a move.
inline O2DLtGeneral ScaleMove(double scale, double dx = 0.0, double dy = 0.0)
{
    return O2DLtGeneral(scale, 0.0, dx, 0.0, scale, dy);
}

} // namespace PaintTest
