/*
 * Builds, paints and handles clicks for three kinds of row in the layers control: layers,
 * containers and single objects. Painting puts down a background, a thumbnail box, the name with
 * grey details, and state icons measured back from the right edge; the click handlers work out the
 * same icon positions again, so drawing and hit testing must change together. Changes to the
 * document go through undoable edits or commands rather than being set directly by the row. The
 * rows hold the layer or object they show and call back into the shared control for geometry,
 * previews, icons and invalidation.
 */
#include "controls/LayersCtrlRows.h"

#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "document/LayersEditHint.h"
#include "view/UndoEditLayer.h"
#include "render/ViewRedrawHint.h"
#include "document/Selection.h"
#include "commands/CmdFreeze.h"
#include "commands/ObjectVisibilityCommand.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr unsigned kWebLayerText = 456;
constexpr unsigned kOverlayLayerText = 987;
// First of four consecutive string ids: DrawTitleBar adds an index from 0 to 3 to it, so the four
// texts must stay adjacent and in flag order.
constexpr unsigned kRolloverNormalText = 1033;
constexpr unsigned kObjectNounText = 579;
constexpr unsigned kObjectsNounText = 390;
constexpr unsigned kPointText = 402;
constexpr unsigned kPointsText = 404;
constexpr unsigned k3dText = 2143;
constexpr unsigned kEditLayersRowText = 574;
// A redraw of every view that stops running renders first.
constexpr int kLayerRowsRedrawFlags =
    CViewRedrawHint::kStopRender | CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kInvalidateAll;

// These colours are fixed, while backgrounds and names follow the application palette.
const QColor kLayerRowsGrey(119, 119, 119);
const QColor kLayerRowsRolloverBlue(0, 0, 119);
const QColor kLayerRowsBoxGrey(192, 192, 192);

