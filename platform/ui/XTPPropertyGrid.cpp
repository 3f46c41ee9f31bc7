/*
 * Shows captioned values in a two-column tree and edits the owner's variables in place through raw
 * pointers, so those variables must outlive the items. A category hands each new item to the grid,
 * which makes its tree row and editor and keeps the item. An edit writes the bound variable,
 * refreshes the editor from it and then calls changed, which reaches the grid's virtual handler
 * and, if that returns 0, the owner's callback. Refreshing goes the other way, from variable to
 * editor, with signals blocked so that it notifies nobody.
 */
#include "platform/ui/XTPPropertyGrid.h"

#include "platform/ui/OUIControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSlider>
#include <QSpinBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace OrvexUiGdi {

namespace {
// Month and year only: the day of a month item means nothing to its owner.
const QString kXtpMonthFormat = QStringLiteral("MM/yyyy");
} // namespace

// Just the first line break splits: "Width\nIn pixels\nor more" gives the caption "Width" and the
// description "In pixels\nor more".
CXTPPropertyGridItem::CXTPPropertyGridItem(int id, const QString& caption) : m_id(id)
{
    const qsizetype split = caption.indexOf(QLatin1Char('\n'));
    m_caption = split < 0 ? caption : caption.left(split);
    m_description = split < 0 ? QString() : caption.mid(split + 1);
}

// An item not yet added to a grid has no m_grid, so its value can change with nobody told.
void CXTPPropertyGridItem::changed()
{
    if (m_grid)
        m_grid->itemChanged(this);
}

CXTPPropertyGridItemEnum::CXTPPropertyGridItemEnum(int id, const QString& caption, int* bound)
    : CXTPPropertyGridItem(id, caption), m_bound(bound)
{
}

// Works before and after the editor exists: createEditor copies the entries gathered so far, and
// later ones go straight into the combo. The refresh is needed because Qt selects the first entry
// added to an empty combo, whatever the bound value is.
void CXTPPropertyGridItemEnum::AddConstraint(const QString& text, int data)
{
    m_constraints.emplace_back(text, data);
    if (auto* combo = qobject_cast<QComboBox*>(m_editor.data())) {
        const QSignalBlocker blocker(combo);
        combo->addItem(text, data);
        refresh();
    }
}

// When several entries share a data value, the first one's text is given; an unbound item or an
// unlisted value gives an empty string.
QString CXTPPropertyGridItemEnum::GetValue() const
{
    for (const auto& [text, data] : m_constraints)
        if (m_bound && data == *m_bound)
            return text;
    return {};
}

// A value that no entry has is refused and leaves the variable alone. Choosing the value already
// bound still notifies.
bool CXTPPropertyGridItemEnum::Choose(int data)
{
    for (const auto& constraint : m_constraints) {
        if (constraint.second != data)
            continue;
        // Written before refresh, which reads the variable back into the combo.
        if (m_bound)
            *m_bound = data;
        refresh();
        changed();
        return true;
    }
    return false;
}

QWidget* CXTPPropertyGridItemEnum::createEditor()
{
    auto* combo = new QComboBox;
    for (const auto& [text, data] : m_constraints)
        combo->addItem(text, data);
    QObject::connect(combo, &QComboBox::activated, combo,
                     [this, combo](int index) { Choose(combo->itemData(index).toInt()); });
    return combo;
}

void CXTPPropertyGridItemEnum::refresh()
{
    auto* combo = qobject_cast<QComboBox*>(m_editor.data());
    if (!combo || !m_bound)
        return;
    const QSignalBlocker blocker(combo);
    // findData gives -1 for a value not in the list, which leaves the combo with no entry
    // selected.
    combo->setCurrentIndex(combo->findData(*m_bound));
}

CXTPPropertyGridItemDate::CXTPPropertyGridItemDate(int id, const QString& caption, QDate* bound)
    : CXTPPropertyGridItem(id, caption), m_bound(bound)
{
}

