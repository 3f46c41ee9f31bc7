#pragma once
// CAssetPackSaveProgressDlg: "Saving Bravane". Saves a pack into a file on a worker thread while it shows the
// pack's preview, what is being written and a progress bar, and closes itself when the save is over. It has no
// Cancel: a half-written pack file is never left behind (the save writes through a temporary file), and the
// result of the save is what DoModal returns.
#include "assets/AssetPack.h"
#include "platform/ui/Dialog.h"

#include <atomic>
#include <memory>
#include <thread>

class CAssetPackSaveProgressDlg : public OCBaseDialog, public AssetPackSaveProgress {
public:
    static constexpr UINT IDD = 7139;
    static constexpr int kStatusId = 5240;
    static constexpr int kProgressId = 5236;

    CAssetPackSaveProgressDlg(AssetPack& pack, const QString& path, QWidget* parent = nullptr);
    ~CAssetPackSaveProgressDlg() override;

    // Runs the save to its end, whoever answers dialogs: IDOK when the pack was written, IDABORT when not.
    int DoModal() override;
    bool Saved() const { return m_saved.load(); }

    // AssetPackSaveProgress, called on the worker; each reaches the window on the user-interface thread.
    void SetRange(int steps) override;
    void SetStatus(QString text) override;
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& preview) override;
    void Step() override;

protected:
    BOOL OnInitDialog() override;

private:
    // The dialog while it lives, for what the worker posts (read and cleared on the user-interface thread).
    struct Link {
        CAssetPackSaveProgressDlg* dialog = nullptr;
    };
    void Post(std::function<void(CAssetPackSaveProgressDlg&)> work);
    void OnSaveOver();

    AssetPack& m_pack;
    QString m_path;
    std::shared_ptr<Link> m_link;
    std::thread m_worker;
    std::atomic<bool> m_saved{false};
    std::atomic<bool> m_over{false};
};
