/*
 * Shows a letter centred at the zoom, between its spacing lines. SetLetter gathers the objects and
 * their joined bounds, ComputeLayout turns these and the document-unit values into pixels, and
 * paintEvent draws the result, rendering the picture only when none is kept. Whatever changes the
 * picture's size or content must drop it; the spacing setters only ask for a repaint.
 */
#include "assetui/AssetLetterAlignmentEditor.h"

#include "assets/AssetLetter.h"
#include "assets/AssetPreviewRendering.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/OUIControl.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>

namespace {

constexpr OCUnit::UnitId kEditorUnit{OCUnit::kInternal, 1.0};
constexpr int kEditorOutlineTolerance = 1;

// Cuts the fraction off, so the layout works from whole document units.
int editorUnits(const OCUnit& value) { return int(value.GetValue(kEditorUnit.type)); }

} // namespace

CAssetLetterAlignmentEditor::CAssetLetterAlignmentEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("letterEditor"));
    // Qt does not clear the background with this attribute, so paintEvent has to fill the exposed
    // area itself, whether enabled or not.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CAssetLetterAlignmentEditor::~CAssetLetterAlignmentEditor() = default;

bool CAssetLetterAlignmentEditor::CreateFromPlaceholder(QWidget* parent, int id)
{
    if (!parent)
        return false;
    if (!OUIPlaceInsteadOfStatic(*this, parent, id))
        return false;
    show();
    return true;
}

// A null picture means "not rendered"; the next paint that has a layout makes a new one.
void CAssetLetterAlignmentEditor::DropPicture() { m_picture = QImage(); }

void CAssetLetterAlignmentEditor::SetLetter(CAssetLetter* letter)
{
    m_objects.clear();
    m_letter = letter;
    // Emptied before the union, or the last letter's bounds would stay in. With a null letter they
    // remain empty and ComputeLayout returns false.
    m_renderBounds = CRect();
    m_outlineBounds = CRect();
    if (letter) {
        m_objects = letter->GetObjects(true);
        letter->ReleaseObjects();
        for (const CPtr<CBaseDo>& object : m_objects) {
            if (!object)
                continue;
            m_renderBounds.UnionRect(m_renderBounds, object->GetRenderBounds());
            m_outlineBounds.UnionRect(m_outlineBounds, object->GetOutlineBounds(kEditorOutlineTolerance));
        }
    }
    DropPicture();
    update();
}

void CAssetLetterAlignmentEditor::SetLeftSpace(const OCUnit& value)
{
    m_leftSpace = value;
    update();
}

void CAssetLetterAlignmentEditor::SetRightSpace(const OCUnit& value)
{
    m_rightSpace = value;
    update();
}

void CAssetLetterAlignmentEditor::SetYOffset(const OCUnit& value)
{
    m_yOffset = value;
    update();
}

void CAssetLetterAlignmentEditor::SetBaseline(const OCUnit& value)
{
    m_baseline = value;
    update();
}

void CAssetLetterAlignmentEditor::SetZoom(int percent)
{
    m_zoom = percent;
    DropPicture();
    update();
}

bool CAssetLetterAlignmentEditor::ComputeLayout(Layout& layout)
{
    const CRect& b = m_renderBounds;
    const CRect& o = m_outlineBounds;
    // Also keeps the divisions below from dividing by zero.
    if (!m_letter || b.Width() <= 0 || b.Height() <= 0)
        return false;
    // The letter's box: zoom percent of the client area, centred; the letter's shape fitted inside it.
    const int boxWidth = width() * m_zoom / 100;
    const int boxHeight = height() * m_zoom / 100;
    const QRect box((width() - boxWidth) / 2, (height() - boxHeight) / 2, boxWidth, boxHeight);
    // A 400 x 300 view at zoom 50 has a box of 200 x 150 at (100, 75). A letter of 1000 x 500
    // units gets fit 0.2, so r is 200 x 100 at (100, 100).
    const double fit = std::min(double(box.width()) / b.Width(), double(box.height()) / b.Height());
    const int rw = int(b.Width() * fit);
    const int rh = int(b.Height() * fit);
    const QRect r(box.left() + (box.width() - rw) / 2, box.top() + (box.height() - rh) / 2, rw, rh);
    // Taken again from the whole-pixel size, so that the lines agree with the picture as drawn and
    // not with the uncut fit.
    const double kx = double(r.width()) / b.Width();
    const double ky = double(r.height()) / b.Height();
    const int rBottom = r.top() + r.height();
    // The gap below the outline and the vertical offset move the picture down, the baseline moves
    // it up. In the example above, a baseline of 50 units lifts it by 10 pixels and puts the line
    // on row 200 - 10 - 1 = 189.
    layout.target = r.translated(0, int((b.bottom - o.bottom) * ky) - int(editorUnits(m_baseline) * ky) +
                                        int(editorUnits(m_yOffset) * ky));
    // Starts at the outline's left edge, not the render bounds', and a positive space moves it
    // outwards; a negative one moves it into the letter. The right line mirrors this.
    layout.leftLine = r.left() + int((o.left - b.left) * kx) - int(editorUnits(m_leftSpace) * kx);
    layout.baselineRow = rBottom - int(editorUnits(m_baseline) * ky) - 1;
    layout.rightLine = r.left() + r.width() - int((b.right - o.right) * kx) + int(editorUnits(m_rightSpace) * kx);
    return true;
}

const QImage& CAssetLetterAlignmentEditor::LetterPicture(const QSize& size)
{
    // The kept picture is returned whatever size is asked for, so a change of size must go through
    // DropPicture first.
    if (!m_picture.isNull() || size.isEmpty())
        return m_picture;
    if (const CPtr<OrvexGDI::CLtBitmap> bitmap =
            AssetRender::RenderObjectsPreview(size.width(), size.height(), m_objects, false)) {
        // Only a successful rendering is kept and counted; after a failure the next paint tries
        // again.
        m_picture = bitmap->ToImage();
        ++m_renderCount;
    }
    return m_picture;
}

void CAssetLetterAlignmentEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size() == event->oldSize())
        return;
    DropPicture();
    update();
}

void CAssetLetterAlignmentEditor::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Disabled, the view shows only the dialog's background.
    if (!isEnabled()) {
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        return;
    }
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    Layout layout;
    if (!ComputeLayout(layout))
        return;
    // The lines come first, so the letter is painted over them.
    painter.setPen(QPen(QColor(0x7F, 0x7F, 0x7F, 128), 1));
    painter.drawLine(layout.leftLine, 0, layout.leftLine, height());
    painter.drawLine(0, layout.baselineRow, width(), layout.baselineRow);
    painter.drawLine(layout.rightLine, 0, layout.rightLine, height());
    const QImage& picture = LetterPicture(layout.target.size());
    if (!picture.isNull())
        painter.drawImage(layout.target, picture);
}
