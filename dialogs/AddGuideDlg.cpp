/*
 * Edits the ruler guides of a spread and its pages in a private copy, m_guides, which the
 * constructor loads and OnOK writes back. An Add or Change click runs one path: ReadFields turns
 * the controls into a Guide, CheckGuide accepts or refuses it, the vector changes, fillList
 * rebuilds the rows, and Select sets the selection, fields and buttons. A list row and its
 * m_guides entry share one index, so the two must change together. Stored positions leave out the
 * rulers' zero point: loadGuides subtracts m_origin and OnOK adds it back.
 */
#include "dialogs/AddGuideDlg.h"

#include "document/DrawingScale.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUISpinButtonBuddy.h"
#include "platform/ui/WinHelp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr UINT kOffPageText = 502;
constexpr UINT kDuplicateText = 1069;
constexpr UINT kPositionColumnText = 1768;
constexpr UINT kOrientationColumnText = 1769;
constexpr UINT kPlacementColumnText = 1770;
constexpr UINT kSpreadText = 1771;
constexpr UINT kPageText = 1774;
constexpr UINT kHorizontalText = 2118;
constexpr UINT kVerticalText = 2119;
constexpr DWORD kHelpContext = 163;
constexpr int kColumnWidths[] = {75, 100, 75};

// Where the dialog stood when last closed, while the program runs.
QRect& SavedGuidesManagerRect()
{
    // Null until the first OK: OnOK writes it and OnInitDialog reads it, so each later dialog in
    // the same run shares it.
    static QRect rect;
    return rect;
}

// The display unit's ratio, 1 where a scale gives none that a length can be multiplied by.
double RatioOf(const OCUnit::UnitId& unit)
{
    // ReadFields divides by this ratio, so zero, negative, infinite and NaN factors must not get
    // through: 0 / 0 would give a NaN that the clamp there cannot stop.
    return std::isfinite(unit.factor) && unit.factor > 0.0 ? unit.factor : 1.0;
}

// Horizontal guides come before vertical ones.
int OrientationRank(const CAddGuideDlg::Guide& guide)
{
    return guide.vertical ? 1 : 0;
}

// -1, 0 or 1 as a sorts before, with or after b by the column's key and then its fixed secondary keys.
int CompareGuides(const CAddGuideDlg::Guide& a, const CAddGuideDlg::Guide& b, int column, bool descending)
{
    // Compares instead of subtracting, since the difference of two far-apart int positions could
    // overflow.
    const auto order = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
    // Only the column's own key is reversed by descending. Sorting orientation downwards puts
    // vertical guides first, yet positions within each orientation still rise.
    const auto primary = [&](int x, int y) { return descending ? -order(x, y) : order(x, y); };
    switch (column) {
    case CAddGuideDlg::PositionColumn:
        return primary(a.position, b.position);
    case CAddGuideDlg::OrientationColumn:
        if (const int c = primary(OrientationRank(a), OrientationRank(b)))
            return c;
        return order(a.position, b.position);
    default:
        if (const int c = primary(a.placement, b.placement))
            return c;
        if (const int c = order(OrientationRank(a), OrientationRank(b)))
            return c;
        return order(a.position, b.position);
    }
}

void SortGuides(std::vector<CAddGuideDlg::Guide>& guides, int column, bool descending)
{
    // Stable, so guides that compare equal, such as two at the same position in the position
    // column, keep the order they had before the click.
    std::stable_sort(guides.begin(), guides.end(), [&](const auto& a, const auto& b) {
        return CompareGuides(a, b, column, descending) < 0;
    });
}

} // namespace

