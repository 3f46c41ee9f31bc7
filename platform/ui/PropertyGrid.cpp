#include "platform/ui/PropertyGrid.h"

#include "platform/ui/OUIControl.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>

namespace OrvexUiGdi {

namespace {
constexpr int kPropertyGridDecimals = 3;
}

void CPropertyCell::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_editor)
        m_editor->setEnabled(enabled);
    if (m_item)
        m_item->setDisabled(!enabled);
}

void CPropertyCell::changed()
{
    if (m_grid)
        m_grid->cellChanged(this);
}

CComboPropertyCell::CComboPropertyCell(int id, const QString& label, const QStringList& items, int position)
    : CPropertyCell(id, label), m_items(items), m_position(-1)
{
    SetCurSel(position);
}

void CComboPropertyCell::SetCurSel(int position)
{
    m_position = position >= 0 && position < m_items.size() ? position : -1;
    if (auto* combo = qobject_cast<QComboBox*>(m_editor.data())) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(m_position);
    }
}

QString CComboPropertyCell::GetText() const
{
    return m_position >= 0 ? m_items.at(m_position) : QString();
}

void CComboPropertyCell::Choose(int position)
{
    SetCurSel(position);
    changed();
}

QWidget* CComboPropertyCell::createEditor()
{
    auto* combo = new QComboBox;
    combo->addItems(m_items);
    combo->setCurrentIndex(m_position);
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { Choose(index); });
    return combo;
}

COCUnitPropertyCell::COCUnitPropertyCell(int id, const QString& label, double internalValue,
                                         OCUnit::UnitId displayUnit)
    : CPropertyCell(id, label), m_value(internalValue), m_unit(displayUnit)
{
}

void COCUnitPropertyCell::SetValue(double internalValue)
{
    m_value = internalValue;
    show();
}

void COCUnitPropertyCell::SetDisplayUnit(OCUnit::UnitId unit)
{
    m_unit = unit;
    show();
}

QString COCUnitPropertyCell::GetText() const
{
    OCUnit value(m_value, OCUnit::kInternal);
    value.Convert(m_unit);
    return value.Format(m_unit, 0, kPropertyGridDecimals);
}

bool COCUnitPropertyCell::Enter(const QString& text)
{
    OCUnit parsed(0.0, m_unit);
    if (text.trimmed().isEmpty() || !parsed.ParseUnits(text, m_unit)) {
        show();
        return false;
    }
    parsed.Convert({OCUnit::kInternal, 1.0});
    m_value = parsed.GetValue();
    show();
    changed();
    return true;
}

void COCUnitPropertyCell::show()
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_editor.data()))
        edit->setText(GetText());
}

QWidget* COCUnitPropertyCell::createEditor()
{
    auto* edit = new QLineEdit(GetText());
    edit->setFrame(false);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, edit] {
        if (edit->text() != GetText())
            Enter(edit->text());
    });
    return edit;
}

CPropertyGrid::CPropertyGrid(bool toolTips, QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(8);
    setSelectionMode(QAbstractItemView::NoSelection);
    setToolTipDuration(toolTips ? -1 : 0);
    header()->setStretchLastSection(true);
}

CPropertyGrid::~CPropertyGrid()
{
    // The editors go with the tree; the cells must not reach them afterwards.
    m_cells.clear();
}

bool CPropertyGrid::CreateFromStatic(QWidget* parent, int staticId)
{
    return OUIPlaceInsteadOfStatic(*this, parent, staticId);
}

void CPropertyGrid::ChangeSplitter(int percent)
{
    m_splitter = std::clamp(percent, 10, 90);
    const int width = viewport()->width();
    // A label is never cut while the values keep a third of the width.
    const int labels = std::min(widestLabel(), width * 2 / 3);
    setColumnWidth(0, std::max(width * (100 - m_splitter) / 100, labels));
}

int CPropertyGrid::widestLabel() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const auto& cell : m_cells)
        widest = std::max(widest, metrics.horizontalAdvance(cell->GetLabel()));
    // The cells stand one level in, below their heading; a little room after the text.
    return widest + indentation() + 2 * metrics.averageCharWidth();
}

void CPropertyGrid::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    ChangeSplitter(m_splitter);
}

CPropertyCategory* CPropertyGrid::AddCategory(const QString& title, int id)
{
    auto category = std::make_unique<CPropertyCategory>();
    category->m_title = title;
    category->m_id = id;
    category->m_item = new QTreeWidgetItem(this, QStringList{title});
    QFont bold = font();
    bold.setBold(true);
    category->m_item->setFont(0, bold);
    category->m_item->setFirstColumnSpanned(false);
    category->m_item->setExpanded(true);
    m_categories.push_back(std::move(category));
    return m_categories.back().get();
}

void CPropertyGrid::SetCategoryButton(CPropertyCategory* category, const QImage& picture, const QString& toolTip)
{
    if (!category)
        return;
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setToolTip(toolTip);
    if (!picture.isNull())
        button->setIcon(QPixmap::fromImage(picture));
    else
        button->setText(QStringLiteral("…"));
    connect(button, &QToolButton::clicked, this, [this, category] { ClickCategoryButton(category); });
    category->m_button = button;
    auto* holder = new QWidget;
    button->setParent(holder);
    button->move(0, 0);
    setItemWidget(category->m_item, 1, holder);
    holder->setMinimumHeight(button->sizeHint().height());
}

void CPropertyGrid::addCell(CPropertyCategory* category, std::unique_ptr<CPropertyCell> cell)
{
    if (!category || !cell)
        return;
    cell->m_grid = this;
    cell->m_item = new QTreeWidgetItem(category->m_item, QStringList{cell->GetLabel()});
    cell->m_editor = cell->createEditor();
    setItemWidget(cell->m_item, 1, cell->m_editor);
    cell->SetEnabled(cell->IsEnabled());
    m_cells.push_back(std::move(cell));
    ChangeSplitter(m_splitter);
}

void CPropertyGrid::Clear()
{
    m_cells.clear();
    m_categories.clear();
    clear();
}

CPropertyCell* CPropertyGrid::FindCell(int id) const
{
    for (const auto& cell : m_cells)
        if (cell->GetId() == id)
            return cell.get();
    return nullptr;
}

void CPropertyGrid::ClickCategoryButton(CPropertyCategory* category)
{
    if (!category || OnCategoryButton(category) != 0)
        return;
    if (m_handler)
        m_handler(kNotifyCategoryButton, nullptr, category->GetId());
}

void CPropertyGrid::cellChanged(CPropertyCell* cell)
{
    if (OnValueChanged(cell) != 0)
        return;
    if (m_handler)
        m_handler(kNotifyValueChanged, cell, 0);
}

long CPropertyGrid::OnValueChanged(CPropertyCell*)
{
    return 0;
}

long CPropertyGrid::OnCategoryButton(CPropertyCategory*)
{
    return 0;
}

} // namespace OrvexUiGdi
