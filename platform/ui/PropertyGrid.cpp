/*
 * Shows properties as a two-column tree: headings are categories, rows below them are cells with a
 * label on the left and a live editor widget on the right. The cell holds the value and its editor
 * mirrors it. A user's edit runs from the editor's signal into the cell, through changed to the
 * grid's cellChanged, then to the OnValueChanged hook and the owner's handler; setters called by
 * the program skip that path. Each row stores its cell's pointer under Qt::UserRole, which is how
 * the tree walks, the selection and the check marks get back from row to cell.
 */
#include "platform/ui/PropertyGrid.h"

#include "platform/ui/OUIControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>

namespace OrvexUiGdi {

namespace {
constexpr int kPropertyGridDecimals = 3;

// A value typed into the grid: Enter takes the value and stays in the grid, rather than reaching the dialog
// around it, where it would press the default button and close the whole window.
class CPropertyLineEdit final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The base goes first because it emits editingFinished on Enter, which is what takes the
        // value; accepting afterwards has the last word on whether the key travels on.
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->accept();
    }
};
} // namespace

void CPropertyCell::SetEnabled(bool enabled)
{
    // Before the cell is in a grid only the flag is kept; addCell calls this again to bring the
    // new row and editor into line.
    m_enabled = enabled;
    if (m_editor)
        m_editor->setEnabled(enabled);
    if (m_item)
        m_item->setDisabled(!enabled);
}

void CPropertyCell::SetChecked(bool checked)
{
    m_checked = checked;
    // Reports nothing to the owner, since showCheckMark mutes the tree's change signal while it
    // works.
    if (m_grid)
        m_grid->showCheckMark(*this);
}

void CPropertyCell::changed()
{
    if (m_grid)
        m_grid->cellChanged(this);
}

CComboPropertyCell::CComboPropertyCell(int id, const QString& label, const QStringList& items, int position)
    : CPropertyCell(id, label), m_items(items), m_position(-1)
{
    // Goes through SetCurSel for its range check; no editor exists yet, so only m_position is set.
    SetCurSel(position);
}

void CComboPropertyCell::SetCurSel(int position)
{
    // Anything outside the list means no choice: with three items, position 3 becomes -1 and
    // GetText is empty.
    m_position = position >= 0 && position < m_items.size() ? position : -1;
    if (auto* combo = qobject_cast<QComboBox*>(m_editor.data())) {
        // The program is changing the value, not the user, so the combo's signals are held back.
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
    // activated comes only from the user, and also when the present item is picked again, so that
    // is reported as a change too.
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { Choose(index); });
    return combo;
}

COCUnitPropertyCell::COCUnitPropertyCell(int id, const QString& label, double internalValue,
                                         OCUnit::UnitId displayUnit)
    : COCUnitPropertyCell(id, label, OCUnit(internalValue, OCUnit::kInternal), displayUnit)
{
}

COCUnitPropertyCell::COCUnitPropertyCell(int id, const QString& label, const OCUnit& value, OCUnit::UnitId shownUnit)
    : CPropertyCell(id, label), m_value(value), m_unit(shownUnit)
{
}

// The limits may come in either order; sorting them gives std::clamp the low one first, as it
// requires.
COCUnitPropertyCell::COCUnitPropertyCell(int id, const QString& label, const OCUnit& value, OCUnit::UnitId shownUnit,
                                         double minimum, double maximum, bool flag)
    : CPropertyCell(id, label), m_value(value), m_unit(shownUnit), m_hasRange(true),
      m_min(std::min(minimum, maximum)), m_max(std::max(minimum, maximum)), m_flag(flag)
{
}

void COCUnitPropertyCell::SetValue(double value)
{
    // Neither checks the range nor reports a change; a value outside the range is held back only
    // where it is shown.
    m_value.SetValue(value);
    show();
}

void COCUnitPropertyCell::SetDisplayUnit(OCUnit::UnitId unit)
{
    m_unit = unit;
    show();
}

double COCUnitPropertyCell::GetShownValue() const
{
    OCUnit shown = m_value;
    shown.Convert(m_unit);
    const double value = shown.GetValue();
    // The value is converted first, so the limits are compared with the number in the shown unit.
    // Only the result is held: with a range of 1 to 10 a value of 12 shows as 10, while m_value
    // keeps its 12.
    return m_hasRange ? std::clamp(value, m_min, m_max) : value;
}

QString COCUnitPropertyCell::GetText() const
{
    return OCUnit(GetShownValue(), m_unit).Format(m_unit, 0, kPropertyGridDecimals);
}

