/*
 * Paints a fill with its transparency over a checkerboard, so that see-through parts show the
 * squares. The setters store clones and ask for a repaint; paintEvent then has Render draw into an
 * off-screen image of the window's size and copies the result to the widget in one go. The
 * constructor sets both pointers, so Render and the getters work without an earlier SetFill or
 * SetTransparency.
 */
#include "controls/FillPreviewWnd.h"

#include "platform/gdi/BrushSession.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/ScreenRC.h"
#include "platform/gdi/TransformSession.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int kFillPreviewSquare = 8;
} // namespace

CFillPreviewWnd::CFillPreviewWnd(QWidget* parent)
    : OUIControl(parent), m_fill(std::make_unique<OrvexGDI::CFillSolid>()),
      m_transparency(std::make_unique<OrvexGDI::CTransparencyNone>())
{
}

CFillPreviewWnd::~CFillPreviewWnd() = default;

bool CFillPreviewWnd::Create(const QRect& rect, QWidget* parent, int id)
{
    return FastCreate(id, parent, rect);
}

bool CFillPreviewWnd::CreateFromPlaceholder(QWidget* dialog, int id)
{
    return CreateFromStatic(dialog, id);
}

void CFillPreviewWnd::SetFill(const OrvexGDI::CFill& fill)
{
    // The clone is made before the old fill is released, so passing this window's own GetFill()
    // works.
    m_fill = fill.Clone();
    update();
}

void CFillPreviewWnd::SetTransparency(const OrvexGDI::CFill& transparency)
{
    m_transparency = transparency.Clone();
    update();
}

void CFillPreviewWnd::Render(OrvexGDI::CRenderContextStack& rc, const CRect& client)
{
    const CRect control = OrvexGDI::CFill::GetDefaultControlRect();
    {
        // The checkerboard in device pixels: white where row and column differ in parity, else light grey.
        OrvexGDI::CPenSession noLine(rc, OrvexGDI::CGDIPen::GetNull());
        for (int y = client.top; y < client.bottom; y += kFillPreviewSquare) {
            for (int x = client.left; x < client.right; x += kFillPreviewSquare) {
                // The square 8 pixels right of the corner gives 0 + 1, odd, so it is white; the
                // corner square itself is grey.
                const bool white = ((y - client.top) / kFillPreviewSquare + (x - client.left) / kFillPreviewSquare) % 2;
                const OrvexGDI::CFillSolid square(white ? RGB(255, 255, 255) : RGB(192, 192, 192), QString());
                OrvexGDI::CBrushSession brush(rc, &square, nullptr);
                // Squares are cut at the right and bottom edges: in a width of 20 the third one
                // covers only 16 to 20.
                rc.Rectangle(CRect(x, y, std::min(x + kFillPreviewSquare, client.right),
                                   std::min(y + kFillPreviewSquare, client.bottom)));
            }
        }
    }
    // Set up after the checkerboard, whose squares must keep their pixel size. From here on
    // drawing is in the fill's control coordinates, and the sessions end in reverse order, the
    // transform last.
    OrvexGDI::CTransformSession transform(rc, O2DLtGeneral(client, control));
    OrvexGDI::CPenSession noLine(rc, OrvexGDI::CGDIPen::GetNull());
    OrvexGDI::CBrushSession brush(rc, m_fill.get(), m_transparency.get());
    rc.Rectangle(control);
}

void CFillPreviewWnd::paintEvent(QPaintEvent*)
{
    const CRect client(0, 0, width(), height());
    OrvexGDI::CLocalScreenRC rc(client);
    if (!rc.HasImage())
        return;
    Render(rc, client);
    QPainter painter(this);
    rc.UpdateDC(painter);
}
