/*
 * Sets up an open-file dialog with the picture import filters and wraps its modal run, so that the
 * state stored by one confirmed run is restored by the next.
 */
#include "dialogs/BitmapImportFileDialog.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/gdi/FilterManager.h"

namespace {

const QString kBitmapImportStateSection = QStringLiteral("Directories");
const QString kBitmapImportStateValue = QStringLiteral("BitmapImportFileDialog");

} // namespace

CBitmapImportFileDialog::CBitmapImportFileDialog(quint32 flags, QWidget* parent)
    : OCFileDialog(KindOpen, QString(), QString(), flags, QString(), parent)
{
    if (const FilterManager* filters = FilterManager::GetInstance())
        AddFormattedFilterString(filters->GetImportFilterString());
    // The count doubles as the index of the last filter, so it is read after the import filters
    // have been added.
    SetSelectedFilter(GetFilterCount());
}

CBitmapImportFileDialog::CBitmapImportFileDialog(const QString& title, quint32 flags, QWidget* parent)
    : CBitmapImportFileDialog(flags, parent)
{
    SetTitle(title);
}

int CBitmapImportFileDialog::DoModal()
{
    RestoreUserState(kBitmapImportStateSection, kBitmapImportStateValue);
    const int answer = OCFileDialog::DoModal();
    // A cancelled run leaves the stored state as it was.
    if (answer == IDOK)
        SaveUserState(kBitmapImportStateSection, kBitmapImportStateValue);
    return answer;
}
