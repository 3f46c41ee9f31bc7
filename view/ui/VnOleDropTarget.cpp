/*
 * Tracks one drag over a drawing view, from the first hover to the leave or drop, and hands the
 * dropped data to the view's import manager. The first hover goes through enter, which caches what
 * the data allows, its size and its grab offset; later hovers only combine those answers with the
 * keys and the cursor. The resulting effect, spread and rectangle are shared state that the status
 * text and the painted outline read. Leaving and dropping both end in endFeedback, so the next
 * drag examines its data afresh.
 */
#include "view/ui/VnOleDropTarget.h"

#include "document/Selection.h"
#include "exchange/ImportMan.h"
#include "platform/common/OCResString.h"
#include "platform/ui/KeyState.h"
#include "platform/win/WinMessages.h"
#include "units/Units.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewImportHost.h"

#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace {

constexpr UINT kDropObjectName = 579;
constexpr UINT kDropProjectTemplate = 1;
constexpr int kDropProjectExtensionField = 4;
constexpr UINT kDropCopyingConnected = 50018;
constexpr UINT kDropCopying = 788;
constexpr UINT kDropMoving = 789;
constexpr UINT kDropLinking = 790;
constexpr UINT kDropDropping = 791;
const QColor kDropOutlineColour(0xFF, 0x60, 0x00);

// The project extension (".mivo") from the document template's strings.
QString dropProjectExtension()
{
    const QStringList fields = LoadResString(kDropProjectTemplate).split(QLatin1Char('\n'));
    // The extension is the fifth newline-separated field. A string with fewer fields gives an
    // empty result, and IsRefusedFileDrag then refuses nothing.
    return fields.size() > kDropProjectExtensionField ? fields[kDropProjectExtensionField].trimmed() : QString();
}

} // namespace

int CVnOleDropTarget::EffectForKeys(UINT keys, bool ownDrag, bool canLink, bool canPaste)
{
    const bool control = keys & kKeyControl;
    int effect = kEffectNone;
    // Link is decided before canPaste is looked at, so it depends on canLink alone. For the view's
    // own drag Ctrl+Shift falls through and counts as plain Ctrl: keys 12 give copy (1), or none
    // if canPaste is false.
    if (!ownDrag && control && (keys & kKeyShift))
        return canLink ? kEffectLink : kEffectNone;
    if (control && (keys & kKeyAlt))
        effect = kEffectCopy | kEffectKeepConnections;
    else if (control || !ownDrag)
        effect = kEffectCopy;
    else
        effect = kEffectMove;
    return canPaste ? effect : kEffectNone;
}

bool CVnOleDropTarget::IsRefusedFileDrag(const QMimeData& data)
{
    const QString first = CImportMan::GetDroppedFileName(&data);
    if (first.isEmpty())
        return false;
    const QString extension = dropProjectExtension();
    return !extension.isEmpty() && first.endsWith(extension, Qt::CaseInsensitive);
}

bool CVnOleDropTarget::enter(const QMimeData& data)
{
    // Set even when the data is refused, so the data is examined once per drag and not on every
    // move.
    m_active = true;
    m_spread = -1;
    m_rect.SetRectEmpty();
    m_size = CSize();
    m_grabOffset = CPoint();
    m_description.clear();
    m_refused = IsRefusedFileDrag(data);
    CImportMan* importer = m_view.GetImportMan();
    // Without an importer m_refused stays false, but both flags are cleared, so EffectForKeys
    // answers none for any keys.
    if (m_refused || !importer) {
        m_canLink = m_canPaste = false;
        return false;
    }
    m_ownDrag = importer->GetInternalDragMode() != 0;
    importer->GetDropInfo(&data, m_size, &m_grabOffset, &m_description);
    if (m_description.isEmpty())
        m_description = LoadResString(kDropObjectName);
    m_canPaste = importer->CanPaste(&data, 0);
    m_canLink = importer->CanPaste(&data, CImportMan::kLink);
    return true;
}

int CVnOleDropTarget::OnDragOver(const QMimeData& data, UINT keyState, const CPoint& point)
{
    if (!m_active)
        enter(data);
    if (m_refused)
        return kEffectNone;
    if (KeyState::IsDown(VK_MENU))
        keyState |= kKeyAlt;
    m_effect = EffectForKeys(keyState, m_ownDrag, m_canLink, m_canPaste);
    // The view's own selection holding a guide is moved, never copied.
    const CSelection* dragged = m_ownDrag ? m_view.GetSelection() : nullptr;
    // Assigning the whole value also drops the keep-connections bit: 0x11 becomes 2.
    if ((m_effect & kEffectCopy) && dragged && dragged->HasUncopyableObject())
        m_effect = kEffectMove;
    if (m_effect == kEffectNone) {
        // Spread -1 with an empty rectangle takes away an outline left from an earlier position.
        updateFeedback(-1, CRect());
        return m_effect;
    }
    CViewImportHost* host = m_view.GetImportHost();
    if (!host)
        return kEffectNone;
    host->SetCursorPoint(point);
    const int spread = host->GetSpreadUnderCursor();
    // The content keeps its place relative to the cursor: point (120, 80) with grab offset (20,
    // 10) puts the top-left at (100, 70).
    const CPoint topLeft(point.x - m_grabOffset.x, point.y - m_grabOffset.y);
    CRect rect = host->TileToSpread(CRect(topLeft, m_size), spread);
    if (m_size.cx > 0 || m_size.cy > 0)
        rect = host->SnapRect(rect, spread);
    updateFeedback(spread, rect);
    return m_effect;
}

