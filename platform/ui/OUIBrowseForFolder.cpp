/*
 * Puts the folder question to an installed chooser first, else to a Qt dialog or the message
 * responder, and reduces the outcome to IDOK or IDCANCEL. m_folder is both the dialog's starting
 * directory and its result, so RestoreUserState belongs before DoModal and SaveUserState after it.
 * The chooser is shared by all instances.
 */
#include "platform/ui/OUIBrowseForFolder.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include <utility>

namespace {

OUIBrowseForFolder::Chooser& installedFolderChooser()
{
    // Built on first use; an empty function tests false, which sends DoModal on to the other
    // routes.
    static OUIBrowseForFolder::Chooser chooser;
    return chooser;
}

} // namespace

OUIBrowseForFolder::OUIBrowseForFolder(QWidget* parent, const QString& title, quint32 flags)
    : m_parent(parent), m_title(title), m_flags(flags)
{
}

int OUIBrowseForFolder::DoModal()
{
    int answer = IDCANCEL;
    if (const Chooser& chooser = installedFolderChooser()) {
        answer = chooser(*this);
    } else if (dynamic_cast<OCQtMessageResponder*>(&OCGetResponder())) {
        QFileDialog::Options options = QFileDialog::ShowDirsOnly;
        if (OCFileDialog::NeedsOwnQtDialog(false, QGuiApplication::platformName()))
            options |= QFileDialog::DontUseNativeDialog;
        const QString chosen = QFileDialog::getExistingDirectory(m_parent, m_title, m_folder, options);
        // An empty string means the dialog was cancelled; the earlier folder then stays.
        if (!chosen.isEmpty()) {
            m_folder = chosen;
            answer = IDOK;
        }
    } else {
        OCModalRequest request;
        request.kind = QStringLiteral("folder");
        request.text = m_title;
        request.caption = m_title;
        request.type = MB_OKCANCEL;
        // The reply is dropped because it carries no folder, so answer remains IDCANCEL.
        OCGetResponder().Respond(request);
    }
    // A chooser that answers IDOK while m_folder is empty still yields IDCANCEL.
    return answer == IDOK && !m_folder.isEmpty() ? IDOK : IDCANCEL;
}

bool OUIBrowseForFolder::RestoreUserState(const QString& section, const QString& key)
{
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    QString folder;
    // A stored path that no longer names a directory counts as not remembered, and m_folder keeps
    // its value.
    if (!settings || !settings->Get(section, key, folder) || !QFileInfo(folder).isDir())
        return false;
    m_folder = folder;
    return true;
}

void OUIBrowseForFolder::SaveUserState(const QString& section, const QString& key) const
{
    if (OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        settings->Set(section, key, m_folder);
}

OUIBrowseForFolder::Chooser OUIBrowseForFolder::SetChooser(Chooser chooser)
{
    return std::exchange(installedFolderChooser(), std::move(chooser));
}