QString CXTPPropertyGridItemDate::GetValue() const
{
    return m_bound && m_bound->isValid() ? m_bound->toString(kXtpMonthFormat) : QString();
}

// Notifies even when the date equals the bound one; the editor's own handler compares first to
// avoid that.
bool CXTPPropertyGridItemDate::Enter(const QDate& date)
{
    if (!date.isValid())
        return false;
    if (m_bound)
        *m_bound = date;
    refresh();
    changed();
    return true;
}

QWidget* CXTPPropertyGridItemDate::createEditor()
{
    auto* edit = new QDateEdit;
    edit->setDisplayFormat(kXtpMonthFormat);
    edit->setFrame(false);
    // Qt's default minimum for a date editor lies in 1752, and an earlier bound date would be
    // moved up to it.
    edit->setMinimumDate(QDate(1, 1, 1));
    edit->setMaximumDate(QDate(9999, 12, 31));
    // Set before the signal is connected, so showing the first value does not count as an edit.
    if (m_bound && m_bound->isValid())
        edit->setDate(*m_bound);
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [this](const QDate& date) {
        // The editor shows no day: the bound date keeps its own.
        const QDate kept = m_bound && m_bound->isValid() ? *m_bound : date;
        // The kept day is cut to the length of the new month: a bound 31 January 2024 moved to
        // February gives min(31, 29), so 29 February 2024.
        const int lastDay = QDate(date.year(), date.month(), 1).daysInMonth();
        const QDate entered(date.year(), date.month(), std::min(kept.day(), lastDay));
        if (!m_bound || entered != *m_bound)
            Enter(entered);
    });
    return edit;
}

// An unset or invalid bound date leaves the editor on its last date, while GetValue gives an empty
// string.
void CXTPPropertyGridItemDate::refresh()
{
    auto* edit = qobject_cast<QDateEdit*>(m_editor.data());
    if (!edit || !m_bound || !m_bound->isValid())
        return;
    const QSignalBlocker blocker(edit);
    edit->setDate(*m_bound);
}

CXTPPropertyGridItemBool::CXTPPropertyGridItemBool(int id, const QString& caption, int* bound)
    : CXTPPropertyGridItem(id, caption), m_bound(bound)
{
}

QString CXTPPropertyGridItemBool::GetValue() const
{
    return m_bound && *m_bound ? QStringLiteral("True") : QStringLiteral("False");
}

// Notifies on every call, even when the value stays the same or no variable is bound.
void CXTPPropertyGridItemBool::Check(bool on)
{
    if (m_bound)
        *m_bound = on ? 1 : 0;
    refresh();
    changed();
}

QWidget* CXTPPropertyGridItemBool::createEditor()
{
    auto* box = new QCheckBox;
    box->setChecked(m_bound && *m_bound);
    QObject::connect(box, &QCheckBox::toggled, box, [this](bool on) { Check(on); });
    return box;
}

void CXTPPropertyGridItemBool::refresh()
{
    auto* box = qobject_cast<QCheckBox*>(m_editor.data());
    if (!box || !m_bound)
        return;
    // toggled fires for setChecked too, so without the blocker a refresh would run Check and
    // notify the owner.
    const QSignalBlocker blocker(box);
    box->setChecked(*m_bound != 0);
}

CXTPPropertyGridItemNumber::CXTPPropertyGridItemNumber(int id, const QString& caption, int* bound)
    : CXTPPropertyGridItem(id, caption), m_bound(bound)
{
}

// The limits may come in either order. They are stored first because narrowing a live editor can
// fire valueChanged and so call Enter: with 80 bound, a new range of 0 to 50 moves the spin box to
// 50, which writes 50 and notifies. With no editor yet, the variable is not touched.
void CXTPPropertyGridItemNumber::SetRange(int low, int high)
{
    m_low = std::min(low, high);
    m_high = std::max(low, high);
    if (auto* box = m_editor ? m_editor->findChild<QSpinBox*>() : nullptr)
        box->setRange(m_low, m_high);
    if (auto* slider = m_editor ? m_editor->findChild<QSlider*>() : nullptr)
        slider->setRange(m_low, m_high);
}

