/*
 * Shows font features as rows with check boxes under group headings, with a sample drawn in the
 * last column. m_rows runs parallel to the tree's top-level items, so both must be inserted into
 * at the same index and cleared together. m_samples is keyed by row number and is emptied whenever
 * rows shift or the base attributes change. AddGroupRow sets the place where the following
 * AddFeatureRow calls insert. Clicks and the space key both go through ToggleRow, and
 * WriteSettings turns the checks into feature values.
 */
#include "controls/OtFeatureList.h"

#include "controls/StoryPreviewChar.h"
#include "platform/common/OCResString.h"
#include "platform/textengine/OpenTypeAtt.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <set>

namespace {

// The same id as kNotInFontText in OpenTypeFeatureControls.h; the two have to stay equal.
constexpr UINT kOtlNotInFontText = 30045;   // "(Not in this font)"
constexpr int kOtlHeadingIndent = 10;
constexpr int kOtlSampleWidth = 600;

// The weight is the share of a: 0.3 mixes 30% of a with 70% of b.
QColor otlBlend(const QColor& a, const QColor& b, double weight)
{
    return QColor::fromRgbF(float(a.redF() * weight + b.redF() * (1 - weight)),
                            float(a.greenF() * weight + b.greenF() * (1 - weight)),
                            float(a.blueF() * weight + b.blueF() * (1 - weight)));
}

} // namespace

// Paints rows in three ways: a heading as one band, ordinary columns through the base class, and
// the last column with a sample or a note that the font lacks the feature.
class OtFeatureList::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(OtFeatureList* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The set row height is a minimum, so a taller font still gets the room it needs.
        size.setHeight(std::max(size.height(), m_list->m_minRowHeight));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int last = m_list->columnCount() - 1;
        if (row < 0 || row >= m_list->RowCount())
            return;
        if (m_list->IsGroupRow(row)) {
            // Column 0 draws the band for the whole row; another column painting here would cover
            // it.
            if (index.column() == 0)
                paintGroup(painter, option, row);
            return;
        }
        if (index.column() != last) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QStyledItemDelegate::paint(painter, plain, index);
        if (!m_list->GetRow(row).hasSample) {
            painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              LoadResString(kOtlNotInFontText));
            return;
        }
        const QImage sample = m_list->RenderSample(row, option.rect.height());
        // Drawn unscaled from the sample's left edge, so a narrow column cuts the text off instead
        // of shrinking it.
        painter->drawImage(option.rect.topLeft(), sample, QRect(QPoint(0, 0), option.rect.size()));
    }

private:
    // A band across the whole row with the heading of its last column.
    void paintGroup(QPainter* painter, const QStyleOptionViewItem& option, int row) const
    {
        // The width comes from the viewport because option.rect describes just one cell.
        const QRect band(0, option.rect.top(), m_list->viewport()->width(), option.rect.height());
        const QPalette& palette = option.palette;
        const QColor light = palette.color(QPalette::Light);
        const QColor face = palette.color(QPalette::Button);
        painter->save();
        QLinearGradient gradient(band.topLeft(), band.bottomLeft());
        gradient.setColorAt(0.0, otlBlend(light, face, 0.3));
        // The stops at 0.33 and 0.34 are nearly on top of each other, which makes a sharp edge a
        // third of the way down: the band brightens to full light, drops to 70% and fades to 30%.
        gradient.setColorAt(0.33, light);
        gradient.setColorAt(0.34, otlBlend(light, face, 0.7));
        gradient.setColorAt(1.0, otlBlend(light, face, 0.3));
        painter->fillRect(band, gradient);
        painter->setPen(otlBlend(light, palette.color(QPalette::Dark), 0.5));
        painter->drawLine(band.bottomLeft(), band.bottomRight());
        painter->setPen(palette.color(QPalette::ButtonText));
        painter->drawText(band.adjusted(kOtlHeadingIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          m_list->GetRowText(row, m_list->columnCount() - 1));
        painter->restore();
    }

    OtFeatureList* m_list;
};

OtFeatureList::OtFeatureList(QWidget* parent) : QTreeWidget(parent), m_sampler(std::make_unique<StoryPreviewChar>())
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(false);
    // The view does not own its delegate; the list is passed as its parent and deletes it.
    setItemDelegate(new Delegate(this));
}