void CVnOleDropTarget::updateFeedback(int spread, const CRect& rect)
{
    // Hovers that leave the landing place unchanged cause no repaint.
    if (spread == m_spread && rect == m_rect)
        return;
    m_spread = spread;
    m_rect = rect;
    m_view.Invalidate(FALSE);
    m_view.UpdateMouseFeedback(MouseFeedback::StatusText);
}

void CVnOleDropTarget::endFeedback()
{
    // Read before the reset below, since it decides whether there is an outline to erase.
    const bool shown = m_spread >= 0;
    m_active = false;
    m_refused = false;
    m_ownDrag = false;
    m_spread = -1;
    m_rect.SetRectEmpty();
    m_effect = kEffectNone;
    if (CViewImportHost* host = m_view.GetImportHost())
        host->ClearCursorPoint();
    if (shown)
        m_view.Invalidate(FALSE);
}

void CVnOleDropTarget::OnDragLeave()
{
    endFeedback();
    m_view.UpdateMouseFeedback(MouseFeedback::StatusText);
}

bool CVnOleDropTarget::OnDrop(const QMimeData& data, int effect, const CPoint& point)
{
    if (!m_active)
        enter(data);
    // Both values are copied before endFeedback, which clears m_refused; read afterwards, a
    // refused drag would look acceptable.
    const bool refused = m_refused;
    const CPoint grab = m_grabOffset;
    endFeedback();
    CImportMan* importer = m_view.GetImportMan();
    CViewImportHost* host = m_view.GetImportHost();
    if (refused || effect == kEffectNone || !importer || !host)
        return false;
    // A move sets no flag. Effect 0x11 sets both kCopy and kCopyConnections.
    unsigned flags = 0;
    if (effect & kEffectLink)
        flags |= CImportMan::kLink;
    if (effect & kEffectCopy)
        flags |= CImportMan::kCopy;
    if (effect & kEffectKeepConnections)
        flags |= CImportMan::kCopyConnections;
    host->SetCursorPoint(point);
    CImportSelection added(m_view);
    const bool dropped =
        importer->Paste(&data, flags, CPoint(point.x - grab.x, point.y - grab.y), CImportMan::kAnyFormat, -1);
    host->ClearCursorPoint();
    if (dropped)
        added.SelectAdded();
    m_view.UpdateMouseFeedback(MouseFeedback::ReadOut | MouseFeedback::StatusText | MouseFeedback::RulerMarks);
    return dropped;
}

QString CVnOleDropTarget::GetStatusText() const
{
    if (!m_active)
        return QString();
    UINT verb = kDropDropping;
    // Tested before plain copy, because 0x11 also contains the copy bit and would otherwise match
    // that case first.
    if ((m_effect & kEffectCopy) && (m_effect & kEffectKeepConnections))
        verb = kDropCopyingConnected;
    else if (m_effect & kEffectCopy)
        verb = kDropCopying;
    else if (m_effect & kEffectMove)
        verb = kDropMoving;
    else if (m_effect & kEffectLink)
        verb = kDropLinking;
    QString out;
    const QString text = LoadResString(verb) + QLatin1Char(' ') + m_description;
    // An empty rectangle is reported as a point, any other with its full extent.
    if (m_rect.IsRectEmpty())
        FormatUnitString(out, u"%s: %p", {text, POINT{m_rect.left, m_rect.top}});
    else
        FormatUnitString(out, u"%s: %r", {text, RECT{m_rect.left, m_rect.top, m_rect.right, m_rect.bottom}});
    return out;
}

void CVnOleDropTarget::PaintFeedback(QPainter& painter) const
{
    if (!m_active || m_spread < 0)
        return;
    const O2DLtGeneral toScreen = m_view.GetSpreadToScreenTransform(m_spread, true);
    // Each corner is transformed on its own, so the outline stays correct even if the transform
    // turns the spread.
    CPoint corners[4] = {m_rect.TopLeft(), CPoint(m_rect.right, m_rect.top), m_rect.BottomRight(),
                         CPoint(m_rect.left, m_rect.bottom)};
    QPolygonF outline;
    for (CPoint& corner : corners) {
        toScreen.ApplyTo(corner);
        // The half-pixel shift puts the one-pixel line on pixel centres.
        outline << QPointF(corner.x + 0.5, corner.y + 0.5);
    }
    painter.save();
    painter.setPen(QPen(kDropOutlineColour, 1));
    painter.setBrush(Qt::NoBrush);
    if (m_rect.IsRectEmpty()) {
        // Content of no known size: a small cross where its corner would go.
        const QPointF at = outline.front();
        painter.drawLine(at + QPointF(-6, 0), at + QPointF(6, 0));
        painter.drawLine(at + QPointF(0, -6), at + QPointF(0, 6));
    } else {
        painter.drawPolygon(outline);
    }
    painter.restore();
}
