#pragma once
// CDialog: a dialog built from its template (dialog N is resources/dialogs/N.ui) on a QDialog, with MFC's
// life: DoModal makes the window, OnInitDialog prepares it, OnOK and OnCancel end it, and the window is gone
// again when DoModal returns; the dialog object itself keeps what it read.
//
// Enter presses the default button, Escape and the window's close button run OnCancel; buttons 1 (IDOK),
// 2 (IDCANCEL) and 9 (IDHELP) run OnOK, OnCancel and OnHelp, and so do the commands of those ids; F1 runs OnHelp
// too. While DoModal
// runs the dialog is a live window (m_hWnd) whose events arrive as messages.
#include "platform/common/OCMessageResponder.h"
#include "platform/ui/OCWndT.h"
#include "platform/ui/Wnd.h"
#include "platform/win/WinTypes.h"

#include <QPointer>
#include <QString>

#include <functional>

class CDataExchange;
class QDialog;
class QEvent;
class QObject;
class QWidget;

constexpr int IDHELP = 9;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, QWidget* parent = nullptr);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Run
    // Runs the dialog until it ends: IDOK, IDCANCEL or the value given to EndDialog; -1 when the template is
    // missing (OnInitDialog is then not called).
    virtual int DoModal();
    // Makes the dialog a modeless window of parent (top level without one): WM_CREATE, then OnInitDialog, then
    // it shows (a dialog made as a child of parent stays hidden until shown). FALSE when the template is missing, the dialog already has a window or WM_CREATE refused it.
    // The window lives until DestroyWindow.
    using CWnd::Create;
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Ends the running dialog with result; a dialog ended inside OnInitDialog never shows.
    void EndDialog(int result);
    // Called by the buttons and keys above; public so that scripts can press them.
    virtual void OnOK();
    virtual void OnCancel();
    // Default: the help of the dialog's template id (DialogHelpContext), which the help folder maps to the page
    // of the task the dialog belongs to.
    virtual void OnHelp();

    // Identity
    UINT GetTemplateId() const { return m_templateId; }
    // The dialog's window while DoModal runs, else null.
    QDialog* GetDialogWindow() const;

    // Controls (by their template ids; misuse is a failed check and does nothing). GetDlgItem (from CWnd) is null
    // while the dialog is not running.
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // 0 unchecked, 1 checked, 2 indeterminate.
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Moves the data between the controls and the members (DoDataExchange); FALSE when a check failed,
    // the failing control then has the focus.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Tests and regression scripts: a hook run by every DoModal after OnInitDialog, in place of the user.
    // When the hook ends the dialog, DoModal returns at once. Otherwise the dialog shows while the interactive
    // responder is installed; under any other responder no window opens: the responder is asked (kind
    // "dialog", the template id) and its IDOK or IDCANCEL presses OK or Cancel, any other answer ends the
    // dialog with that value.
    using ModalHook = std::function<void(CDialog&)>;
    // Installs the hook (an empty one removes it) and gives back the one it replaces.
    static ModalHook SetModalHook(ModalHook hook);

protected:
    // Default: UpdateData(FALSE); TRUE keeps the default focus.
    virtual BOOL OnInitDialog();
    // The dialog's DDX calls; default none.
    virtual void DoDataExchange(CDataExchange* dx);
    // Fills DoModal's new window with its controls; default: the template's. False: DoModal returns -1.
    virtual bool BuildWindow(QDialog& window);
    // Key and mouse events bound for the dialog or one of its controls, before they arrive; true eats one.
    virtual bool PreTranslateInput(QObject* target, QEvent* event);
    // Create makes the dialog a hidden child window of its parent (a page of another dialog) in place of a
    // window of its own.
    void SetCreateAsChild(bool child) { m_createAsChild = child; }
    // WM_CLOSE cancels the dialog.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDialogWindow;
    friend class CDialogInputFilter;
    void connectStandardButtons();
    void answerFromResponder();

    UINT m_templateId;
    QPointer<QWidget> m_parent;
    QPointer<QDialog> m_window;
    int m_result = IDCANCEL;
    bool m_ended = false;
    bool m_createAsChild = false;
};

// The dialog base of the program's own dialogs.
class OCBaseDialog : public OCWndT<CDialog> {
public:
    using OCWndT<CDialog>::OCWndT;
};