// a·w + b·(1 − w) per channel.
QColor blendLayerRowColours(const QColor& a, const QColor& b, double w)
{
    // Adding 0.5 before the cast rounds to the nearest integer instead of cutting off. Mixing 255
    // with 0 at weight 0.1 gives 25.5 + 0.5 = 26. The clamp keeps the result valid for QColor.
    auto mix = [w](int x, int y) { return std::clamp(static_cast<int>(x * w + y * (1 - w) + 0.5), 0, 255); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// Red sits in the lowest byte, the reverse of Qt's own QRgb order, so the value can't be passed to
// QColor directly: 0x00FF8000 becomes red 0, green 128, blue 255.
QColor fromColorRef(quint32 colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Read from the palette at each call rather than cached, so the next paint picks up a changed
// theme.
QColor highlightColour()
{
    return QApplication::palette().color(QPalette::Highlight);
}

QColor windowColour()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor windowTextColour()
{
    return QApplication::palette().color(QPalette::Text);
}

void drawRowBackground(QPainter& painter, const QRect& rect, const QColor& pen, const QColor& brush)
{
    painter.save();
    painter.setPen(pen);
    painter.setBrush(brush);
    // A one-pixel outline from drawRect reaches one pixel past the rectangle's width and height,
    // so the rectangle is shrunk to keep the border inside the row.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void drawSelectedBackground(QPainter& painter, const QRect& rect)
{
    // The weight belongs to the window colour: 0.8 leaves a fifth of the highlight in the fill,
    // while the border has it in full.
    drawRowBackground(painter, rect, highlightColour(), blendLayerRowColours(windowColour(), highlightColour(), 0.8));
}

// Marks a row that isn't selected itself but has selected rows below it. The fill holds 8%
// highlight against 20% for a selected row, which keeps the two apart.
void drawFaintBackground(QPainter& painter, const QRect& rect)
{
    drawRowBackground(painter, rect, highlightColour(), blendLayerRowColours(windowColour(), highlightColour(), 0.92));
}

// Draws text from x, clipped at right; returns where the next text starts.
int drawRowText(QPainter& painter, const QString& text, int x, const QRect& rect, int right, const QColor& colour)
{
    // With no room left the position is returned unchanged, so callers can chain texts without
    // checking the space themselves.
    if (text.isEmpty() || x >= right)
        return x;
    painter.setPen(colour);
    const QRect box(x, rect.top(), right - x, rect.height());
    painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
    // The full text width is added even when the text was cut off. The result may then lie beyond
    // the clip edge, which makes the next call in the chain draw nothing.
    return x + painter.fontMetrics().horizontalAdvance(text);
}

// The grey box and the thumbnail inside it.
void drawThumbnailBox(CLayersCtrl& control, QPainter& painter, CPreviewCacheInfo* entry, const QRect& box)
{
    painter.fillRect(box, kLayerRowsBoxGrey);
    // Leaves a one-pixel grey frame. Callers pass the preview rectangle grown by one pixel, so the
    // picture lands exactly on what GetPreviewRect reports.
    const QRect picture = box.adjusted(1, 1, -1, -1);
    control.RequestRowPreview(entry);
    control.DrawRowPreview(painter, entry, picture);
}

// Such layers show fixed names, have no lock icon, texture icon or colour strip, and take their
// own path on a click.
bool isSpecial(const CLayer& layer)
{
    return layer.IsWebLayer() || layer.IsDesignGuideLayer();
}

// Having a spread is not enough: the layer must also be in that spread's list. A click on a layer
// that fails this test is ignored before any index is used.
bool layerInItsSpread(const CLayer& layer)
{
    const CSpread* spread = layer.GetSpread();
    if (!spread)
        return false;
    const auto& layers = spread->GetLayers();
    return std::any_of(layers.begin(), layers.end(), [&](const CPtr<CLayer>& l) { return l.get() == &layer; });
}

QRect objectRowPreviewRect(const CLayersCtrl& control, const OrvexUiGdi::CGridCategoryCell& row, const QRect& rect)
{
    // The 17 pixels after the indent leave a free column before the thumbnail. With the row at 0
    // and an indent of 10, the 22-pixel slot starts at 27 and the picture covers columns 28 to 47.
    const int left = rect.left() + control.GetIndentOf(&row) + 17;
    return QRect(left, rect.top(), 22, rect.height()).adjusted(1, 1, -1, -1);
}

QRect categoryPreviewRect(const CLayersCtrl& control, const OrvexUiGdi::CGridCategoryInfo& row, const QRect& rect,
                          int extra)
{
    // The thumbnail follows the expand button's rectangle, whether or not the button is drawn, so
    // the control's button geometry also decides where the name starts.
    const QRect button = control.GetExpandButtonRect(&row, rect);
    const int left = button.left() + button.width() + extra;
    return QRect(left, rect.top(), 22, rect.height()).adjusted(1, 1, -1, -1);
}

void invalidateUpwards(CLayersCtrl& control, OrvexUiGdi::CGridCategoryCell* row, bool withAncestors)
{
    control.InvalidateCell(row);
    if (!withAncestors)
        return;
    // The walk stops before the topmost category, the one that has no parent itself, so that one
    // is not invalidated. The other ancestors need repainting because their faint background
    // depends on selected rows below them.
    for (OrvexUiGdi::CGridCategoryInfo* parent = row->GetParent(); parent && parent->GetParent();
         parent = parent->GetParent())
        control.InvalidateCell(parent);
}

// The first icon rectangle of container and object rows.
QRect firstObjectIconRect(const QRect& rect)
{
    // Uses left plus width because QRect::right() is one less than that. For a right edge of 300
    // the icon covers columns 283 to 296.
    const int right = rect.left() + rect.width();
    return QRect(right - 17, rect.top() + 4, 14, 14);
}

} // namespace

QString LayersCtrlCountText(int count)
{
    // Just the count 1 takes the singular noun; 0 takes the plural.
    return QStringLiteral("%1 %2").arg(count).arg(LoadResString(count == 1 ? kObjectNounText : kObjectsNounText));
}

QString DescribeLayersCtrlObject(CBaseDo& object)
{
    QString text = object.GetTypeName();
    if (!object.IsGuideOverlay()) {
        if (auto* curve = dynamic_cast<CPolyCurveDo*>(&object)) {
            // A closed curve is shown with one point fewer than its node count, so 5 nodes read as
            // 4 points when closed and as 5 when open.
            const int nodes = curve->GetNodeCount() - (curve->IsShapeClosed() ? 1 : 0);
            text += QStringLiteral(", %1 %2").arg(nodes).arg(LoadResString(nodes == 1 ? kPointText : kPointsText));
        } else if (const CPtr<CContainerDo> container = object.AsContainer()) {
            text += QStringLiteral(", ") + LayersCtrlCountText(container->GetCount());
        }
    }
    if (text.isEmpty())
        return QString();
    // The 3D mark is added after the empty check, so an object without any other description
    // doesn't get parentheses around the mark alone.
    const QString threeD = object.Has3dEffects() ? QLatin1Char(' ') + LoadResString(k3dText) : QString();
    return QLatin1Char('(') + text + threeD + QLatin1Char(')');
}

// ---- CGridLayerCategory ----

CGridLayerCategory::CGridLayerCategory(CLayersCtrl& control, const CPtr<CLayer>& layer)
    : CGridCategoryInfo(layer ? layer->GetName() : QString()), m_control(control), m_layer(layer)
{
}

CGridLayerCategory::~CGridLayerCategory() = default;

bool CGridLayerCategory::IsSpecialLayer() const
{
    return m_layer && isSpecial(*m_layer);
}

// Hands out the layer's own cache entry, not a copy, so it must not be used after the layer is
// gone. Null when the row has no layer.
CPreviewCacheInfo* CGridLayerCategory::GetCacheInfo() const
{
    return m_layer ? &m_layer->GetPreviewCacheInfo() : nullptr;
}

QRect CGridLayerCategory::GetPreviewRect(const QRect& rowRect) const
{
    return categoryPreviewRect(m_control, *this, rowRect, 0);
}

// The ancestor flag is ignored because a layer is a top-level row with no ancestor row to repaint.
void CGridLayerCategory::InvalidateRow(bool)
{
    m_control.InvalidateCell(this);
}

// The space between thumbnail and icon area, in control coordinates. It is empty when the row has
// no rectangle, when the layer has no document, or when the control is too narrow to leave space
// for a name; HitTestName then fails for any point.
QRect CGridLayerCategory::GetNameRect() const
{
    const QRect rect = m_control.GetRowRect(this);
    if (rect.isEmpty() || !m_layer || !m_layer->GetDocument())
        return QRect();
    // QRect::right() is the last column inside the rectangle, so 1 reaches the edge and 3 is the
    // gap before the text.
    const int left = GetPreviewRect(rect).right() + 1 + 3;
    const int right = rect.left() + rect.width() - CLayersCtrl::kLayerIconsWidth;
    return right > left ? QRect(left, rect.top(), right - left, rect.height()) : QRect();
}

bool CGridLayerCategory::HitTestName(const QPoint& clientPoint) const
{
    return GetNameRect().contains(clientPoint);
}

void CGridLayerCategory::DrawTitleBar(QPainter& painter, const QRect& rect, int state)
{
    if (rect.isEmpty() || !m_layer || !m_layer->GetSpread() || !m_layer->GetDocument())
        return;
    CLayer& layer = *m_layer;
    const int right = rect.left() + rect.width();
    // The order sets the priority: selection hides the mask tints, and a mask tint hides the faint
    // mark for selected rows below. A masked layer takes the colour of its mask, not its own, at
    // half the mask row's strength.
    if (state & kStateSelected) {
        drawSelectedBackground(painter, rect);
    } else if (layer.IsMask()) {
        const QColor colour = fromColorRef(layer.GetColour());
        drawRowBackground(painter, rect, blendLayerRowColours(colour, Qt::white, 0.2),
                          blendLayerRowColours(colour, Qt::white, 0.1));
    } else if (const CPtr<CLayer> masking = layer.GetMaskingLayer()) {
        const QColor colour = fromColorRef(masking->GetColour());
        drawRowBackground(painter, rect, blendLayerRowColours(colour, Qt::white, 0.1),
                          blendLayerRowColours(colour, Qt::white, 0.05));
    } else if (m_selectedBelow > 0) {
        drawFaintBackground(painter, rect);
    }
    if (HasChildren())
        DrawExpandButton(painter, m_control.GetExpandButtonRect(this, rect));
    const QRect box = GetPreviewRect(rect).adjusted(-1, -1, 1, 1);
    drawThumbnailBox(m_control, painter, GetCacheInfo(), box);

    // Texts stop where the icon area begins, so a long name can't run under the icons.
    const int clip = right - CLayersCtrl::kLayerIconsWidth;
    int x = box.right() + 1 + 3;
    const QString name = layer.IsWebLayer()           ? LoadResString(kWebLayerText)
                         : layer.IsDesignGuideLayer() ? LoadResString(kOverlayLayerText)
                                                      : layer.GetName();
    x = drawRowText(painter, name + QLatin1Char(' '), x, rect, clip, windowTextColour());
    const quint32 rollover = layer.GetWebFlag();
    // Just the single values 1, 2, 4 and 8 are recognised. For example, 4 gives index 2 and so
    // string 1035; 0 or a combination such as 3 gives -1 and shows no rollover text.
    const int rolloverIndex = rollover == 1 ? 0 : rollover == 2 ? 1 : rollover == 4 ? 2 : rollover == 8 ? 3 : -1;
    if (rolloverIndex >= 0) {
        const QString text = QLatin1Char('(') + LoadResString(kRolloverNormalText + rolloverIndex) +
                             QStringLiteral(") ");
        x = drawRowText(painter, text, x, rect, clip, kLayerRowsRolloverBlue);
    }
    if (layer.GetObjectCount() > 0)
        drawRowText(painter, QLatin1Char('(') + LayersCtrlCountText(layer.GetObjectCount()) + QLatin1Char(')'), x,
                    rect, clip, kLayerRowsGrey);

    // A layer with a recognised rollover flag shows neither state icons nor the colour strip.
    if (rollover != 0 && rolloverIndex >= 0)
        return;
    // Centres the icons, then lifts them by 2 pixels to leave space for the colour strip at the
    // bottom of the row.
    const int y = rect.top() + (rect.height() - CLayersCtrl::kIconSize) / 2 - 2;
    const bool special = isSpecial(layer);
    if (!special) {
        // Frozen and locked share the rightmost place, and frozen wins. The other icons sit in
        // steps of 17 pixels to the left: mask, visibility, texture. OnLButtonUp divides the row
        // by the same steps.
        const bool frozen = layer.GetFrozen();
        m_control.DrawIcon(painter, frozen ? CLayersCtrl::kIconFrozen : CLayersCtrl::kIconLocked, right - 17, y,
                           frozen || layer.HasFlag(CLayer::kLocked));
        m_control.DrawIcon(painter, CLayersCtrl::kIconPaperTexture, right - 68, y, layer.GetPaperTexture());
    }
    m_control.DrawIcon(painter, CLayersCtrl::kIconVisible, right - 51, y, layer.IsVisible());
    m_control.DrawIcon(painter, CLayersCtrl::kIconMask, right - 34, y, layer.IsMask());
    if (!special) {
        // The strip fades from the window colour to the layer's colour over the last columns. It
        // is 3 pixels high, since both corner points of the rectangle are included.
        QLinearGradient gradient(right - 62, 0, right - 2, 0);
        gradient.setColorAt(0, windowColour());
        gradient.setColorAt(1, fromColorRef(layer.GetColour()));
        painter.fillRect(QRect(QPoint(right - 62, rect.bottom() + 1 - 4), QPoint(right - 3, rect.bottom() - 1)),
                         gradient);
    }
}

bool CGridLayerCategory::toggleSpecialLayerVisibility(const QPoint& point, const QRect& rect)
{
    // Only where the visibility icon is drawn; the switch is one undo step like any other layer edit.
    const int right = rect.left() + rect.width();
    // The range is half open: the icon's first column counts, the one just past its last does not.
    if (point.x() < right - 51 || point.x() >= right - 51 + CLayersCtrl::kIconSize)
        return true;
    CVantilDoc* document = m_layer->GetDocument();
    if (!document)
        return true;
    const QString title = LoadResString(kEditLayersRowText);
    {
        // The inner block ends the group before the row is invalidated, so the edit and both
        // broadcasts take place inside it.
        CCmdGroupScope group(document, title);
        group.SetFullRedraw();
        document->DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                auto event = std::make_unique<CUndoEditLayer>(document, m_layer->GetSpread());
                // The layer must go into the event before its visibility flips, so that the event
                // holds the state to return to.
                event->AddLayer(m_layer);
                m_layer->SetVisible(!m_layer->IsVisible());
                return event;
            },
            title);
        CLayersEditHint hint(CLayersEditHint::kChanged);
        hint.AddLayer(m_layer);
        document->BroadcastHint(Broadcast::LayersEdited, &hint);
        CViewRedrawHint redraw(kLayerRowsRedrawFlags);
        document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    InvalidateRow(false);
    return true;
}

// Finds the icon column under the pointer and changes that setting. For ordinary layers it returns
// false after handling a click in the icon area and true when nothing was done; special layers
// return true in either case.
bool CGridLayerCategory::OnLButtonUp(const QPoint& point, const QRect& rect)
{
    if (!m_layer)
        return true;
    if (isSpecial(*m_layer))
        return toggleSpecialLayerVisibility(point, rect);
    const int right = rect.left() + rect.width();
    const int x = point.x();
    if (!layerInItsSpread(*m_layer) || x < right - CLayersCtrl::kLayerIconsWidth)
        return true;
    CSpread* spread = m_layer->GetSpread();
    CVantilDoc* document = m_layer->GetDocument();
    if (!document)
        return true;
    const bool everyFrame = document->IsKeyframeAnimation();
    const int index = LayersCtrlLayerIndex(*spread, m_layer.get());
    // The layer at the same index on every frame of a keyframe animation, else this one alone.
    std::vector<CPtr<CLayer>> targets;
    // Matching goes by position in the layer list, not by name. A frame with too few layers is
    // skipped: index 3 has no counterpart on a frame with 3 layers.
    if (everyFrame) {
        for (int i = 0; i < document->GetSpreadCount(); ++i) {
            const CPtr<CSpread> frame = document->GetSpread(i);
            if (frame && index >= 0 && index < frame->GetLayerCount())
                targets.push_back(frame->GetLayer(index));
        }
    } else {
        targets.push_back(m_layer);
    }

    const QString title = LoadResString(kEditLayersRowText);
    // Held in an optional so that the group can be closed by hand before the last redraw, while an
    // early exit would still close it.
    std::optional<CCmdGroupScope> group(std::in_place, document, title);
    group->SetFullRedraw();
    // Recorded before any change; the step keeps it after the unfreezing commands, so that undo gives back the
    // switches last.
    auto event = std::make_unique<CUndoEditLayer>(document, spread);
    for (const CPtr<CLayer>& target : targets)
        event->AddLayer(target);
    // Runs the change as an undoable edit and gives the prepared event away. The event is moved
    // out, so this may be called once per click; each branch below does so exactly once.
    const auto recordWith = [&](const std::function<void()>& change) {
        document->DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                change();
                return std::move(event);
            },
            title);
    };
    CLayersEditHint hint(CLayersEditHint::kChanged);
    hint.AddLayer(m_layer);
    // The columns are tested from right to left, so each test needs just its left limit. With a
    // right edge of 300, x from 284 up is the lock, 267 to 283 the mask, 250 to 266 visibility,
    // and anything further left in the icon area the paper texture.
    if (x > right - 17) {
        std::vector<CPtr<CLayer>> toggled;
        for (const CPtr<CLayer>& target : targets) {
            // A click on a frozen layer unfreezes it and leaves its lock flag alone. Targets are
            // judged one by one, so on an animation some frames may be unfrozen while others have
            // their lock flipped.
            if (target->GetFrozen()) {
                auto unfreeze = MakePtr<CCmdFreeze>(false, CPtr<CSpread>(target->GetSpread()), document);
                unfreeze->AddLayer(target, target->GetFreezeDPI());
                document->DoCommand(unfreeze);
            } else {
                toggled.push_back(target);
            }
        }
        recordWith([&] {
            for (const CPtr<CLayer>& target : toggled)
                target->SetFlag(CLayer::kLocked, !target->HasFlag(CLayer::kLocked));
        });
    } else if (x > right - 34) {
        // Changes the clicked layer alone, even on a keyframe animation. The whole control is
        // repainted because rows of masked layers take their background from the mask.
        recordWith([&] { m_layer->SetFlag(CLayer::kMask, !m_layer->IsMask()); });
        m_control.update();
    } else if (x > right - 51) {
        recordWith([&] {
            const CLayer* current = spread->GetCurrentLayer();
            // When another layer is current and has this flag set, the click leaves visibility as
            // it is, though the event is still recorded.
            if (current == m_layer.get() || !current || !current->HasFlag(3)) {
                // The new state is read once from the clicked layer and given to all targets, so
                // frames that differed before end up alike instead of each being flipped.
                const bool visible = !m_layer->IsVisible();
                for (const CPtr<CLayer>& target : targets)
                    target->SetVisible(visible);
            }
        });
    } else {
        CLayer* previous = spread->GetCurrentLayer();
        const int previousIndex = spread->GetCurrentLayerIndex();
        // The command carries no layer of its own, so the clicked layer is made current while it
        // runs and the earlier one is put back afterwards. Nothing is put back if there was no
        // current index before.
        const bool switchLayer = previous != m_layer.get() && index >= 0;
        if (switchLayer)
            spread->SetCurrentLayer(index, true);
        // The texture dialog makes its own edit; the layer's settings from before go first in the step.
        recordWith([] {});
        m_control.SendCommand(CLayersCtrl::kApplyPaperTextureCommand);
        if (switchLayer && previousIndex >= 0)
            spread->SetCurrentLayer(previousIndex, true);
    }
    // Each of the four branches ends here, so a handled click in the icon area also clears the
    // object selection. The two broadcasts must enclose the change so that listeners hear of it
    // before and after.
    document->BroadcastHint(Broadcast::SelectionChanging);
    document->GetSelection()->RemoveAll();
    document->BroadcastHint(Broadcast::SelectionChanged);
    document->BroadcastHint(Broadcast::LayersEdited, &hint);
    // Closes the group now, so the extra redraw for animations is sent after the step is complete.
    group.reset();
    if (everyFrame) {
        CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
        document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    InvalidateRow(false);
    return false;
}

// ---- CGridLayerContainerCategory ----

CGridLayerContainerCategory::CGridLayerContainerCategory(CLayersCtrl& control, const CPtr<CBaseDo>& object)
    : CGridCategoryInfo(object ? object->GetDisplayName() : QString()), m_control(control), m_object(object)
{
}

CGridLayerContainerCategory::~CGridLayerContainerCategory() = default;

CPreviewCacheInfo* CGridLayerContainerCategory::GetCacheInfo() const
{
    return m_object ? &m_object->GetPreviewCacheInfo() : nullptr;
}

QRect CGridLayerContainerCategory::GetPreviewRect(const QRect& rowRect) const
{
    // The 2 extra pixels separate the thumbnail from a visible expand button; a container without
    // children draws no button and needs no gap.
    return categoryPreviewRect(m_control, *this, rowRect, HasChildren() ? 2 : 0);
}

void CGridLayerContainerCategory::InvalidateRow(bool withAncestors)
{
    invalidateUpwards(m_control, this, withAncestors);
}

QRect CGridLayerContainerCategory::GetNameRect() const
{
    const QRect rect = m_control.GetRowRect(this);
    if (rect.isEmpty())
        return QRect();
    const int left = GetPreviewRect(rect).right() + 1 + 3;
    // Reserves one icon column, since a container row shows at most one icon: frozen or locked
    // position.
    const int right = rect.left() + rect.width() - 17;
    return right > left ? QRect(left, rect.top(), right - left, rect.height()) : QRect();
}

bool CGridLayerContainerCategory::HitTestName(const QPoint& clientPoint) const
{
    return GetNameRect().contains(clientPoint);
}

// Passes changes of the selected style on to the control; other styles are ignored here.
void CGridLayerContainerCategory::OnStateStyleChanged(int style, bool on)
{
    if (style == kStateSelected)
        m_control.SelectionMarkChanged(this, on);
}

void CGridLayerContainerCategory::DrawTitleBar(QPainter& painter, const QRect& rect, int state)
{
    if (!m_object)
        return;
    // Starts at column 0 instead of the row's left edge, so the background also covers the space
    // to the left of an indented row while its right edge stays put.
    const QRect full(0, rect.top(), rect.left() + rect.width(), rect.height());
    if (state & kStateSelected)
        drawSelectedBackground(painter, full);
    else if (m_selectedBelow > 0)
        drawFaintBackground(painter, full);
    if (HasChildren())
        DrawExpandButton(painter, m_control.GetExpandButtonRect(this, rect));
    const QRect box = GetPreviewRect(rect).adjusted(-1, -1, 1, 1);
    drawThumbnailBox(m_control, painter, GetCacheInfo(), box);
    const int right = rect.left() + rect.width();
    int x = box.right() + 1 + 3;
    x = drawRowText(painter, m_object->GetPlainName(0) + QLatin1Char(' '), x, rect, right, windowTextColour());
    const QString type = m_object->GetTypeName();
    if (!type.isEmpty()) {
        const CPtr<CContainerDo> container = m_object->AsContainer();
        // An object that can't be seen as a container is counted as 0 objects.
        const int count = container ? container->GetCount() : 0;
        drawRowText(painter, QStringLiteral("(%1, %2)").arg(type, LayersCtrlCountText(count)), x, rect, right,
                    kLayerRowsGrey);
    }
    const QRect icon = firstObjectIconRect(rect);
    // Frozen takes priority, so an object that is both frozen and locked shows just the frozen
    // icon.
    if (m_object->IsFrozen())
        m_control.DrawIcon(painter, CLayersCtrl::kIconFrozen, icon.left(), icon.top(), true);
    else if (m_object->HasFlag(CBaseDo::kFlagLockedPosition))
        m_control.DrawIcon(painter, CLayersCtrl::kIconLocked, icon.left(), icon.top(), true);
}

// ---- CGridLayerObjectCell ----

CGridLayerObjectCell::CGridLayerObjectCell(CLayersCtrl& control, const CPtr<CBaseDo>& object)
    : m_control(control), m_object(object)
{
}

CGridLayerObjectCell::~CGridLayerObjectCell() = default;

CPreviewCacheInfo* CGridLayerObjectCell::GetCacheInfo() const
{
    return m_object ? &m_object->GetPreviewCacheInfo() : nullptr;
}

QRect CGridLayerObjectCell::GetPreviewRect(const QRect& rowRect) const
{
    return objectRowPreviewRect(m_control, *this, rowRect);
}

void CGridLayerObjectCell::InvalidateRow(bool withAncestors)
{
    invalidateUpwards(m_control, this, withAncestors);
}

QRect CGridLayerObjectCell::GetNameRect() const
{
    const QRect rect = m_control.GetRowRect(this);
    if (rect.isEmpty())
        return QRect();
    const int left = GetPreviewRect(rect).right() + 1 + 3;
    // Reserves two icon columns, as an object may show a frozen or locked icon and a hidden one
    // together. DrawList clips its text at the same column.
    const int right = rect.left() + rect.width() - 34;
    return right > left ? QRect(left, rect.top(), right - left, rect.height()) : QRect();
}

bool CGridLayerObjectCell::HitTestName(const QPoint& clientPoint) const
{
    return GetNameRect().contains(clientPoint);
}

void CGridLayerObjectCell::OnStateStyleChanged(int style, bool on)
{
    if (style == kStateSelected)
        m_control.SelectionMarkChanged(this, on);
}

void CGridLayerObjectCell::DrawList(QPainter& painter, const QRect& rect, int state)
{
    if (!m_object)
        return;
    if (state & kStateSelected)
        drawSelectedBackground(painter, QRect(0, rect.top(), rect.left() + rect.width(), rect.height()));
    const QRect box = GetPreviewRect(rect).adjusted(-1, -1, 1, 1);
    drawThumbnailBox(m_control, painter, GetCacheInfo(), box);
    QRect icon = firstObjectIconRect(rect);
    const int right = icon.left() - 17;
    int x = box.right() + 1 + 3;
    x = drawRowText(painter, m_object->GetPlainName(0) + QLatin1Char(' '), x, rect, right, windowTextColour());
    drawRowText(painter, DescribeLayersCtrlObject(*m_object), x, rect, right, kLayerRowsGrey);
    bool drawn = true;
    if (m_object->IsFrozen())
        m_control.DrawIcon(painter, CLayersCtrl::kIconFrozen, icon.left(), icon.top(), true);
    else if (m_object->HasFlag(CBaseDo::kFlagLockedPosition))
        m_control.DrawIcon(painter, CLayersCtrl::kIconLocked, icon.left(), icon.top(), true);
    else
        drawn = false;
    // The hidden icon moves one place left only when the first place is taken. OnLButtonUp repeats
    // this rule to find it again.
    if (drawn)
        icon.translate(-17, 0);
    if (m_object->HasFlag(CBaseDo::kFlagHidden))
        m_control.DrawIcon(painter, CLayersCtrl::kIconVisible, icon.left(), icon.top(), true);
}

// Clicking the frozen icon unfreezes the object, and clicking the hidden icon shows it again. The
// locked icon doesn't react. False is returned after unfreezing, true in the remaining cases,
// including after showing the object.
bool CGridLayerObjectCell::OnLButtonUp(const QPoint& point, const QRect& rect)
{
    if (!m_object)
        return true;
    CVantilDoc* document = m_object->GetDocument();
    if (!document)
        return true;
    QRect icon = firstObjectIconRect(rect);
    if (m_object->IsFrozen() && icon.contains(point)) {
        const CPtr<CLayer> layer = m_object->GetLayer();
        auto unfreeze = MakePtr<CCmdFreeze>(false, CPtr<CSpread>(m_object->GetSpread()), document);
        // Takes the freeze resolution from the object's layer, or 96 when the object has none.
        unfreeze->AddObject(m_object, layer ? layer->GetFreezeDPI() : 96);
        document->DoCommand(unfreeze);
        return false;
    }
    // For a frozen or locked object in a row ending at 300, the hidden icon is looked for at
    // columns 266 to 279 instead of 283 to 296.
    if (m_object->IsFrozen() || m_object->HasFlag(CBaseDo::kFlagLockedPosition))
        icon.translate(-17, 0);
    if (m_object->HasFlag(CBaseDo::kFlagHidden) && icon.contains(point) && document->GetSelection()) {
        // Works on an emptied copy of the selection, so the command affects this object alone and
        // the document's own selection stays unchanged.
        CSelection only(*document->GetSelection());
        only.RemoveAll();
        only.AddObject(m_object, m_object->GetSpread());
        document->DoCommand(MakePtr<ObjectVisibilityCommand>(true, only));
    }
    return true;
}

// Compares by identity, so a different layer with the same name or settings is not a match.
int LayersCtrlLayerIndex(const CSpread& spread, const CLayer* layer)
{
    const auto& layers = spread.GetLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].get() == layer)
            return static_cast<int>(i);
    }
    return -1;
}
