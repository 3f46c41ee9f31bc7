/*
 * Fills the prompt with the file's name when the dialog opens and exchanges the password field
 * with m_password.
 */
#include "dialogs/CheckPasswordDlg.h"

#include "platform/common/OCFileName.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/DataExchange.h"

namespace {

constexpr UINT kCheckPasswordThisFile = 1616;

} // namespace

CheckPasswordDlg::CheckPasswordDlg(QWidget* parent, const QString& path) : OCBaseDialog(IDD, parent), m_path(path)
{
}

BOOL CheckPasswordDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    // A path gives its title in quotes; an empty path gives the resource text without quotes.
    const QString name = m_path.isEmpty() ? OCVersionString::Expand(LoadResString(kCheckPasswordThisFile))
                                          : QLatin1Char('"') + OCFileName(m_path).GetTitle() + QLatin1Char('"');
    // The prompt's own text is the template: its %s is replaced in place, which keeps the wording
    // in the dialog resource.
    QString prompt = GetDlgItemText(kPromptId);
    prompt.replace(QLatin1String("%s"), name);
    SetDlgItemText(kPromptId, prompt);
    return TRUE;
}

void CheckPasswordDlg::DoDataExchange(CDataExchange* dx)
{
    OCBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kPasswordId, m_password);
}
