/*
 * Fills an editable combo box with fixed zoom rows and reports the user's choices to the parent
 * window. Picking a row and pressing Enter both end in notifyParent, which sends CBN_SELCHANGE;
 * the parent then fetches the text itself. The accessors go through combo() and return an empty
 * string, 0 or -1 while there is no box.
 */
#include "controls/ZoomToolbarCombo.h"

#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <iterator>

namespace {

constexpr ZoomToolbarCombo::ZoomRow kZoomRows[] = {
    {4800, 500, 0}, {1920, 200, 0}, {1440, 150, 0}, {960, 100, 0},   {720, 75, 0},
    {480, 50, 0},   {240, 25, 0},   {96, 10, 0},    {960, 0, 2015}, {960, 0, 2016},
};

QString ZoomRowText(const ZoomToolbarCombo::ZoomRow& row)
{
    return row.textId ? LoadResString(row.textId) : ZoomToolbarCombo::FormatPercent(row.percent);
}

} // namespace

const ZoomToolbarCombo::ZoomRow* ZoomToolbarCombo::GetZoomRows(int* count)
{
    // The count is optional, and the returned pointer refers to a static table that the caller
    // must not free.
    if (count)
        *count = int(std::size(kZoomRows));
    return kZoomRows;
}

QString ZoomToolbarCombo::FormatPercent(int percent)
{
    const OCUnit::UnitId unit{OCUnit::kPercent, 1.0};
    return OCUnit(percent, unit).Format(unit, 0, 0);
}

ZoomToolbarCombo::ZoomToolbarCombo() = default;

ZoomToolbarCombo::~ZoomToolbarCombo() = default;

BOOL ZoomToolbarCombo::Create(CWnd* parent, DWORD style, const RECT& rect, UINT id)
{
    // The list's height comes from the box itself; the rectangle's width is the box's.
    const RECT box{rect.left, rect.top, rect.right, rect.top + 22};
    if (!CWnd::Create(nullptr, QString(), style, box, parent, id))
        return FALSE;
    FillList();
    // Shows the first row, 500 percent. Setting the index in code does not emit activated, so the
    // parent hears nothing.
    if (GetCount() > 0)
        combo()->setCurrentIndex(0);
    return TRUE;
}

QWidget* ZoomToolbarCombo::CreateWidget(QWidget* parent)
{
    // The cast and the lineEdit() connection below rely on the base class making an editable
    // QComboBox.
    auto* box = static_cast<QComboBox*>(OUIFlatComboBox::CreateWidget(parent));
    QObject::connect(box->lineEdit(), &QLineEdit::returnPressed, box, [this] { OnEnter(); });
    QObject::connect(box, &QComboBox::activated, box, [this](int) { OnPicked(); });
    return box;
}

QComboBox* ZoomToolbarCombo::combo() const { return GetComboBox(); }

void ZoomToolbarCombo::FillList()
{
    QComboBox* box = combo();
    if (!box)
        return;
    // Clearing first lets the list be filled again without duplicate rows.
    box->clear();
    for (const ZoomRow& row : kZoomRows)
        box->addItem(ZoomRowText(row), row.itemData);
}

QString ZoomToolbarCombo::GetText() const { return combo() ? combo()->currentText() : QString(); }

void ZoomToolbarCombo::SetText(const QString& text)
{
    // Unchanged text is not written again, because setting a line edit's text moves the cursor and
    // drops the selection.
    if (QComboBox* box = combo(); box && box->currentText() != text)
        box->setEditText(text);
}

int ZoomToolbarCombo::GetCount() const { return combo() ? combo()->count() : 0; }

QString ZoomToolbarCombo::GetItemText(int index) const { return combo() ? combo()->itemText(index) : QString(); }

int ZoomToolbarCombo::GetItemData(int index) const { return combo() ? combo()->itemData(index).toInt() : 0; }

int ZoomToolbarCombo::GetCurSel() const { return combo() ? combo()->currentIndex() : -1; }

int ZoomToolbarCombo::FindStringExact(const QString& text) const
{
    // The first match wins: text equal to the 150 percent row gives index 2. The comparison covers
    // the whole string, so a missing space is a mismatch.
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ZoomToolbarCombo::SetDroppedWidth(int width)
{
    if (QComboBox* box = combo())
        box->view()->setMinimumWidth(width);
}

bool ZoomToolbarCombo::HasFocusWithin() const
{
    const QComboBox* box = combo();
    // The open list is a window of its own, so its visibility is tested as well as the focus of
    // the box and its edit part.
    return box && (box->hasFocus() || (box->lineEdit() && box->lineEdit()->hasFocus()) || box->view()->isVisible());
}

void ZoomToolbarCombo::OnEnter()
{
    QComboBox* box = combo();
    if (!box)
        return;
    // The text is taken first because setCurrentIndex replaces it with the row's own wording. It
    // is then put back as typed, so the parent reads the user's text whether or not a row matched.
    const QString text = box->currentText();
    if (const int index = FindStringExact(text); index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(text);
    notifyParent(CBN_SELCHANGE);
}

void ZoomToolbarCombo::OnPicked() { notifyParent(CBN_SELCHANGE); }

void ZoomToolbarCombo::notifyParent(UINT code)
{
    // Packed as a standard control notification: control id in the low word, code in the high
    // word, window handle in lParam. SendMessage returns after the parent has handled it, so the
    // parent reads the text during the call.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), WORD(code)), LPARAM(GetSafeHwnd()));
}
