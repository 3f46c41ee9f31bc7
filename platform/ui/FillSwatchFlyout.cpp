/*
 * Runs a flyout that offers fills as a grid of swatches. Flyout opens the window, lets the derived
 * class create and fill the grid, and only then selects the swatch equal to the fill given to
 * Init. A click goes through ChooseCell, which closes the flyout, while the edit button goes
 * through EditSelected to EditFill. The window owns the grid and the button, and the flyout
 * watches them through QPointers.
 */
#include "platform/ui/FillSwatchFlyout.h"

#include "platform/gdi/Fill.h"
#include "platform/ui/FillCellButton.h"
#include "platform/win/WinMessages.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

namespace OrvexUiGdi {

CFillSwatchCell::CFillSwatchCell(int index, const OrvexGDI::CFill& fill, const QString& name,
                                 const QString& description)
    : CFillCell(fill, false), m_index(index), m_name(name), m_description(description)
{
}

void CFillSwatchCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    const QRect inside = rect.adjusted(2, 2, -2, -2);
    DrawFillInRect(painter, GetFill(), inside);
    // Hot and selected swatches look alike: both get the black outline instead of the grey one.
    const bool marked = state & (kStateHot | kStateSelected);
    painter.setPen(marked ? QColor(0, 0, 0) : QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(inside.adjusted(0, 0, -1, -1));
}

CFillSwatch::CFillSwatch(QWidget* parent) : CGridCategoryCtrl(parent)
{
    auto category = std::make_unique<CGridCategoryInfo>();
    category->SetCellWidth(kCellSize);
    category->SetCellHeight(kCellSize);
    category->SetOpen(true);
    // The category passes to the grid, and m_category only points at it.
    m_category = AddCategory(std::move(category));
}

void CFillSwatch::SetCellSize(int side)
{
    m_category->SetCellWidth(side);
    m_category->SetCellHeight(side);
}

int CFillSwatch::GetCellSize() const
{
    return m_category->GetCellWidth();
}

CFillSwatchCell* CFillSwatch::SetCell(int position, std::unique_ptr<CFillSwatchCell> cell)
{
    if (!cell)
        return nullptr;
    cell->SetPosition(position);
    int row = 0;
    // Stops at the first cell with a greater position, so an equal position goes after the ones
    // present: with cells at 0, 2 and 5, a new cell at 2 enters at row 2.
    while (row < GetCellCount() && GetCellAt(row)->GetPosition() <= position)
        ++row;
    return static_cast<CFillSwatchCell*>(InsertRow(std::move(cell), m_category, row));
}

int CFillSwatch::GetCellCount() const
{
    return GetNumOfItems(m_category);
}

CFillSwatchCell* CFillSwatch::GetCellAt(int row) const
{
    return dynamic_cast<CFillSwatchCell*>(GetAt(m_category, row));
}

CFillSwatchCell* CFillSwatch::GetSelectedCell() const
{
    return dynamic_cast<CFillSwatchCell*>(GetCurSel());
}

CFillSwatchCell* CFillSwatch::FindFill(const OrvexGDI::CFill& fill) const
{
    for (int row = 0; row < GetCellCount(); ++row) {
        if (CFillSwatchCell* cell = GetCellAt(row); cell && cell->GetFill() == fill)
            return cell;
    }
    return nullptr;
}

CFillSwatchFlyoutBase::CFillSwatchFlyoutBase(bool, bool, bool, bool editButton) : m_editButton(editButton)
{
    SetCreateDim(CRect(0, 0, 200, 240));
}

CFillSwatchFlyoutBase::~CFillSwatchFlyoutBase()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CFillSwatchFlyoutBase::Init(int, const CRect& rect, CWnd* owner, UINT ownerId,
                                 const OrvexGDI::CFill* current)
{
    // An empty rectangle keeps the 200 x 240 size set by the constructor.
    if (!rect.IsRectEmpty())
        SetCreateDim(rect);
    // The owner is held by a plain pointer and must outlive its use in NotifyOwner; m_parent
    // clears itself when its widget goes.
    m_owner = owner;
    m_ownerId = ownerId;
    m_parent = owner ? owner->GetWidget() : nullptr;
    m_current = current ? current->Clone() : nullptr;
}

std::unique_ptr<CFillSwatch> CFillSwatchFlyoutBase::CreateSwatch()
{
    return std::make_unique<CFillSwatch>();
}

BOOL CFillSwatchFlyoutBase::Flyout(CPoint point, CWnd* parent)
{
    // The base call comes first because the layout below needs the window it creates.
    if (!OUIFlyout::Flyout(point, parent))
        return FALSE;
    QWidget& window = *GetWidget();
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    std::unique_ptr<CFillSwatch> swatch = CreateSwatch();
    if (!swatch)
        return FALSE;
    // From here the grid belongs to the window as its child, and m_swatch becomes null when the
    // window deletes it.
    m_swatch = swatch.release();
    m_swatch->setParent(&window);
    layout->addWidget(m_swatch, 1);
    // The cells must be in place before FindFill looks for the current fill.
    AddCells(0);
    m_swatch->SetNotifyHandler([this](int code, CGridCategoryCell* cell, QPoint) -> long {
        if (auto* swatchCell = dynamic_cast<CFillSwatchCell*>(cell); swatchCell &&
                                                                     code == CGridCategoryCtrl::kNotifyCellClicked)
            ChooseCell(*swatchCell);
        return 0;
    });
    if (m_current) {
        // A current fill that matches no swatch leaves the selection alone, and OnSelectionChanged
        // is not called.
        if (CFillSwatchCell* shown = m_swatch->FindFill(*m_current)) {
            // The handler above reacts to clicks only, so a selection made from code is announced
            // by hand.
            m_swatch->SetCurSel(shown, false, false, true);
            OnSelectionChanged();
        }
    }
    m_swatch->RecalcScrollbar();

    if (m_editButton) {
        m_edit = new QPushButton(QStringLiteral("Edit..."), &window);
        layout->addWidget(m_edit);
        QObject::connect(m_edit, &QPushButton::clicked, m_edit, [this] { EditSelected(); });
    }
    return TRUE;
}

void CFillSwatchFlyoutBase::ChooseCell(CFillSwatchCell& cell)
{
    if (m_swatch)
        m_swatch->SetCurSel(&cell, false, false, false);
    // Called before the flyout ends, so the derived class has taken up the new selection by the
    // time it closes.
    OnSelectionChanged();
    EndFlyout(true);
}

void CFillSwatchFlyoutBase::EditSelected(CFillSwatchCell* cell)
{
    if (!m_swatch)
        return;
    if (cell) {
        m_swatch->SetCurSel(cell, false, false, false);
        OnSelectionChanged();
    }
    // The editor is edited only for a chosen swatch: with none there is nothing to edit.
    if (!m_swatch->GetSelectedCell())
        return;
    // The owner is not told here; that is left to NotifyOwner, which derived classes can call.
    EditFill();
}

void CFillSwatchFlyoutBase::NotifyOwner()
{
    // The message carries the flyout's handle, so without a window nothing is sent.
    if (!GetSafeHwnd())
        return;
    // What the editor made is the choice, whether or not the flyout closed while it ran.
    if (IsTracking())
        EndFlyout(true);
    else
        SetChosen();
    // The id goes in the low word and the code in the high word: id 500 gives 0x010001F4. Only the
    // low 16 bits of the id survive.
    if (m_owner)
        m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(m_ownerId), WORD(kNotifyFillEdited)),
                             LPARAM(GetSafeHwnd()));
}

} // namespace OrvexUiGdi