OtFeatureList::~OtFeatureList() = default;

void OtFeatureList::SetGlyphAtts(const Lettrix::CGlyphAttsFlat& atts)
{
    // Equal attributes keep the samples already made. Any change drops them, since each one is
    // built from m_base.
    if (atts == m_base)
        return;
    m_base = atts;
    m_samples.clear();
    viewport()->update();
}

int OtFeatureList::AddFeatureRow(Lettrix::OpenTypeFeature::Type feature, int setting, bool hasSample)
{
    // Inserts at the remembered place and then moves it on by one, so rows added in turn stay in
    // that order below their heading.
    const int at = std::clamp(m_insertAt, 0, RowCount());
    auto* item = new QTreeWidgetItem();
    // Without the user-checkable flag the tree does not flip the box itself. A click on it would
    // otherwise count twice, once there and once in ToggleRow.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(0, Qt::Unchecked);
    insertTopLevelItem(at, item);
    m_rows.insert(m_rows.begin() + at, Row {feature, setting, hasSample});
    m_samples.clear();
    m_insertAt = at + 1;
    return at;
}

int OtFeatureList::AddGroupRow(const QString& heading, bool available)
{
    // An unavailable group goes to the end. An available one goes above the trailing run of rows
    // without samples, so those stay at the bottom. With rows of hasSample true, true, false,
    // false, the place moves from 4 back to 2.
    m_insertAt = RowCount();
    if (available) {
        while (m_insertAt > 0 && !m_rows[size_t(m_insertAt) - 1].hasSample)
            --m_insertAt;
    }
    const int at = m_insertAt;
    auto* item = new QTreeWidgetItem();
    item->setFlags(Qt::ItemIsEnabled);
    insertTopLevelItem(at, item);
    // The heading stores its availability as hasSample, so an unavailable heading counts as part
    // of the trailing run. Feature 0 marks it as standing for no feature.
    m_rows.insert(m_rows.begin() + at, Row {0, 0, available});
    // The text goes into the last column, which is where paintGroup reads it.
    item->setText(std::max(0, columnCount() - 1), heading);
    // Has an effect only once the item is in the tree, so it follows the insertion.
    item->setFirstColumnSpanned(true);
    m_samples.clear();
    m_insertAt = at + 1;
    return at;
}

void OtFeatureList::DeleteAllRows()
{
    clear();
    m_rows.clear();
    m_samples.clear();
    m_insertAt = 0;
}

void OtFeatureList::SetRowHeight(int pixels)
{
    m_minRowHeight = pixels;
    // Lays the rows out again so that the delegate is asked for their new heights.
    doItemsLayout();
}

QString OtFeatureList::GetRowText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void OtFeatureList::SetRowText(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        item->setText(column, text);
        // The sample is drawn from the row's text, so this row's picture is out of date; the other
        // rows keep theirs.
        m_samples.erase(row);
    }
}

bool OtFeatureList::IsChecked(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && !IsGroupRow(row) && item->checkState(0) == Qt::Checked;
}

