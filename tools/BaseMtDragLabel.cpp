// CBaseMt: the arrows of direction and turning handles, the label that shows the value a drag sets, and the
// read-out of a point.
#include "tools/BaseMt.h"

#include "document/Preferences.h"
#include "document/Selection.h"
#include "platform/common/OCAngle.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FontSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/PenSession.h"
#include "units/Units.h"

#include <cstdint>

namespace {

constexpr int kBaseMtScaleCursors[4] = {32645, 32642, 32644, 32643};   // the N-S, NW-SE, W-E, NE-SW arrows
constexpr int kBaseMtRotateCursors[8] = {2296, 2294, 2301, 2300, 2299, 2298, 2297, 2295};
constexpr BYTE kBaseMtLabelBoxAlpha = 224;
constexpr BYTE kBaseMtLabelInkAlpha = 192;
constexpr int kBaseMtLabelGapPixels = 16;
// The widest label allowed for in the redraw area, in handle sizes.
constexpr int kBaseMtLabelWidthHandles = 18;
constexpr int kBaseMtReadoutGapPixels = 5;
constexpr BYTE kBaseMtReadoutInkAlpha = 192;

// The index of the eighth of a turn an angle falls in, each centred on its direction.
int baseMtSector(int angle)
{
    constexpr int sector = 36000 / 8;
    return int((OCAngle::Normalise(static_cast<std::int64_t>(angle) + sector / 2) / sector) % 8);
}

} // namespace

int CBaseMt::GetDirectionCursorId(int angle) const
{
    // A frame turns with its one selected object, and so do the arrows of its handles.
    const CSelection* selection = GetSelection();
    const int turn = selection && selection->GetCount() == 1 ? selection->GetRotationAngle() : 0;
    return kBaseMtScaleCursors[baseMtSector(angle + turn) % 4];
}

int CBaseMt::GetRotationCursorId(int angle) const
{
    const CSelection* selection = GetSelection();
    const int turn = selection && selection->GetCount() == 1 ? selection->GetRotationAngle() : 0;
    return kBaseMtRotateCursors[baseMtSector(angle + turn)];
}

CPtr<OrvexGDI::CGDIFont> CBaseMt::MakeFeedbackFont() const
{
    // Made once per size: finding the face is far dearer than a drag step.
    const int height = -PixelsToTile(GetNodeHandleSize());
    if (!m_feedbackFont || m_feedbackFontHeight != height) {
        m_feedbackFont = CGDIFont::CreatePointFont(height, QStringLiteral("MS Shell Dlg"));
        m_feedbackFontHeight = height;
    }
    return m_feedbackFont;
}

CPoint CBaseMt::GetDragLabelAnchor() const
{
    const int gap = PixelsToTile(kBaseMtLabelGapPixels);
    return CPoint(m_dragCurrent.x + gap, m_dragCurrent.y + gap);
}

CRect CBaseMt::GetDragLabelBounds() const
{
    if (!m_dragging || GetDragLabelText().isEmpty())
        return CRect();
    const CPoint anchor = GetDragLabelAnchor();
    const int font = GetNodeHandleSize();
    return CRect(anchor.x, anchor.y, anchor.x + PixelsToTile(kBaseMtLabelWidthHandles * font),
                 anchor.y + PixelsToTile(2 * font));
}

void CBaseMt::RenderDragLabel(OrvexGDI::CAlphaBitmapRC& context) const
{
    const CPreferences* preferences = CPreferences::Instance();
    if (!m_dragging || (preferences && !preferences->GetDisplayToolReadout()))
        return;
    const QString text = GetDragLabelText();
    if (text.isEmpty())
        return;
    OrvexGDI::CFontSession font(context, MakeFeedbackFont());
    const CPoint anchor = GetDragLabelAnchor();
    const CRect box = context.TextOutBBox(POINT{anchor.x, anchor.y}, text, 0);
    // The text in the handles' colour on a nearly opaque white box, so that it reads over any picture.
    {
        OrvexGDI::CPenSession none(context, CGDIPen::GetNull());
        OrvexGDI::CBrushSession white(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), kBaseMtLabelBoxAlpha));
        context.Rectangle(box);
    }
    OrvexGDI::CPenSession none(context, CGDIPen::GetNull());
    OrvexGDI::CBrushSession ink(context, MakePtr<CGDIBrush>(GetLayerHighlightColour(), kBaseMtLabelInkAlpha));
    context.TextOutBBox(POINT{box.left, box.top}, text, 0, true);
}

QStringList CBaseMt::GetPositionReadout(const CPoint& spreadPoint) const
{
    CPoint at = spreadPoint;
    GetRulerZeroTransform().ApplyTo(at);
    QString x;
    QString y;
    FormatUnitString(x, u"X: %h", {at.x});
    FormatUnitString(y, u"Y: %v", {at.y});
    return {x, y};
}

CRect CBaseMt::GetPositionReadoutBounds(const CPoint& tile) const
{
    const int gap = PixelsToTile(kBaseMtReadoutGapPixels);
    const int font = GetNodeHandleSize();
    const CPoint anchor(tile.x + gap, tile.y + gap);
    return CRect(anchor.x, anchor.y, anchor.x + PixelsToTile(kBaseMtLabelWidthHandles * font),
                 anchor.y + PixelsToTile(3 * font));
}

void CBaseMt::RenderPositionReadout(OrvexGDI::CAlphaBitmapRC& context, const CPoint& tile, const CPoint& spreadPoint) const
{
    const CPreferences* preferences = CPreferences::Instance();
    if (preferences && !preferences->GetDisplayToolReadout())
        return;
    OrvexGDI::CFontSession font(context, MakeFeedbackFont());
    OrvexGDI::CPenSession none(context, CGDIPen::GetNull());
    OrvexGDI::CBrushSession ink(context, MakePtr<CGDIBrush>(GetLayerHighlightColour(), kBaseMtReadoutInkAlpha));
    const CRect bounds = GetPositionReadoutBounds(tile);
    POINT at{bounds.left, bounds.top};
    for (const QString& line : GetPositionReadout(spreadPoint)) {
        const CRect box = context.TextOutBBox(at, line, 0, true);
        at.y = box.bottom;
    }
}

QString CBaseMt::FormatDragStatus(unsigned textId, const CRect& spreadRect) const
{
    CRect ruler = spreadRect;
    GetRulerZeroTransform().ApplyToMaxRect(ruler);
    ruler.NormalizeRect();
    QString out;
    FormatUnitString(out, LoadResString(textId), {RECT{ruler.left, ruler.top, ruler.right, ruler.bottom}});
    return out;
}