CAddGuideDlg::CAddGuideDlg(CSpread& spread, int firstPageId, const OCUnit::UnitId& displayUnit,
                           const CPoint& origin, QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_spread(spread), m_firstPageId(firstPageId), m_unit(displayUnit),
      m_origin(origin)
{
    // Runs last because it subtracts m_origin, which the initialiser list must have set by then.
    loadGuides();
}

CAddGuideDlg::~CAddGuideDlg() = default;

void CAddGuideDlg::loadGuides()
{
    const auto append = [this](const CGuides& guides, int placement) {
        // A vertical guide is an x position and uses the zero point's x, a horizontal one its y.
        // With m_origin.x at 36000, a vertical guide stored at 72000 is listed at 36000.
        const long zero = guides.IsVertical() ? m_origin.x : m_origin.y;
        for (const long position : guides.GetPositions())
            m_guides.push_back({placement, guides.IsVertical(), int(position - zero)});
    };
    append(m_spread.GetVGuides(), kSpreadPlacement);
    append(m_spread.GetHGuides(), kSpreadPlacement);
    for (int page = 0; page < m_spread.GetPageCount(); ++page) {
        if (const CPtr<CPage> p = m_spread.GetPage(page)) {
            append(p->GetVGuides(), page);
            append(p->GetHGuides(), page);
        }
    }
    SortGuides(m_guides, OrientationColumn, false);
    // Records the sort just made, so the first click on the orientation header reverses it instead
    // of repeating it.
    m_sort = OrientationUp;
}

BOOL CAddGuideDlg::OnInitDialog()
{
    // The combos need their entries before Select below, which picks the current ones by index.
    fillCombos();
    if (QTreeWidget* guides = list()) {
        guides->setHeaderLabels({LoadResString(kPositionColumnText), LoadResString(kOrientationColumnText),
                                 LoadResString(kPlacementColumnText)});
        for (int column = 0; column < 3; ++column)
            guides->setColumnWidth(column, kColumnWidths[column]);
        guides->setSelectionMode(QAbstractItemView::SingleSelection);
        guides->setSelectionBehavior(QAbstractItemView::SelectRows);
        guides->header()->setSectionsClickable(true);
    }
    // The GetEdit test keeps an edit that is already attached from being attached again and given
    // a second spin button.
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kPosition)); edit && !m_positionEdit.GetEdit()) {
        m_positionEdit.Attach(edit);
        m_positionEdit.SetUnit(DrawingScaleUnitId(m_unit.type));
        auto* spin = new OUISpinButtonBuddy(edit->parentWidget());
        spin->setGeometry(edit->x() + edit->width(), edit->y(), spin->sizeHint().width(), edit->height());
        m_positionEdit.AttachSpin(spin);
    }
    OUIResizeDlg::OnInitDialog();
    fillList();
    Select(m_guides.empty() ? -1 : 0);
    // Connected after the first fill and selection, so the handlers react only to what happens
    // from here on.
    connectControls();
    if (QDialog* window = GetDialogWindow()) {
        RzInit(window);
        RzAddControl(kList, kWiden | kHeighten);
        for (const int id : {int(IDOK), int(IDCANCEL), kHelpButton})
            RzAddControl(id, kMoveRight | kMoveDown);
        RzAddControl(kRemove, kMoveDown);
        RzAddControl(kRemoveAll, kMoveDown);
        RzAddControl(4908, kMoveDown | kWiden);
        RzLoadPosition(SavedGuidesManagerRect());
    }
    return TRUE;
}

void CAddGuideDlg::DoDataExchange(CDataExchange* dx)
{
    const int unitId = DrawingScaleUnitId(m_unit.type);
    const double ratio = RatioOf(m_unit);
    DDX_EditUnit(m_positionEdit, dx, kPosition, m_position, unitId);
    // The limits are the int range times the ratio, because the field holds the position
    // multiplied by it; dividing again in ReadFields then lands within an int.
    DDV_EditUnit(m_positionEdit, dx, m_position, double(std::numeric_limits<int>::min()) * ratio,
                 double(std::numeric_limits<int>::max()) * ratio);
}

