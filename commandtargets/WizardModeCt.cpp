#include "commandtargets/WizardModeCt.h"

#include "controls/BitmapCategoryTable.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/OUIGenericInputBox.h"

#include <QApplication>

namespace {
constexpr unsigned kAddCategoryTitle = 1494;    // "Add Category"
constexpr unsigned kAddCategoryPrompt = 1790;   // "Please enter the name of the category:"
} // namespace

BEGIN_MESSAGE_MAP(CWizardModeCt, CBaseCt)
    ON_COMMAND(CWizardModeCt::kAddCategory, &CWizardModeCt::OnAddCategory)
END_MESSAGE_MAP()

bool CWizardModeCt::IsCategoryName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

void CWizardModeCt::OnAddCategory()
{
    OUIGenericInputBox box(LoadResString(kAddCategoryTitle), LoadResString(kAddCategoryPrompt),
                           QApplication::activeWindow());
    if (box.DoModal() != IDOK)
        return;
    const QString name = box.GetText();
    // The name becomes a folder below the user's gallery folder: nothing that could reach outside it.
    if (!IsCategoryName(name)) {
        OCMessageBox(QStringLiteral("A category name cannot be empty or hold separators, \".\" alone, \"..\" or "
                                    "control characters."),
                     MB_OK | MB_ICONWARNING);
        return;
    }
    CBitmapCategoryTable& table = GetBitmapCategoryTable();
    if (table.FindCategory(name) != -1) {
        OCMessageBox(QStringLiteral("Category already exists."), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!table.AddCategory(name)) {
        OCMessageBox(QStringLiteral("Can't save to the file:\n%1\n").arg(name), MB_OK | MB_ICONWARNING);
        return;
    }
    OCMessageBox(QStringLiteral("Category created."), MB_OK | MB_ICONINFORMATION);
}
