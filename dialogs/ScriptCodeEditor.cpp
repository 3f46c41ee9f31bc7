/*
 * Edits a script as plain text and hands it back in m_code on OK. Test and OK share the check for
 * functions in a frame's code, but only Test compiles; OK does not ask whether the code compiles.
 */
#include "dialogs/ScriptCodeEditor.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/SWFRC.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

namespace {
constexpr unsigned kNoErrors = 713;
constexpr unsigned kNoFunctionsInFrames = 1811;
constexpr unsigned kLineUnknown = 4575;
}

CScriptCodeEditor::CScriptCodeEditor(const QString& code, bool frameAction, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_code(code), m_frameAction(frameAction)
{
}

BOOL CScriptCodeEditor::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    if (auto* code = qobject_cast<QPlainTextEdit*>(GetDlgItem(kCodeId))) {
        code->setTabChangesFocus(false);
        code->setPlainText(m_code);
    }
    if (auto* test = qobject_cast<QAbstractButton*>(GetDlgItem(kTestId)))
        QObject::connect(test, &QAbstractButton::clicked, test, [this] { OnTest(); });
    return TRUE;
}

bool CScriptCodeEditor::DefinesFunction(const QString& code)
{
    const QString lower = code.toLower();
    const qsizetype at = lower.indexOf(QLatin1String("function "));
    // "x=1;\nFunction f()" matches at 5, just after the line break, and gives true. "a function b"
    // matches at 2, after a blank, and gives false. No match is -1 and also gives false.
    return at == 0 || (at > 0 && lower[at - 1] == QLatin1Char('\n'));
}

QString CScriptCodeEditor::OnTest()
{
    const QString code = GetDlgItemText(kCodeId);
    if (code.isEmpty())
        return QString();
    QByteArray actions;
    int line = 0;
    QString result;
    unsigned icon = MB_OK;
    // Compiling comes first, so the warning about functions appears only for code that compiles.
    // The compiled actions are dropped.
    if (!OrvexGDI::CompileFrameScript(code, actions, &line)) {
        result = LoadResString(kLineUnknown).arg(line);
    } else if (m_frameAction && DefinesFunction(code)) {
        result = LoadResString(kNoFunctionsInFrames);
        icon = MB_ICONWARNING;
    } else {
        result = LoadResString(kNoErrors);
    }
    OCMessageBox(result, MB_OK | icon);
    return result;
}

void CScriptCodeEditor::OnOK()
{
    m_code = GetDlgItemText(kCodeId);
    if (m_frameAction && DefinesFunction(m_code)) {
        OCMessageBox(LoadResString(kNoFunctionsInFrames), MB_OK | MB_ICONWARNING);
        // The dialog stays open with the text, so the user can change it.
        return;
    }
    EndDialog(IDOK);
}