bool COCUnitPropertyCell::Enter(const QString& text)
{
    OCUnit parsed(0.0, m_unit);
    if (text.trimmed().isEmpty() || !parsed.ParseUnits(text, m_unit)) {
        // Empty or unreadable text changes nothing: the editor gets the old value's text back and
        // no change is reported.
        show();
        return false;
    }
    if (m_hasRange)
        parsed.SetValue(std::clamp(parsed.GetValue(), m_min, m_max));
    // Brought back to the unit m_value already had, so entering a value never changes the unit it
    // is stored in.
    parsed.Convert(m_value.GetUnitId());
    m_value = parsed;
    // The tidied text is in the editor before the owner hears of the change.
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
    auto* edit = new CPropertyLineEdit(GetText());
    edit->setFrame(false);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, edit] {
        // editingFinished comes on Enter and again when focus leaves. Entering untouched text
        // would replace the value by its rounded form, say 1.23456 by 1.235. After a real entry
        // show has already set the text to GetText, so leaving the field does not report it twice.
        if (edit->text() != GetText())
            Enter(edit->text());
    });
    return edit;
}

CCheckBoxPropertyCell::CCheckBoxPropertyCell(int id, const QString& label, const QString& onText,
                                             const QString& offText, bool on)
    : CPropertyCell(id, label), m_onText(onText), m_offText(offText), m_on(on)
{
}

void CCheckBoxPropertyCell::SetCheck(bool on)
{
    m_on = on;
    if (auto* box = qobject_cast<QCheckBox*>(m_editor.data())) {
        // setChecked would emit signals for a change the program made. The text is set as well
        // because it depends on the state.
        const QSignalBlocker blocker(box);
        box->setChecked(on);
        box->setText(GetText());
    }
}

void CCheckBoxPropertyCell::Toggle()
{
    SetCheck(!m_on);
    changed();
}

QWidget* CCheckBoxPropertyCell::createEditor()
{
    auto* box = new QCheckBox(GetText());
    box->setChecked(m_on);
    QObject::connect(box, &QCheckBox::clicked, box, [this](bool on) {
        // By the time clicked arrives the box has flipped but m_on has not, so they differ and
        // Toggle catches up, which also renews the box's text.
        if (on != m_on)
            Toggle();
    });
    return box;
}

CButtonPropertyCell::CButtonPropertyCell(int id, const QString& label, const QString& text,
                                         std::function<void()> pressed)
    : CPropertyCell(id, label), m_text(text), m_pressed(std::move(pressed))
{
}

void CButtonPropertyCell::SetText(const QString& text)
{
    m_text = text;
    if (auto* button = qobject_cast<QPushButton*>(m_editor.data()))
        button->setText(text);
}

void CButtonPropertyCell::Press()
{
    // Checked here as well as by the button, since code can call Press directly. A press does not
    // go through changed: it is an action, not a new value.
    if (IsEnabled() && m_pressed)
        m_pressed();
}

QWidget* CButtonPropertyCell::createEditor()
{
    auto* button = new QPushButton(m_text);
    // In a dialog push buttons are auto-default, so Enter could press this one unasked.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] { Press(); });
    return button;
}

bool CPropertyCategory::IsOpen() const { return m_item && m_item->isExpanded(); }

void CPropertyCategory::SetOpen(bool open)
{
    if (m_item)
        m_item->setExpanded(open);
}

CPropertyGrid::CPropertyGrid(bool toolTips, QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderHidden(true);
    // A grid with one level of headings needs no arrows; AddCategory turns them on with the first
    // nested heading.
    setRootIsDecorated(false);
    setIndentation(8);
    setSelectionMode(QAbstractItemView::NoSelection);
    setToolTipDuration(toolTips ? -1 : 0);
    header()->setStretchLastSection(true);
    // itemChanged comes for any change of a row's data; check marks live in column 0 only.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0)
            itemCheckChanged(item);
    });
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
    // The percentage is the value column's share, and it is kept so that resizeEvent can apply it
    // to a new width.
    m_splitter = std::clamp(percent, 10, 90);
    const int width = viewport()->width();
    // A label is never cut while the values keep a third of the width.
    const int labels = std::min(widestLabel(), width * 2 / 3);
    // At width 300 and 60 percent the labels get 120 pixels. A widest label of 150 raises that to
    // 150, one of 250 only to 200, which is two thirds.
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

