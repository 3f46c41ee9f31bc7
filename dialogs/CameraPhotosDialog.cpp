/*
 * Lists the camera's files as checkable rows and hands back the ticked ones. The ticks live in two
 * places: the flags that SetTicked keeps, which work without a window, and the rows themselves,
 * which count as soon as the list exists. Row number and file index are the same throughout, so
 * the files, the pictures and the flags stay parallel. OnOK turns the ticks into the chosen files
 * and ends the dialog.
 */
#include "dialogs/CameraPhotosDialog.h"

#include "platform/common/OCResString.h"
#include "platform/ui/CtrlId.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPixmap>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsPhotosOnTheCamera = 63543;
constexpr unsigned kIdsInsertButton = 63544;

} // namespace

// The flags are sized from m_files, not from the parameter, which has been moved from by then;
// this relies on m_files being declared before m_ticked.
CCameraPhotosDialog::CCameraPhotosDialog(std::vector<CameraFileEntry> files, QWidget* parent, std::vector<QImage> thumbnails)
    : OCBaseDialog(IDD, parent), m_files(std::move(files)), m_thumbnails(std::move(thumbnails)), m_ticked(m_files.size(), true)
{
}

bool CCameraPhotosDialog::BuildWindow(QDialog& window)
{
    window.setWindowTitle(LoadResString(kIdsPhotosOnTheCamera));
    auto* layout = new QVBoxLayout(&window);
    m_list = new QListWidget(&window);
    ::SetDlgCtrlID(m_list.data(), kListId);
    m_list->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    for (size_t i = 0; i < m_files.size(); ++i) {
        const CameraFileEntry& file = m_files[i];
        auto* item = new QListWidgetItem(file.name, m_list);
        // The pictures may be fewer than the files, so the index is checked before the image.
        if (i < m_thumbnails.size() && !m_thumbnails[i].isNull())
            item->setIcon(QIcon(QPixmap::fromImage(m_thumbnails[i])));
        item->setToolTip(file.folder);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(&window);
    QPushButton* insert = buttons->addButton(LoadResString(kIdsInsertButton), QDialogButtonBox::AcceptRole);
    insert->setDefault(true);
    ::SetDlgCtrlID(insert, IDOK);
    ::SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    layout->addWidget(buttons);
    return true;
}

void CCameraPhotosDialog::SetTicked(int index, bool ticked)
{
    if (index < 0 || index >= int(m_ticked.size()))
        return;
    m_ticked[size_t(index)] = ticked;
    if (m_list && m_list->item(index))
        m_list->item(index)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void CCameraPhotosDialog::OnOK()
{
    // Emptied first so that a repeated OK does not list files twice.
    m_chosen.clear();
    for (size_t i = 0; i < m_files.size(); ++i) {
        const QListWidgetItem* item = m_list ? m_list->item(int(i)) : nullptr;
        // A click changes the row but not m_ticked, so the row wins when there is one.
        const bool ticked = item ? item->checkState() == Qt::Checked : m_ticked[i];
        if (ticked)
            m_chosen.push_back(m_files[i]);
    }
    EndDialog(IDOK);
}
