/*
 * Lets a line end be shown and picked in a property row. The styles list the row inherits holds
 * the entries and the current one; LineEndValue paints that entry and passes a left click to
 * ShowFlyout, which waits for the flyout, selects the chosen index and reports the change.
 * OnContentChanged repaints the widget.
 */
#include "controls/LineEndsPropertyCell.h"

#include "controls/LineEndFlyout.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/ui/LineStylePreviewer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace {

// The value column: the chosen end drawn on the window colour, with a drop-down arrow at the right.
class LineEndValue : public QWidget {
public:
    explicit LineEndValue(CLineEndsPropertyCell& cell) : m_cell(cell) { setMinimumHeight(18); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        const int button = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = QRect(width() - button, 0, button, height());
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
        const OrvexGDI::CLineStyle* shown = m_cell.GetCurStyle();
        if (!shown)
            return;
        const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        // With a row 200 wide and an arrow 16 wide, the sample starts at 8 and is 168 wide, clear
        // of the arrow.
        OrvexUiGdi::CLineStylePreviewer(*shown, m_cell.GetMask())
            .Draw(painter, rect().adjusted(8, 1, -8 - button, -1), ink);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !rect().adjusted(1, 1, -1, -1).contains(event->position().toPoint()))
            return QWidget::mousePressEvent(event);
        event->accept();
        m_cell.ShowFlyout();
    }

private:
    CLineEndsPropertyCell& m_cell;
};

} // namespace

CLineEndsPropertyCell::CLineEndsPropertyCell(int id, const QString& label, int lineEnd, int endMask)
    : CPropertyCell(id, label)
{
    SetMask(endMask);
    AddLineEnds();
    // A temporary solid line with the wanted end describes the entry to select. Only the start bit
    // of the mask is tested, so a mask of 32 puts the end at the finish.
    CLineStyleSolid shown(1000.0);
    if (endMask & kMaskStarts)
        shown.SetStartLineEnd(lineEnd);
    else
        shown.SetFinishLineEnd(lineEnd);
    SetCurStyle(&shown);
}

int CLineEndsPropertyCell::GetLineEnd() const
{
    const OrvexGDI::CLineStyle* chosen = GetCurStyle();
    if (!chosen)
        return LineEnd::None;
    return chosen->GetLineEnd(GetMask() & kMaskStarts);
}

void CLineEndsPropertyCell::ShowFlyout()
{
    if (m_flyoutShowing || !IsEnabled())
        return;
    // Events still arrive while TrackFlyout waits, and this flag keeps another click from opening
    // a second flyout.
    m_flyoutShowing = true;
    std::vector<std::unique_ptr<OrvexGDI::CLineStyle>> styles;
    // The flyout owns its styles, hence the clones; they go in entry order so that the index it
    // returns fits SetCurSel.
    for (int i = 0; i < GetCount(); ++i)
        styles.push_back(GetStyle(i)->Clone());
    CLineEndFlyout flyout(GetMask());
    flyout.SetLineStyles(std::move(styles));
    flyout.SetCreateDim(CRect(0, 0, kFlyoutWidth, kFlyoutHeight));
    // Right-aligned with the row, just below it.
    QPoint at;
    // An editor 180 wide gives a local x of -40, so the right edges of the row and the flyout
    // meet.
    if (m_editor)
        at = m_editor->mapToGlobal(QPoint(m_editor->width() - kFlyoutWidth, m_editor->height()));
    flyout.TrackFlyout(CPoint(at.x(), at.y()), nullptr);
    m_flyoutShowing = false;
    if (flyout.GetLBPressed() || flyout.GetChosen() < 0)
        return;
    SetCurSel(flyout.GetChosen());
    changed();
}

QWidget* CLineEndsPropertyCell::createEditor()
{
    return new LineEndValue(*this);
}

void CLineEndsPropertyCell::OnContentChanged()
{
    if (m_editor)
        m_editor->update();
}