void CAddGuideDlg::fillCombos()
{
    // The entry order is a contract with Select and ReadFields: entry 0 is the spread and entry n
    // + 1 is page n, so a placement is always the index less one.
    if (auto* placement = qobject_cast<QComboBox*>(GetDlgItem(kPlacement))) {
        placement->clear();
        placement->addItem(placementText(kSpreadPlacement));
        for (int page = 0; page < m_spread.GetPageCount(); ++page)
            placement->addItem(placementText(page));
        placement->setCurrentIndex(0);
    }
    if (auto* orientation = qobject_cast<QComboBox*>(GetDlgItem(kOrientation))) {
        orientation->clear();
        // Vertical must stay entry 0, as Select and ReadFields use the index and not the text.
        orientation->addItem(LoadResString(kVerticalText));
        orientation->addItem(LoadResString(kHorizontalText));
        orientation->setCurrentIndex(0);
    }
}

void CAddGuideDlg::connectControls()
{
    const auto onClick = [this](int id, auto action) {
        // The button is also the connection's context, so Qt drops the connection when the button
        // is destroyed. The action captures this dialog, which must outlive its controls.
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, action);
    };
    onClick(kAdd, [this] {
        Guide guide;
        if (ReadFields(guide))
            Add(guide);
    });
    onClick(kChange, [this] {
        Guide guide;
        if (ReadFields(guide))
            Change(guide);
    });
    onClick(kRemove, [this] { Remove(); });
    onClick(kRemoveAll, [this] { RemoveAll(); });
    onClick(kHelpButton, [this] { OnHelp(); });
    if (QTreeWidget* guides = list()) {
        QObject::connect(guides->header(), &QHeaderView::sectionClicked, guides,
                         [this](int column) { SortByColumn(column); });
        // Reached when the user changes the selection; changes made by fillList and Select are
        // blocked. An emptied selection becomes -1, which turns Change and Remove off.
        QObject::connect(guides, &QTreeWidget::itemSelectionChanged, guides, [this, guides] {
            const QList<QTreeWidgetItem*> chosen = guides->selectedItems();
            Select(chosen.isEmpty() ? -1 : guides->indexOfTopLevelItem(chosen.front()));
        });
    }
}

QTreeWidget* CAddGuideDlg::list() const
{
    return qobject_cast<QTreeWidget*>(GetDlgItem(kList));
}

QString CAddGuideDlg::placementText(int placement) const
{
    if (placement == kSpreadPlacement)
        return LoadResString(kSpreadText);
    // Pages are numbered from one: with a first page id of 4, placement 0 reads 5 and placement 1
    // reads 6.
    return LoadResString(kPageText) + QStringLiteral(" %1").arg(m_firstPageId + placement + 1);
}

QString CAddGuideDlg::RowText(const Guide& guide, int column) const
{
    switch (column) {
    case PositionColumn:
        return OCUnit(double(guide.position), OCUnit::kInternal).Format(m_unit, 0, 3);
    case OrientationColumn:
        return LoadResString(guide.vertical ? kVerticalText : kHorizontalText);
    default:
        return placementText(guide.placement);
    }
}

void CAddGuideDlg::fillList()
{
    QTreeWidget* guides = list();
    if (!guides)
        return;
    // Clearing the list can change its selection, and the handler would then call Select while
    // rows and m_guides disagree. The rebuild loses the selection, so callers follow it with
    // Select.
    const QSignalBlocker quiet(guides);
    guides->clear();
    for (const Guide& guide : m_guides) {
        auto* row = new QTreeWidgetItem(guides);
        for (int column = 0; column < 3; ++column) {
            row->setText(column, RowText(guide, column));
            row->setToolTip(column, row->text(column));
        }
    }
}

