/*
 * Gives the general file dialog the pack extension, filter and flags, and wraps its run so that
 * the last confirmed state is restored before and saved after it.
 */
#include "dialogs/AssetPackFileDialog.h"

#include "assets/AssetPackManager.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kPackFileFilter = 2797;
constexpr quint32 kOpenDefaults = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr quint32 kSaveDefaults = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;

// Flags other than 0 replace the defaults whole; nothing is added to them.
quint32 PackFileDialogFlags(int kind, quint32 flags)
{
    if (flags != 0)
        return flags;
    return kind == OCFileDialog::KindOpen ? kOpenDefaults : kSaveDefaults;
}

} // namespace

CAssetPackFileDialog::CAssetPackFileDialog(int kind, quint32 flags, QWidget* parent)
    : OCFileDialog(kind, QStringLiteral("pack"), QString(), PackFileDialogFlags(kind, flags),
                   LoadResString(kPackFileFilter), parent)
{
}

int CAssetPackFileDialog::DoModal()
{
    const QString section = QStringLiteral("Directories");
    const QString key = QStringLiteral("AssetPackFileDialog");
    // The starting folder has to be set before the base dialog runs; the pack folder is used only
    // when no state could be restored.
    if (!RestoreUserState(section, key))
        SetFolder(AssetPackManager::GetUserPackFolder());
    const int result = OCFileDialog::DoModal();
    // Cancelling leaves the stored state as it was.
    if (result == IDOK)
        SaveUserState(section, key);
    return result;
}
