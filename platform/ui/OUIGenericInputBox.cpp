/*
 * Asks for one line of text in a dialog built in code, with m_text carrying the value in and out.
 * BuildWindow makes the widgets, OnInitDialog fills the edit and OnOK reads it back.
 */
#include "platform/ui/OUIGenericInputBox.h"

#include "platform/ui/CtrlId.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kInputBoxWidth = 320;
constexpr int kInputBoxMargin = 10;
constexpr int kInputBoxButtonWidth = 80;
constexpr int kInputBoxButtonHeight = 26;
} // namespace

OUIGenericInputBox::OUIGenericInputBox(const QString& title, const QString& prompt, QWidget* parent)
    : CDialog(0, parent), m_title(title), m_prompt(prompt)
{
}

bool OUIGenericInputBox::BuildWindow(QDialog& window)
{
    window.setWindowTitle(m_title);
    auto* prompt = new QLabel(m_prompt, &window);
    ::SetDlgCtrlID(prompt, kPromptId);
    prompt->setGeometry(kInputBoxMargin, kInputBoxMargin, kInputBoxWidth - 2 * kInputBoxMargin, 20);
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("text"));
    ::SetDlgCtrlID(edit, kTextId);
    edit->setGeometry(kInputBoxMargin, 36, kInputBoxWidth - 2 * kInputBoxMargin, 24);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ::SetDlgCtrlID(ok, IDOK);
    ok->setDefault(true);
    // OK starts at 320 - 2 * (80 + 10) = 140 and ends at 220; Cancel starts at 230, which leaves
    // 10 pixels between them and at the right edge.
    ok->setGeometry(kInputBoxWidth - 2 * (kInputBoxButtonWidth + kInputBoxMargin), 72, kInputBoxButtonWidth,
                    kInputBoxButtonHeight);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    ::SetDlgCtrlID(cancel, IDCANCEL);
    // Buttons in a dialog are auto-default, so a focused Cancel would otherwise take over the
    // Enter key from OK.
    cancel->setAutoDefault(false);
    cancel->setGeometry(kInputBoxWidth - kInputBoxButtonWidth - kInputBoxMargin, 72, kInputBoxButtonWidth,
                        kInputBoxButtonHeight);
    // The height comes to 72 + 26 + 10 = 108.
    window.setFixedSize(kInputBoxWidth, 72 + kInputBoxButtonHeight + kInputBoxMargin);
    return true;
}

BOOL OUIGenericInputBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kTextId, m_text);
    return TRUE;
}

void OUIGenericInputBox::OnOK()
{
    // Read before the base call, which ends the dialog.
    m_text = GetDlgItemText(kTextId);
    CDialog::OnOK();
}