void CAddGuideDlg::Select(int row)
{
    // A row outside the vector counts as no selection, so m_selected is either -1 or a valid index
    // whenever this returns.
    m_selected = row >= 0 && row < int(m_guides.size()) ? row : -1;
    if (QTreeWidget* guides = list()) {
        // Without the blocker, setting the selection here would signal back into Select.
        const QSignalBlocker quiet(guides);
        guides->clearSelection();
        if (QTreeWidgetItem* item = m_selected >= 0 ? guides->topLevelItem(m_selected) : nullptr) {
            item->setSelected(true);
            guides->setCurrentItem(item);
        }
    }
    // With nothing selected the fields keep their last contents, so a guide just removed can be
    // added again without retyping.
    if (m_selected >= 0) {
        const Guide& guide = m_guides[m_selected];
        if (auto* placement = qobject_cast<QComboBox*>(GetDlgItem(kPlacement)))
            placement->setCurrentIndex(guide.placement + 1);
        if (auto* orientation = qobject_cast<QComboBox*>(GetDlgItem(kOrientation)))
            orientation->setCurrentIndex(guide.vertical ? 0 : 1);
        // The inverse of ReadFields: at a ratio of 100, position 720 is put in the field as 72000,
        // and reading divides it back to 720.
        m_position = double(guide.position) * RatioOf(m_unit);
        if (m_positionEdit.GetEdit())
            m_positionEdit.SetValue(m_position);
    }
    updateButtons();
}

void CAddGuideDlg::updateButtons()
{
    const auto enable = [this](int id, bool on) {
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(on);
    };
    enable(kAdd, true);
    enable(kChange, m_selected >= 0);
    enable(kRemove, m_selected >= 0);
    enable(kRemoveAll, !m_guides.empty());
}

bool CAddGuideDlg::ReadFields(Guide& guide)
{
    // Runs DoDataExchange to bring the typed value into m_position. On failure the caller's guide
    // is left as it was.
    if (!UpdateData(TRUE))
        return false;
    // The fraction is cut towards zero, so 10.9 gives 10 and -10.9 gives -10. The clamp comes
    // before the cast because converting a double outside the int range is undefined.
    const double position = std::trunc(m_position / RatioOf(m_unit));
    guide.position = int(std::clamp(position, double(std::numeric_limits<int>::min()),
                                    double(std::numeric_limits<int>::max())));
    const auto* orientation = qobject_cast<QComboBox*>(GetDlgItem(kOrientation));
    guide.vertical = !orientation || orientation->currentIndex() == 0;
    const auto* placement = qobject_cast<QComboBox*>(GetDlgItem(kPlacement));
    // An empty combo reports -1, which is raised to 0 and so means the spread; entry 2 gives
    // placement 1, the second page.
    guide.placement = placement ? std::max(0, placement->currentIndex()) - 1 : kSpreadPlacement;
    return true;
}

// The pages rectangle is in spread coordinates, the guide from the rulers' zero point: the zero point goes back
// on before the two are compared, or a moved ruler origin would shift the range guides are accepted in.
CAddGuideDlg::Refusal CAddGuideDlg::CheckGuide(const Guide& guide, int ignoring) const
{
    if (guide.placement != kSpreadPlacement) {
        // The range is the rectangle of all the spread's pages, not the guide's own page, and its
        // right and bottom edges are excluded. With pages from 0 to 1000 and a zero point of 200,
        // positions -200 to 799 pass and 800 is refused. Guides placed on the spread skip this
        // test.
        const CRect pages = m_spread.GetPagesRect();
        const long at = guide.position + (guide.vertical ? m_origin.x : m_origin.y);
        const bool inside = guide.vertical ? (pages.left <= at && at < pages.right)
                                           : (pages.top <= at && at < pages.bottom);
        if (!inside)
            return Refusal::OffPage;
    }
    for (int k = 0; k < int(m_guides.size()); ++k) {
        // Placement, orientation and position must all match, so the same position on another page
        // is no duplicate.
        if (k != ignoring && m_guides[k] == guide)
            return Refusal::Duplicate;
    }
    return Refusal::None;
}

void CAddGuideDlg::tell(Refusal refusal) const
{
    OCMessageBox(LoadResString(refusal == Refusal::OffPage ? kOffPageText : kDuplicateText), MB_OK);
}

