#pragma once
// CCameraPhotosDialog: the files on a camera, each with a tick; OK takes the ticked ones (all are ticked at the
// start).
#include "platform/ui/CameraSession.h"
#include "platform/ui/Dialog.h"

#include <QPointer>

#include <vector>

class QListWidget;

class CCameraPhotosDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 33152;
    static constexpr int kListId = 1000;

    explicit CCameraPhotosDialog(std::vector<CameraFileEntry> files, QWidget* parent = nullptr);

    // Ticks or clears the file's row.
    void SetTicked(int index, bool ticked);
    // The ticked files, in the camera's order; filled by OK.
    const std::vector<CameraFileEntry>& GetChosen() const { return m_chosen; }

    void OnOK() override;

protected:
    bool BuildWindow(QDialog& window) override;

private:
    std::vector<CameraFileEntry> m_files;
    std::vector<bool> m_ticked;
    std::vector<CameraFileEntry> m_chosen;
    QPointer<QListWidget> m_list;
};