void OtFeatureList::SetChecked(int row, bool checked)
{
    if (QTreeWidgetItem* item = topLevelItem(row); item && !IsGroupRow(row))
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

int OtFeatureList::SelectedRow() const
{
    const QTreeWidgetItem* item = currentItem();
    // An item can be current without being selected, and that counts as no selection.
    return item && item->isSelected() ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

void OtFeatureList::SelectRow(int row)
{
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
    }
}

void OtFeatureList::ToggleRow(int row)
{
    if (row < 0 || row >= RowCount() || IsGroupRow(row))
        return;
    const Row& toggled = m_rows[size_t(row)];
    // The value the feature will have: 0 when the row was on, else its setting plus 1. With
    // settings 0, 1 and 2, toggling the unchecked middle row gives 2, which checks it and clears
    // its neighbours. Toggling it again gives 0, which matches no row. Rows of other features keep
    // their checks.
    const int value = IsChecked(row) ? 0 : toggled.setting + 1;
    for (int r = 0; r < RowCount(); ++r) {
        if (m_rows[size_t(r)].feature == toggled.feature)
            SetChecked(r, value == m_rows[size_t(r)].setting + 1);
    }
    // Called last, so the listener sees the checks already settled.
    if (m_toggled)
        m_toggled(row);
}

void OtFeatureList::WriteSettings(Lettrix::COpenTypeAtt& att, Lettrix::OpenTypeFeature::Type feature) const
{
    std::map<Lettrix::OpenTypeFeature::Type, int> values;
    for (int r = 0; r < RowCount(); ++r) {
        const Row& row = m_rows[size_t(r)];
        // A feature argument of 0 writes every feature in the list; headings are passed over.
        if (row.feature == 0 || (feature != 0 && row.feature != feature))
            continue;
        // Looking the feature up creates its entry as 0, so a feature with no checked row is
        // written as off and not left at its old value.
        int& value = values[row.feature];
        if (IsChecked(r))
            value = row.setting + 1;
    }
    for (const auto& [f, value] : values)
        att.SetValue(f, value);
}

bool OtFeatureList::HandleKey(int key)
{
    const int count = RowCount();
    const int selected = SelectedRow();
    // Moves one row and hops over a heading in the way; -1 means there is no row to go to.
    auto step = [this, count](int from, int direction) {
        int to = from + direction;
        if (to >= 0 && to < count && IsGroupRow(to))
            to += direction;
        return to >= 0 && to < count ? to : -1;
    };
    switch (key) {
    case Qt::Key_Space:
        // With nothing selected this passes -1, which ToggleRow ignores.
        ToggleRow(selected);
        return true;
    case Qt::Key_Home:
        if (count > 0)
            SelectRow(IsGroupRow(0) && count > 1 ? 1 : 0);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int direction = key == Qt::Key_Up ? -1 : 1;
        // With no selection, Down starts from the top and Up does nothing. The key still counts as
        // handled, so the tree's own navigation does not run.
        const int to = selected < 0 ? (direction > 0 ? step(-1, 1) : -1) : step(selected, direction);
        if (to >= 0)
            SelectRow(to);
        return true;
    }
    default:
        return false;
    }
}

void OtFeatureList::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event->key()))
        QTreeWidget::keyPressEvent(event);
}

void OtFeatureList::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so the row is selected before the toggle listener is called.
    QTreeWidget::mousePressEvent(event);
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
        ToggleRow(indexOfTopLevelItem(item));
}

QImage OtFeatureList::RenderSample(int row, int height) const
{
    if (row < 0 || row >= RowCount() || height <= 2)
        return QImage();
    if (const auto found = m_samples.find(row); found != m_samples.end() && found->second.height() == height)
        return found->second;
    Lettrix::CGlyphAttsFlat atts = m_base;
    const Lettrix::COpenTypeAtt* own = Lettrix::GetOpenTypeAtt(m_base);
    const CPtr<Lettrix::COpenTypeAtt> features = own ? own->GetMutable() : MakePtr<Lettrix::COpenTypeAtt>();
    // Every feature in the list is set to 0 before this row's own is switched on, so alternates in
    // use in the base text do not mix into the sample. Features outside the list keep the base
    // text's values. A row with setting 2 then stores 3.
    for (const Row& r : m_rows)
        if (r.feature != 0)
            features->SetValue(r.feature, 0);
    features->SetValue(m_rows[size_t(row)].feature, m_rows[size_t(row)].setting + 1);
    features->MakeImmutable();
    atts.Set(Lettrix::GlyphAttFeatures, features.get());
    // The sample shows the feature alone: no highlight, transparency or outline.
    for (const Lettrix::GlyphAtt kind : {Lettrix::GlyphAttHighlight, Lettrix::GlyphAttFillTransparency,
                                        Lettrix::GlyphAttOutlineLineStyle, Lettrix::GlyphAttOutlineLineFill})
        atts.Set(kind, nullptr);
    m_sampler->resize(kOtlSampleWidth, height - 2);
    m_sampler->SetCharAtts(atts);
    m_sampler->InsertText(GetRowText(row, columnCount() - 1));
    QImage image = m_sampler->Render();
    m_samples[row] = image;
    return image;
}
