/*
 * Runs the colour flyout around one held fill, which the wheel, the swatches and SetFill each
 * replace. Flyout builds the child controls once the base has made the window, and showFillOnWheel
 * brings the wheel in line with the fill. Wheel changes are passed on while the flyout stays open,
 * whereas a swatch ends it.
 */
#include "platform/ui/ColourControlFlyout.h"

#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/ColourControl.h"
#include "platform/ui/ColourTriangleCtrl.h"
#include "platform/ui/FillCellButton.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace OrvexUiGdi {

CFillCell::CFillCell(const OrvexGDI::CFill& fill, bool colourSwatch)
    : m_fill(fill.Clone()), m_colourSwatch(colourSwatch)
{
}

CFillCell::~CFillCell() = default;

void CFillCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    const QRect inside = rect.adjusted(1, 1, -1, -1);
    // A gradient or a picture shows itself; a colour (and a transparency, by its last level) as a sample.
    if (!m_fill->IsSolid() && !m_fill->IsTransparency() && !m_fill->IsNone())
        DrawFillInRect(painter, *m_fill, inside);
    else if (const OrvexGDI::CColour* colour = m_fill->GetLastColour())
        PaintColourSample(painter, inside, *colour);
    // Either flag, hot or selected, gives the black frame.
    const bool marked = state & (kStateHot | kStateSelected);
    painter.setPen(marked ? QColor(0, 0, 0) : QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(inside.adjusted(0, 0, -1, -1));
}

// The swatch's own text wins, then the colour's name if the cell stands for a plain colour;
// otherwise the tooltip is empty.
QString CFillCell::GetToolTip() const
{
    if (!m_text.isEmpty())
        return m_text;
    const OrvexGDI::CColour* colour = m_fill->GetLastColour();
    if (!m_colourSwatch || !colour)
        return {};
    return colour->GetName();
}

CColourControlFlyout::CColourControlFlyout(const OrvexGDI::CFill& fill) : m_fill(fill.Clone())
{
    SetCreateDim(CRect(0, 0, 185, 500));
}

// The child controls' handlers capture this, so a window still open is destroyed before the
// members go.
CColourControlFlyout::~CColourControlFlyout()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CColourControlFlyout::SetFill(std::unique_ptr<OrvexGDI::CFill> fill)
{
    // A null fill is ignored and the held one stays.
    if (!fill)
        return;
    m_fill = std::move(fill);
    showFillOnWheel();
}

void CColourControlFlyout::SetFill(const OrvexGDI::CFill& fill)
{
    SetFill(fill.Clone());
}

BOOL CColourControlFlyout::Flyout(CPoint point, CWnd* parent)
{
    if (!OUIFlyout::Flyout(point, parent))
        return FALSE;
    buildChildren(*GetWidget());
    return TRUE;
}

void CColourControlFlyout::buildChildren(QWidget& window)
{
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    m_wheel = new ColourTriangleCtrl(true, &window);
    // The width less the layout's 4 pixel margins on both sides: 185 - 8 = 177, which makes the
    // wheel square.
    const int side = GetCreateDim().Width() - 8;
    m_wheel->setFixedHeight(side);
    layout->addWidget(m_wheel);
    m_wheel->OnColourChanged.connect([this] { wheelChanged(); });

    m_more = new QPushButton(QStringLiteral("More Colours..."), &window);
    layout->addWidget(m_more);
    QObject::connect(m_more, &QPushButton::clicked, m_more, [this] { moreClicked(); });

    m_grid = new CGridCategoryCtrl(&window);
    auto palette = std::make_unique<CGridCategoryInfo>();
    palette->SetCellWidth(kSwatchSize);
    palette->SetCellHeight(kSwatchSize);
    palette->SetOpen(true);
    m_grid->AddCategory(std::move(palette));
    layout->addWidget(m_grid, 1);
    m_grid->SetNotifyHandler([this](int code, CGridCategoryCell* cell, QPoint) -> long {
        if (code == CGridCategoryCtrl::kNotifyCellClicked)
            if (const auto* swatch = dynamic_cast<const CFillCell*>(cell))
                ChooseCell(*swatch);
        return 0;
    });

    // The category must exist before owners add swatches to it, and the scrollbar is worked out
    // only once they are in.
    OnPopulatePalette(*m_grid);
    m_grid->RecalcScrollbar();
    showFillOnWheel();
}

// Does nothing before the children exist. SetNewColour raises no change, so this does not loop
// back into wheelChanged and replace the fill.
void CColourControlFlyout::showFillOnWheel()
{
    if (!m_wheel)
        return;
    const OrvexGDI::CColour* colour = m_fill ? m_fill->GetLastColour() : nullptr;
    if (colour)
        m_wheel->SetNewColour(colour->Clone());
    else
        m_wheel->SetUnknownColour();
}

void CColourControlFlyout::wheelChanged()
{
    const OrvexGDI::CColour* colour = m_wheel ? m_wheel->GetColour() : nullptr;
    if (!colour)
        return;
    // Whatever kind of fill was held, even a gradient, the first wheel change turns it into a
    // solid one.
    m_fill = std::make_unique<OrvexGDI::CFillSolid>(*colour);
    OnWheelChanged(*m_fill, m_wheel->IsDragging());
}

void CColourControlFlyout::moreClicked()
{
    // The selector is a dialog of its own: the pop-up closes while it runs, and a fill the owner sets from it
    // is the choice.
    const OrvexGDI::CFill* before = m_fill.get();
    EndFlyout(false);
    OnMoreClicked(*this);
    if (m_fill.get() != before)
        SetChosen();
}

void CColourControlFlyout::ChooseCell(const CFillCell& cell)
{
    // Copied before closing, so the choice is in place when tracking ends and does not depend on
    // the cell.
    m_fill = cell.GetFill().Clone();
    EndFlyout(true);
}

} // namespace OrvexUiGdi
