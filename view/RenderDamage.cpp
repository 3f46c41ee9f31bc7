/*
 * Turns a damaged rectangle of a spread into the view-space rectangle that has to be redrawn. The
 * rectangle goes through two corner mappings, spread to client and client to view, and is grown
 * and clipped in whole client pixels between them. Coordinates stay in doubles until the last
 * step, where they are rounded outwards and clamped to integers.
 */
#include "view/RenderDamage.h"

#include "platform/geom/O2DLtGeneral.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct DamageBox {
    double left, top, right, bottom;
    bool IsEmpty() const { return !(left < right && top < bottom); }
};

DamageBox MapDamageBox(const DamageBox& box, const O2DLtGeneral& transform)
{
    // The box starts inside out, so the first corner mapped sets all four sides.
    DamageBox mapped{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    const double xs[] = {box.left, box.right};
    const double ys[] = {box.top, box.bottom};
    // All four corners are needed, as under a rotation any of them can become an extreme.
    for (double x : xs) {
        for (double y : ys) {
            O2DDblPoint p(x, y);
            transform.ApplyTo(p);
            mapped.left = std::min(mapped.left, p.x);
            mapped.top = std::min(mapped.top, p.y);
            mapped.right = std::max(mapped.right, p.x);
            mapped.bottom = std::max(mapped.bottom, p.y);
        }
    }
    return mapped;
}

int ClampToDamageInt(double value)
{
    constexpr double kLimit = 1 << 30;   // room to spare for QRect's right = left + width - 1
    // Tested first because std::clamp would hand a NaN through, and converting that to int is
    // undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

} // namespace

QRect MapSpreadDamageToView(const CRect& spreadRect, const O2DLtGeneral& spreadToClient,
                            const O2DLtGeneral& clientToView, const CRect& clientRect)
{
    // An empty rectangle must stop here, since the growth below would give it an area: left and
    // right both 10 would become 9 and 11.
    if (spreadRect.IsRectEmpty() || clientRect.IsRectEmpty())
        return {};
    DamageBox client = MapDamageBox({double(spreadRect.left), double(spreadRect.top), double(spreadRect.right),
                                     double(spreadRect.bottom)},
                                    spreadToClient);
    client.left = std::max(std::floor(client.left) - 1, double(clientRect.left));
    client.top = std::max(std::floor(client.top) - 1, double(clientRect.top));
    client.right = std::min(std::ceil(client.right) + 1, double(clientRect.right));
    client.bottom = std::min(std::ceil(client.bottom) + 1, double(clientRect.bottom));
    // A rectangle beyond the client area comes out inverted: from x = 900 with the client ending
    // at 800, left is 899 and right 800.
    if (client.IsEmpty())
        return {};
    const DamageBox view = MapDamageBox(client, clientToView);
    const int left = ClampToDamageInt(std::floor(view.left));
    const int top = ClampToDamageInt(std::floor(view.top));
    const int right = ClampToDamageInt(std::ceil(view.right));
    const int bottom = ClampToDamageInt(std::ceil(view.bottom));
    if (right <= left || bottom <= top)
        return {};
    // This constructor takes inclusive corners, so edges 10 and 20 become 10 and 19, a width of
    // 10.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