CPropertyCategory* CPropertyGrid::AddCategory(const QString& title, qint64 data, CPropertyCategory* parent)
{
    // m_categories owns the category; the parent's list and the returned pointer only refer to it.
    // They stay good as the vector grows, because it moves the unique_ptr and not the category.
    auto category = std::make_unique<CPropertyCategory>();
    category->m_title = title;
    category->m_data = data;
    category->m_parent = parent;
    category->m_item = parent ? new QTreeWidgetItem(parent->m_item, QStringList{title})
                              : new QTreeWidgetItem(this, QStringList{title});
    QFont bold = font();
    bold.setBold(true);
    category->m_item->setFont(0, bold);
    category->m_item->setFirstColumnSpanned(false);
    // Expanding works only on an item already in a tree, which the constructor call above has seen
    // to.
    category->m_item->setExpanded(true);
    if (parent) {
        parent->m_subcategories.push_back(category.get());
        // Nested headings open and close by their own arrows.
        setRootIsDecorated(true);
    }
    m_categories.push_back(std::move(category));
    return m_categories.back().get();
}

std::vector<CPropertyCategory*> CPropertyGrid::GetTopCategories() const
{
    std::vector<CPropertyCategory*> top;
    for (const auto& category : m_categories)
        if (!category->m_parent)
            top.push_back(category.get());
    return top;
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
    // The tree stretches an item widget over its whole cell; the plain holder takes that
    // stretching so the button does not.
    auto* holder = new QWidget;
    button->setParent(holder);
    button->move(0, 0);
    setItemWidget(category->m_item, 1, holder);
    // A holder without a layout offers the row no height of its own, so it is given the button's,
    // or the row could cut the button off.
    holder->setMinimumHeight(button->sizeHint().height());
}

void CPropertyGrid::addCell(CPropertyCategory* category, std::unique_ptr<CPropertyCell> cell)
{
    // Without a category the cell has no place, and it is destroyed as the unique_ptr goes out of
    // scope.
    if (!category || !cell)
        return;
    cell->m_grid = this;
    cell->m_category = category;
    category->m_cells.push_back(cell.get());
    cell->m_item = new QTreeWidgetItem(category->m_item, QStringList{cell->GetLabel()});
    // Needed even with check marks off: it also stores the cell's pointer in the row, and it does
    // nothing until m_item is set.
    showCheckMark(*cell);
    cell->m_editor = cell->createEditor();
    // The tree takes ownership of the editor here; the cell only refers to it.
    setItemWidget(cell->m_item, 1, cell->m_editor);
    cell->SetEnabled(cell->IsEnabled());
    // Comes after every use of cell, which is null once moved from. The category's bare pointer
    // stays good, since the cell itself does not move.
    m_cells.push_back(std::move(cell));
    // The new label may be the widest, so the label column is worked out again.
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
    // When ids repeat, the cell added first is found.
    for (const auto& cell : m_cells)
        if (cell->GetId() == id)
            return cell.get();
    return nullptr;
}

std::vector<CPropertyCell*> CPropertyGrid::VisitCategory(const CPropertyCategory& category)
{
    std::vector<CPropertyCell*> cells;
    // A std::function, because a plain lambda cannot call itself by name.
    const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem* child = item->child(i);
            const QVariant cell = child->data(0, Qt::UserRole);
            // A row with a stored pointer is a cell, one without is a nested heading to walk into.
            // Cells come out in display order: cell 1, a heading holding cell 2, then cell 3 gives
            // 1, 2, 3.
            if (cell.isValid())
                cells.push_back(static_cast<CPropertyCell*>(cell.value<void*>()));
            else
                walk(child);
        }
    };
    if (category.m_item)
        walk(category.m_item);
    return cells;
}

std::vector<CPropertyCell*> CPropertyGrid::VisitGrid() const
{
    std::vector<CPropertyCell*> cells;
    // Only top headings are visited, since VisitCategory goes down into nested ones; visiting
    // those too would list their cells twice.
    for (CPropertyCategory* category : GetTopCategories()) {
        const std::vector<CPropertyCell*> some = VisitCategory(*category);
        cells.insert(cells.end(), some.begin(), some.end());
    }
    return cells;
}

CPropertyCell* CPropertyGrid::GetFirstCell() const
{
    const std::vector<CPropertyCell*> cells = VisitGrid();
    return cells.empty() ? nullptr : cells.front();
}

CPropertyCell* CPropertyGrid::GetCurSel() const
{
    const QTreeWidgetItem* item = currentItem();
    const QVariant cell = item ? item->data(0, Qt::UserRole) : QVariant();
    // Null when nothing is current and also when a heading is, as headings store no pointer.
    return cell.isValid() ? static_cast<CPropertyCell*>(cell.value<void*>()) : nullptr;
}

void CPropertyGrid::SetCurSel(CPropertyCell* cell)
{
    if (!cell || cell->m_grid != this)
        return;
    setCurrentItem(cell->m_item);
    scrollToItem(cell->m_item);
}