bool CAddGuideDlg::Add(const Guide& guide)
{
    if (const Refusal refusal = CheckGuide(guide); refusal != Refusal::None) {
        tell(refusal);
        return false;
    }
    m_guides.push_back(guide);
    // The new guide goes to the end whatever the order was, so the list no longer counts as sorted
    // and the next header click sorts upwards.
    m_sort = Unsorted;
    fillList();
    Select(int(m_guides.size()) - 1);
    return true;
}

bool CAddGuideDlg::Change(const Guide& guide)
{
    if (m_selected < 0)
        return false;
    // The selected guide counts too: a Change that alters nothing is a duplicate.
    if (const Refusal refusal = CheckGuide(guide); refusal != Refusal::None) {
        tell(refusal);
        return false;
    }
    // The index is kept because the changed guide stays in its row and is selected there again
    // after the refill.
    const int at = m_selected;
    m_guides[at] = guide;
    m_sort = Unsorted;
    fillList();
    Select(at);
    return true;
}

void CAddGuideDlg::Remove()
{
    if (m_selected < 0)
        return;
    // Taking an entry out leaves the others in order, so m_sort stays true and is not reset as in
    // Add.
    m_guides.erase(m_guides.begin() + m_selected);
    fillList();
    Select(m_guides.empty() ? -1 : 0);
}

void CAddGuideDlg::RemoveAll()
{
    m_guides.clear();
    fillList();
    Select(-1);
}

void CAddGuideDlg::SortByColumn(int column)
{
    if (column < PositionColumn || column > PlacementColumn)
        return;
    // Each column owns two neighbouring sort states, up then down. Column 1 gives 1 + 2 * 1 = 3,
    // OrientationUp; if that is already the state, the sort runs downwards and stores 4,
    // OrientationDown.
    const int ascending = PositionUp + 2 * column;
    const bool descending = m_sort == ascending;
    SortGuides(m_guides, column, descending);
    m_sort = descending ? ascending + 1 : ascending;
    fillList();
    // The guides have moved to other rows, so the old index would point at a different guide.
    Select(-1);
}

void CAddGuideDlg::OnOK()
{
    // A position that does not read keeps the dialog open. One that reads but was never added or
    // used in a Change is not stored.
    if (!UpdateData(TRUE))
        return;
    const auto guidesOf = [this](const Guide& guide) -> CGuides* {
        if (guide.placement == kSpreadPlacement)
            return guide.vertical ? &m_spread.GetVGuides() : &m_spread.GetHGuides();
        const CPtr<CPage> page = m_spread.GetPage(guide.placement);
        // A guide whose page cannot be had yields null and is skipped below.
        if (!page)
            return nullptr;
        return guide.vertical ? &page->GetVGuides() : &page->GetHGuides();
    };
    // Every set is emptied before any guide goes back; otherwise the old guides would remain
    // beside the edited ones, and removed guides would survive.
    m_spread.GetVGuides().GetPositions().clear();
    m_spread.GetHGuides().GetPositions().clear();
    for (int page = 0; page < m_spread.GetPageCount(); ++page) {
        if (const CPtr<CPage> p = m_spread.GetPage(page)) {
            p->GetVGuides().GetPositions().clear();
            p->GetHGuides().GetPositions().clear();
        }
    }
    for (const Guide& guide : m_guides) {
        CGuides* guides = guidesOf(guide);
        if (!guides)
            continue;
        guides->Add(guide.position + (guide.vertical ? m_origin.x : m_origin.y));
        if (m_redraw)
            m_redraw(*guides, int(guides->GetPositions().size()) - 1);
    }
    RzSavePosition(SavedGuidesManagerRect());
    EndDialog(IDOK);
}

void CAddGuideDlg::OnHelp()
{
    OCWinHelp(kHelpContext, HELP_CONTEXT);
}
