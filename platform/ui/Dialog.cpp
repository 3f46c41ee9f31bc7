/*
 * Runs a dialog built from a template, modal through DoModal or modeless through Create. Both bind
 * a CDialogWindow to the CDialog, wire the standard buttons and call OnInitDialog. Clicks, closing
 * keys and the close box lead to OnOK or OnCancel, which end in EndDialog unless a check refuses;
 * EndDialog stores the result that DoModal returns. UpdateData runs the exchange between controls
 * and members. When the responder is not the Qt one, DoModal takes its answer from it instead of
 * running the window's event loop.
 */
#include "platform/ui/Dialog.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/OCQtMessageResponder.h"
#include "platform/ui/WinHelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <utility>

namespace {

CDialog::ModalHook& installedHook()
{
    static CDialog::ModalHook hook;
    return hook;
}

bool isInputEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

// The dialog's window: the template's controls live in it; closing paths lead to the dialog's handlers.
class CDialogWindow final : public QDialog {
public:
    CDialogWindow(CDialog& owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    // The base versions are not called, so the window stays open until a handler reaches
    // EndDialog. QDialog's own Escape and close handling both come through reject.
    void accept() override { m_owner.OnOK(); }
    void reject() override { m_owner.OnCancel(); }

protected:
    // A dialog living inside another (a page) leaves Enter and Escape to the dialog around it.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool closingKey = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return
            || event->key() == Qt::Key_Enter;
        if (closingKey && !isWindow()) {
            event->ignore();
            return;
        }
        // F1 asks the dialog around the focus for its help; a page inside another leaves it to that one.
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && isWindow()) {
            m_owner.OnHelp();
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    CDialog& m_owner;
};

// Offers the dialog's input to PreTranslateInput before the target sees it.
class CDialogInputFilter final : public QObject {
public:
    explicit CDialogInputFilter(CDialog& owner) : m_owner(owner) {}

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (!isInputEvent(event) || !m_owner.m_window)
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        // The filter sits on the application and sees input for all its widgets; only the dialog's
        // window and widgets inside it are passed on, not separate windows opened from it.
        if (!widget || (widget != m_owner.m_window && !m_owner.m_window->isAncestorOf(widget)))
            return false;
        return m_owner.PreTranslateInput(target, event);
    }

private:
    CDialog& m_owner;
};

// Commands that arrive as messages reach the same handlers that connectStandardButtons binds to
// clicks.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_COMMAND(IDHELP, &CDialog::OnHelp)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, QWidget* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog()
{
    // A modeless window may go from inside one of its own events: its widget goes once that event is done.
    if (QDialog* window = m_window.data()) {
        window->hide();
        window->deleteLater();
    }
}

void CDialog::OnHelp()
{
    OCWinHelp(DialogHelpContext(m_templateId), HELP_CONTEXT);
}

CDialog::ModalHook CDialog::SetModalHook(ModalHook hook)
{
    // Hands back the hook it replaces, so a caller can put that one back afterwards.
    return std::exchange(installedHook(), std::move(hook));
}

int CDialog::DoModal()
{
    if (!OC_VERIFY(!m_window))
        return -1;
    auto window = std::make_unique<CDialogWindow>(*this, m_parent);
    if (!BuildWindow(*window))
        return -1;
    m_window = window.get();
    m_ended = false;
    m_result = IDCANCEL;
    SubclassWindow(window.get());
    connectStandardButtons();

    CDialogInputFilter filter(*this);
    qApp->installEventFilter(&filter);
    OnInitDialog();
    // EndDialog may already have run in OnInitDialog, and after that in the hook. exec would show
    // the window again and wait for an end already given, so both steps test m_ended first.
    if (!m_ended) {
        if (const ModalHook& hook = installedHook())
            hook(*this);
    }
    if (!m_ended) {
        if (dynamic_cast<OCQtMessageResponder*>(&OCGetResponder()))
            window->exec();
        else
            answerFromResponder();
    }
    // Taken off before the window is torn down, so no input reaches PreTranslateInput meanwhile.
    qApp->removeEventFilter(&filter);
    DestroyWindow();
    window.reset();
    // Not the return value of exec, since the dialog can end without exec having run.
    return m_result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (!OC_VERIFY(!m_window && !GetSafeHwnd()))
        return FALSE;
    QWidget* parentWidget = parent ? parent->GetWidget() : m_parent.data();
    auto window = std::make_unique<CDialogWindow>(*this, parentWidget);
    if (!LoadDialogTemplate(templateId, *window))
        return FALSE;
    // As a plain Qt::Widget the dialog is embedded in its parent rather than being a window of its
    // own; showing it is then left to others.
    if (m_createAsChild && parentWidget)
        window->setWindowFlags(Qt::Widget);
    m_templateId = templateId;
    m_window = window.get();
    m_ended = false;
    m_result = IDCANCEL;
    SubclassWindow(window.get());
    CREATESTRUCT create;
    create.hwndParent = parent ? parent->GetSafeHwnd() : nullptr;
    create.cx = window->width();
    create.cy = window->height();
    create.id = templateId;
    // The controls already exist when WM_CREATE arrives. create lives on the stack, so a handler
    // may use the pointer only during the call. An answer of -1 makes Create fail, and the
    // unique_ptr deletes the window.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow();
        m_window.clear();
        return FALSE;
    }
    connectStandardButtons();
    OnInitDialog();
    // Until here an early return deletes the window; from here it outlives this function, and the
    // CDialog destructor disposes of it.
    QDialog* created = window.release();
    if (!m_createAsChild || !parentWidget)
        created->show();
    return TRUE;
}