QString CXTPPropertyGridItemNumber::GetValue() const { return m_bound ? QString::number(*m_bound) : QString(); }

void CXTPPropertyGridItemNumber::Enter(int value)
{
    // With the range 0 to 100, 130 becomes 100; if 100 is already bound, nothing is written or
    // notified.
    value = std::clamp(value, m_low, m_high);
    if (!m_bound || *m_bound == value)
        return;
    *m_bound = value;
    refresh();
    changed();
}

QWidget* CXTPPropertyGridItemNumber::createEditor()
{
    auto* editor = new QWidget;
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* slider = new QSlider(Qt::Horizontal, editor);
    auto* box = new QSpinBox(editor);
    // The ranges are set before the signals are connected. With a range of 10 to 20 the new
    // widgets jump from 0 to 10, and a connected handler would write that 10 over the bound value.
    slider->setRange(m_low, m_high);
    box->setRange(m_low, m_high);
    box->setFrame(false);
    layout->addWidget(slider, 1);
    layout->addWidget(box);
    QObject::connect(slider, &QSlider::valueChanged, editor, [this](int value) { Enter(value); });
    QObject::connect(box, &QSpinBox::valueChanged, editor, [this](int value) { Enter(value); });
    // addItem stores this pointer as well, but the refresh below finds the slider and spin box
    // through m_editor and needs it now.
    m_editor = editor;
    refresh();
    return editor;
}

// Keeps the slider and spin box in step after either one is moved. A bound value outside the range
// is shown at the nearest limit but stays as it is in the variable: 130 shows as 100.
void CXTPPropertyGridItemNumber::refresh()
{
    if (!m_editor || !m_bound)
        return;
    if (auto* slider = m_editor->findChild<QSlider*>()) {
        const QSignalBlocker blocker(slider);
        slider->setValue(*m_bound);
    }
    if (auto* box = m_editor->findChild<QSpinBox*>()) {
        const QSignalBlocker blocker(box);
        box->setValue(*m_bound);
    }
}

void CXTPPropertyGridCategory::Expand()
{
    if (m_item)
        m_item->setExpanded(true);
}

void CXTPPropertyGridCategory::addChildItem(std::unique_ptr<CXTPPropertyGridItem> item)
{
    if (m_grid)
        m_grid->addItem(this, std::move(item));
}

CXTPPropertyGrid::CXTPPropertyGrid(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_tree = new QTreeWidget;
    m_tree->setColumnCount(2);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->header()->setStretchLastSection(true);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(m_tree, 1);
    m_verbBar = new QLabel;
    m_verbBar->setTextFormat(Qt::RichText);
    m_verbBar->setVisible(false);
    // The link target is the verb's id in decimal, as showVerbs writes it.
    connect(m_verbBar, &QLabel::linkActivated, this, [this](const QString& link) { ClickVerb(link.toInt()); });
    layout->addWidget(m_verbBar);
    m_help = new QLabel;
    m_help->setWordWrap(true);
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_help->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_help);
    // Category rows belong to no item, so moving to one, or to no row at all, clears the help
    // panel.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        const CXTPPropertyGridItem* shown = nullptr;
        for (const auto& item : m_items)
            if (item->m_item == current)
                shown = item.get();
        showHelp(shown);
    });
}

CXTPPropertyGrid::~CXTPPropertyGrid()
{
    // The editors go with the tree; the items must not reach them afterwards.
    m_items.clear();
}

bool CXTPPropertyGrid::CreateFromStatic(QWidget* parent, int staticId)
{
    return OUIPlaceInsteadOfStatic(*this, parent, staticId);
}

void CXTPPropertyGrid::SetHelpHeight(int height) { m_help->setFixedHeight(std::max(0, height)); }

