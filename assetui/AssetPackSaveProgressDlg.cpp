#include "assetui/AssetPackSaveProgressDlg.h"

#include "platform/common/OCInUIThread.h"
#include "platform/gdi/LtBitmap.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

#include <algorithm>

CAssetPackSaveProgressDlg::CAssetPackSaveProgressDlg(AssetPack& pack, const QString& path, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_pack(pack), m_path(path), m_link(std::make_shared<Link>())
{
    m_link->dialog = this;
}

CAssetPackSaveProgressDlg::~CAssetPackSaveProgressDlg()
{
    m_link->dialog = nullptr;
    if (m_worker.joinable())
        m_worker.join();
}

int CAssetPackSaveProgressDlg::DoModal()
{
    const int shown = OCBaseDialog::DoModal();
    // Without its window (no template) the save still runs, here, so that the caller's result is true.
    if (shown == -1 && !m_worker.joinable()) {
        m_pack.SetSaveProgress(nullptr);
        m_saved = m_pack.SaveAs(m_path);
    }
    if (m_worker.joinable())
        m_worker.join();
    return m_saved ? IDOK : IDABORT;
}

BOOL CAssetPackSaveProgressDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    m_worker = std::thread([this] {
        m_pack.SetSaveProgress(this);
        const bool saved = m_pack.SaveAs(m_path);
        m_pack.SetSaveProgress(nullptr);
        m_saved = saved;
        Post([](CAssetPackSaveProgressDlg& dialog) { dialog.OnSaveOver(); });
    });
    // The dialog runs its own loop until the save is over, so that no answer given in place of the user ends it
    // early: the window shows, repaints and follows the progress meanwhile.
    if (QDialog* window = GetDialogWindow()) {
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    }
    QEventLoop loop;
    while (!m_over.load())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    EndDialog(m_saved ? IDOK : IDABORT);
    return TRUE;
}

void CAssetPackSaveProgressDlg::OnSaveOver() { m_over = true; }

void CAssetPackSaveProgressDlg::Post(std::function<void(CAssetPackSaveProgressDlg&)> work)
{
    OCInUIThreadPost([link = m_link, work = std::move(work)] {
        if (link->dialog)
            work(*link->dialog);
    });
}

void CAssetPackSaveProgressDlg::SetRange(int steps)
{
    Post([steps](CAssetPackSaveProgressDlg& dialog) {
        if (auto* bar = qobject_cast<QProgressBar*>(dialog.GetDlgItem(kProgressId))) {
            bar->setRange(0, std::max(steps, 1));
            bar->setValue(0);
        }
    });
}

void CAssetPackSaveProgressDlg::SetStatus(QString text)
{
    Post([text = std::move(text)](CAssetPackSaveProgressDlg& dialog) {
        if (auto* status = qobject_cast<QLabel*>(dialog.GetDlgItem(kStatusId)))
            status->setText(text);
    });
}

void CAssetPackSaveProgressDlg::SetPreview(const CPtr<OrvexGDI::CLtBitmap>& preview)
{
    Post([preview](CAssetPackSaveProgressDlg& dialog) {
        QDialog* window = dialog.GetDialogWindow();
        auto* picture = window ? window->findChild<QLabel*>(QStringLiteral("preview")) : nullptr;
        if (!picture || !preview)
            return;
        const QImage image = preview->ToImage();
        picture->resize(image.size());
        picture->setPixmap(QPixmap::fromImage(image));
    });
}

void CAssetPackSaveProgressDlg::Step()
{
    Post([](CAssetPackSaveProgressDlg& dialog) {
        if (auto* bar = qobject_cast<QProgressBar*>(dialog.GetDlgItem(kProgressId)))
            bar->setValue(std::min(bar->value() + 1, bar->maximum()));
    });
}
