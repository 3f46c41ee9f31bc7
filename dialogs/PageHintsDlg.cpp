/*
 * Shows and edits the hints of an existing list, or writes a single new one when the list is null
 * or empty; m_hints being null marks the second mode throughout. Text and type pass between the
 * controls and m_text and m_type through UpdateData, and loadCurrentHint and storeIntoCurrentHint
 * move them on to and from the hint. The optional m_redraw callbacks are told which hints to
 * repaint. A new hint is not added to a list here: after OK it is available from GetCurrentHint.
 */
#include "dialogs/PageHintsDlg.h"

#include "document/PageHint.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/ui/DataExchange.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

namespace {
constexpr unsigned kHintsCloseCaption = 581;
constexpr unsigned kHintsViewCaption = 582;
constexpr unsigned kHintsEditCaption = 583;
// The icons of the four kinds, beside their choices.
constexpr int kHintTypeIcons[] = {218, 220, 221, 219};

QPixmap pageHintIcon(int id)
{
    return QPixmap(QStringLiteral(":/mivora/icons/hint-%1.png").arg(id));
}
} // namespace

CPageHintsDlg::CPageHintsDlg(CVantilDoc* document, int spreadIndex, CPageHints* hints, int index, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_document(document), m_spreadIndex(spreadIndex)
{
    // An empty list has nothing to show: the dialog writes a new hint instead.
    if (!hints || hints->GetHints().empty())
        return;
    m_hints = hints;
    // An index out of range falls back to the first hint, for example 5 in a list of three.
    m_index = index >= 0 && index < int(hints->GetHints().size()) ? index : 0;
    m_current = hints->GetHints()[std::size_t(m_index)];
}

CPageHintsDlg::~CPageHintsDlg() = default;

CPtr<CPageHint> CPageHintsDlg::GetCurrentHint() const
{
    return m_current;
}

void CPageHintsDlg::DoDataExchange(CDataExchange* dx)
{
    if (dx->PrepareEditCtrl(kText)) {
        if (auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kText))) {
            if (dx->m_bSaveAndValidate)
                m_text = edit->toPlainText();
            else
                edit->setPlainText(m_text);
        }
    }
    DDX_Radio(dx, kFirstType, m_type);
}

BOOL CPageHintsDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    if (QDialog* window = GetDialogWindow()) {
        if (auto* icon = window->findChild<QLabel*>(QStringLiteral("hintIcon")))
            icon->setPixmap(pageHintIcon(kHintTypeIcons[0]));
        for (int i = 0; i < 4; ++i)
            if (auto* icon = window->findChild<QLabel*>(QStringLiteral("typeIcon%1").arg(i)))
                icon->setPixmap(pageHintIcon(kHintTypeIcons[i]));
    }
    if (m_hints) {
        SetDlgItemText(IDOK, LoadResString(kHintsCloseCaption));
        if (QWidget* cancel = GetDlgItem(IDCANCEL))
            cancel->hide();
        for (const int id : {kNextHint, kDeleteHint, kDeleteAll})
            if (QWidget* button = GetDlgItem(id))
                button->show();
        // This is a toggle, so it makes the text read-only only because the field is expected to
        // start out editable.
        OnViewEdit();
        if (QWidget* ok = GetDlgItem(IDOK))
            ok->setFocus();
    } else if (QWidget* text = GetDlgItem(kText)) {
        text->setFocus();
    }
    const auto connectButton = [this](int id, void (CPageHintsDlg::*handler)()) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, handler] { (this->*handler)(); });
    };
    connectButton(kNextHint, &CPageHintsDlg::OnNextHint);
    connectButton(kDeleteHint, &CPageHintsDlg::OnDeleteHint);
    connectButton(kDeleteAll, &CPageHintsDlg::OnDeleteAll);
    connectButton(kViewEdit, &CPageHintsDlg::OnViewEdit);
    loadCurrentHint();
    // FALSE tells the dialog that the focus was already placed above, on OK or on the text field,
    // and should not be moved to the default control.
    return FALSE;
}

void CPageHintsDlg::loadCurrentHint()
{
    // With no current hint the controls start with empty text and the first type.
    m_text = m_current ? m_current->GetText() : QString();
    m_type = m_current ? m_current->GetType() : 0;
    UpdateData(FALSE);
}

void CPageHintsDlg::storeIntoCurrentHint()
{
    // When the exchange fails, the hint keeps its old text and type.
    if (!m_current || !UpdateData(TRUE))
        return;
    m_current->SetText(m_text);
    m_current->SetType(m_type);
}

void CPageHintsDlg::invalidateCurrent()
{
    // The callback receives the list and m_index, so call this while that index still refers to
    // the hint meant.
    if (m_redraw.hint && m_hints)
        m_redraw.hint(m_spreadIndex, m_hints, m_index);
}

void CPageHintsDlg::OnViewEdit()
{
    auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kText));
    if (!edit)
        return;
    // Holds the state before the switch: a field that was read-only is now editable, so the button
    // offers viewing next.
    const bool readOnly = edit->isReadOnly();
    edit->setReadOnly(!readOnly);
    SetDlgItemText(kViewEdit, LoadResString(readOnly ? kHintsViewCaption : kHintsEditCaption));
}

void CPageHintsDlg::OnNextHint()
{
    if (!m_hints || m_hints->GetHints().empty())
        return;
    // Edits are stored before the index moves, since loadCurrentHint overwrites the controls with
    // the next hint.
    storeIntoCurrentHint();
    // Wraps at the end: with three hints, index 2 goes to 3 % 3 = 0, and a single hint is followed
    // by itself.
    m_index = (m_index + 1) % int(m_hints->GetHints().size());
    m_current = m_hints->GetHints()[std::size_t(m_index)];
    loadCurrentHint();
    invalidateCurrent();
}

void CPageHintsDlg::OnDeleteHint()
{
    if (!m_hints || m_index >= int(m_hints->GetHints().size()))
        return;
    // Must come before the erase, while the list still has this hint at m_index.
    invalidateCurrent();
    m_hints->GetHints().erase(m_hints->GetHints().begin() + m_index);
    // Closing directly skips OnOK, so nothing is written into the hint just removed. IDCANCEL
    // therefore does not mean that the list is unchanged.
    EndDialog(IDCANCEL);
}

void CPageHintsDlg::OnDeleteAll()
{
    if (!m_hints)
        return;
    // As with a single hint, the redraw is requested while the list is still filled.
    if (m_redraw.allHints)
        m_redraw.allHints();
    m_hints->GetHints().clear();
    EndDialog(IDCANCEL);
}

void CPageHintsDlg::OnOK()
{
    // A failed exchange leaves the dialog open and the hint untouched.
    if (!UpdateData(TRUE))
        return;
    if (m_hints)
        invalidateCurrent();
    else
        m_current = MakePtr<CPageHint>();
    m_current->SetText(m_text);
    m_current->SetType(m_type);
    EndDialog(IDOK);
}