void CPropertyGrid::EnableCheckMarks(bool enable)
{
    m_checkMarks = enable;
    // Covers the rows there now; later ones get their mark from addCell.
    for (const auto& cell : m_cells)
        showCheckMark(*cell);
}

namespace {

// Draws the item views' check indicators as two pictures; everything else as the application's style does.
class CheckMarkPictureStyle : public QProxyStyle {
public:
    CheckMarkPictureStyle(const QImage& checked, const QImage& unchecked) : m_checked(checked), m_unchecked(unchecked) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_IndicatorItemViewItemCheck || !option || !painter) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QImage& picture = option->state & State_On ? m_checked : m_unchecked;
        // The picture keeps its shape inside the box: 32 by 16 in a box of 16 by 16 becomes 16 by
        // 8, centred.
        const QSize size = picture.size().scaled(option->rect.size(), Qt::KeepAspectRatio);
        QRect place(QPoint(0, 0), size);
        place.moveCenter(option->rect.center());
        painter->drawImage(place, picture);
    }

private:
    QImage m_checked;
    QImage m_unchecked;
};

} // namespace

void CPropertyGrid::SetCheckboxBitmap(const QImage& checked, const QImage& unchecked)
{
    // Both pictures are needed; with either one missing the present style stays.
    if (checked.isNull() || unchecked.isNull())
        return;
    auto* style = new CheckMarkPictureStyle(checked, unchecked);
    // setStyle does not take ownership, so the grid becomes the parent and the style is deleted
    // with it.
    style->setParent(this);
    setStyle(style);
    viewport()->update();
}

void CPropertyGrid::showCheckMark(CPropertyCell& cell)
{
    if (!cell.m_item)
        return;
    // The calls below make the tree emit itemChanged at once, inside this function. The flag makes
    // itemCheckChanged ignore them, or the program's own update would be reported as the user's
    // click.
    m_settingCheck = true;
    cell.m_item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&cell)));
    if (m_checkMarks) {
        cell.m_item->setFlags(cell.m_item->flags() | Qt::ItemIsUserCheckable);
        cell.m_item->setCheckState(0, cell.m_checked ? Qt::Checked : Qt::Unchecked);
    } else {
        cell.m_item->setFlags(cell.m_item->flags() & ~Qt::ItemIsUserCheckable);
        // Taking the flag away only stops clicks; the box is drawn for as long as the role holds a
        // value, so that is cleared too.
        cell.m_item->setData(0, Qt::CheckStateRole, QVariant());
    }
    m_settingCheck = false;
}

void CPropertyGrid::ClickCheckMark(CPropertyCell* cell)
{
    if (!m_checkMarks || !cell || cell->m_grid != this)
        return;
    // Changes only the row. The tree's itemChanged then leads to itemCheckChanged, which updates
    // m_checked and notifies, so a click made by code takes the same path as the user's.
    cell->m_item->setCheckState(0, cell->m_checked ? Qt::Unchecked : Qt::Checked);
}

void CPropertyGrid::itemCheckChanged(QTreeWidgetItem* item)
{
    if (m_settingCheck || !m_checkMarks)
        return;
    const QVariant data = item->data(0, Qt::UserRole);
    if (!data.isValid())
        return;
    auto* cell = static_cast<CPropertyCell*>(data.value<void*>());
    const bool checked = item->checkState(0) == Qt::Checked;
    // Other changes to a row, such as its text, arrive here too; an unchanged mark means there is
    // nothing to report.
    if (checked == cell->m_checked)
        return;
    // Stored before the notice, so a handler reading the cell sees the new state.
    cell->m_checked = checked;
    notify(kNotifyCheckChanged, cell, cell->m_category);
}

void CPropertyGrid::ClickCategoryButton(CPropertyCategory* category)
{
    // A derived grid that returns non-zero has dealt with the press itself, and the owner is not
    // told. cellChanged follows the same rule.
    if (!category || OnCategoryButton(category) != 0)
        return;
    notify(kNotifyCategoryButton, nullptr, category);
}

void CPropertyGrid::cellChanged(CPropertyCell* cell)
{
    if (OnValueChanged(cell) != 0)
        return;
    notify(kNotifyValueChanged, cell, cell->m_category);
}

void CPropertyGrid::notify(int code, CPropertyCell* cell, CPropertyCategory* category)
{
    // Only one handler is called: when the category handler is set, the plain one hears nothing.
    if (m_categoryHandler) {
        m_categoryHandler(code, cell, category);
        return;
    }
    // The plain handler gets a category's id only for a button press, where cell is null; for
    // other codes the last argument is 0.
    if (m_handler)
        m_handler(code, cell, code == kNotifyCategoryButton && category ? category->GetId() : 0);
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