void CDialog::answerFromResponder()
{
    OCModalRequest request;
    request.kind = QStringLiteral("dialog");
    request.id = int(m_templateId);
    request.caption = m_window->windowTitle();
    request.type = MB_OKCANCEL;
    const int answer = OCGetResponder().Respond(request);
    // IDOK goes through OnOK with its checks, while an answer such as IDYES ends the dialog
    // directly, without saving the controls.
    if (answer == IDOK)
        OnOK();
    else if (answer == IDCANCEL)
        OnCancel();
    else
        EndDialog(answer);
    // OK refused by a failed check: nobody is there to correct it.
    if (!m_ended)
        EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
    // Result and flag are set before done, which ends the loop of exec and can run code tied to
    // the closing. done calls neither accept nor reject, so it does not lead back into OnOK or
    // OnCancel.
    m_result = result;
    m_ended = true;
    if (m_window)
        m_window->done(result);
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::BuildWindow(QDialog& window)
{
    return LoadDialogTemplate(m_templateId, window);
}

bool CDialog::PreTranslateInput(QObject*, QEvent*)
{
    return false;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CLOSE)
        return CWnd::DefWindowProc(message, wParam, lParam);
    // The close message counts as a cancel and is not passed on to CWnd.
    OnCancel();
    return 0;
}

QDialog* CDialog::GetDialogWindow() const
{
    return m_window;
}

QString CDialog::GetDlgItemText(int id) const
{
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return text->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    // A missing control passes this check and gives an empty text; a control of a kind not listed
    // above fails it.
    OC_VERIFY(!control);
    return {};
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    // Unlike in GetDlgItemText, a missing control fails the check at the end as well. A combo
    // without an edit line ignores setEditText.
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setEditText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else
        OC_VERIFY(!"SetDlgItemText: no text control with this id");
}

void CDialog::CheckDlgButton(int id, UINT check)
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!OC_VERIFY(button))
        return;
    auto* box = qobject_cast<QCheckBox*>(button);
    // Only a check box has the third state; any other button given 2 is simply checked.
    if (box && check == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    button->setChecked(check != 0);
}

UINT CDialog::IsDlgButtonChecked(int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!OC_VERIFY(button))
        return 0;
    // Tested first, because a partially checked box also answers true to isChecked and would come
    // out as 1.
    if (auto* box = qobject_cast<QCheckBox*>(button); box && box->checkState() == Qt::PartiallyChecked)
        return 2;
    return button->isChecked() ? 1 : 0;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    if (!OC_VERIFY(m_window))
        return FALSE;
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        // Members saved before the failed check keep their new values; nothing is rolled back.
        if (QWidget* control = dx.LastControl())
            control->setFocus();
        return FALSE;
    }
    return TRUE;
}

void CDialog::connectStandardButtons()
{
    const std::pair<int, void (CDialog::*)()> kButtons[] = {
        {IDOK, &CDialog::OnOK}, {IDCANCEL, &CDialog::OnCancel}, {IDHELP, &CDialog::OnHelp}};
    for (const auto& button : kButtons) {
        void (CDialog::*handler)() = button.second;
        // Buttons the template lacks are skipped. With m_window as the context object, the
        // connection ends with the window.
        if (auto* widget = qobject_cast<QAbstractButton*>(GetDlgItem(button.first)))
            QObject::connect(widget, &QAbstractButton::clicked, m_window, [this, handler] { (this->*handler)(); });
    }
}