// The returned pointer stays valid as more categories are added, since the vector holds owning
// pointers and not the objects.
CXTPPropertyGridCategory* CXTPPropertyGrid::AddCategory(const QString& caption)
{
    auto category = std::make_unique<CXTPPropertyGridCategory>();
    category->m_grid = this;
    category->m_caption = caption;
    category->m_item = new QTreeWidgetItem(m_tree, QStringList{caption});
    QFont bold = font();
    bold.setBold(true);
    category->m_item->setFont(0, bold);
    // Qt needs the row to be in a tree before it can span columns; the constructor above has put
    // it there.
    category->m_item->setFirstColumnSpanned(true);
    m_categories.push_back(std::move(category));
    return m_categories.back().get();
}

// A null category or item is ignored, and an item passed that way is destroyed on return.
void CXTPPropertyGrid::addItem(CXTPPropertyGridCategory* category, std::unique_ptr<CXTPPropertyGridItem> item)
{
    if (!category || !item)
        return;
    item->m_grid = this;
    item->m_item = new QTreeWidgetItem(category->m_item, QStringList{item->GetCaption()});
    item->m_item->setToolTip(0, item->GetDescription());
    item->m_editor = item->createEditor();
    // The tree takes ownership of the editor here; m_editor is a QPointer, so it turns null when
    // the tree deletes the widget.
    m_tree->setItemWidget(item->m_item, 1, item->m_editor);
    item->refresh();
    m_items.push_back(std::move(item));
}

// With duplicate ids, the item added first is found.
CXTPPropertyGridItem* CXTPPropertyGrid::FindItem(int id) const
{
    for (const auto& item : m_items)
        if (item->GetID() == id)
            return item.get();
    return nullptr;
}

void CXTPPropertyGrid::Refresh()
{
    for (const auto& item : m_items)
        item->refresh();
}

void CXTPPropertyGrid::AddVerb(const QString& text, int id)
{
    m_verbs.emplace_back(text, id);
    showVerbs();
}

void CXTPPropertyGrid::RemoveAllVerbs()
{
    m_verbs.clear();
    showVerbs();
}

// True means that the id is known, not that the owner heard of it: the grid's own handler may have
// kept the click, or no handler may be set.
bool CXTPPropertyGrid::ClickVerb(int id)
{
    const bool known = std::any_of(m_verbs.begin(), m_verbs.end(), [id](const auto& verb) { return verb.second == id; });
    if (!known)
        return false;
    if (OnVerbClicked(id) != 0)
        return true;
    if (m_handler)
        m_handler(kNotifyVerbClicked, nullptr, id);
    return true;
}

QString CXTPPropertyGrid::GetHelpText() const { return m_help->text(); }

void CXTPPropertyGrid::showVerbs()
{
    QStringList links;
    // The id goes in first and the text last, so a "%1" inside a verb's text is not taken for a
    // placeholder. Escaping shows a text such as "A & B" as written.
    for (const auto& [text, id] : m_verbs)
        links << QStringLiteral("<a href=\"%1\">%2</a>").arg(id).arg(text.toHtmlEscaped());
    m_verbBar->setText(links.join(QStringLiteral(" &nbsp; ")));
    m_verbBar->setVisible(!m_verbs.empty());
}

void CXTPPropertyGrid::showHelp(const CXTPPropertyGridItem* item)
{
    // Both texts go in through one arg call, so a "%2" in the caption is not replaced by the
    // description.
    m_help->setText(item ? QStringLiteral("<b>%1</b><br>%2").arg(item->GetCaption().toHtmlEscaped(),
                                                                  item->GetDescription().toHtmlEscaped())
                         : QString());
}

// The variable already holds the new value here, so a non-zero result stops the owner's
// notification but does not undo the edit.
void CXTPPropertyGrid::itemChanged(CXTPPropertyGridItem* item)
{
    if (OnValueChanged(item) != 0)
        return;
    if (m_handler)
        m_handler(kNotifyValueChanged, item, 0);
}

// The default 0 lets each change go on to the owner's handler; an override returns non-zero to
// keep it.
long CXTPPropertyGrid::OnValueChanged(CXTPPropertyGridItem*) { return 0; }

long CXTPPropertyGrid::OnVerbClicked(int) { return 0; }

} // namespace OrvexUiGdi
