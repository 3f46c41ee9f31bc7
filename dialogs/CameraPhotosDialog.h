#pragma once
// CCameraPhotosDialog: the files on a camera, each with its small picture and a tick; OK takes the ticked ones
// (all are ticked at the start).
#include "platform/ui/CameraSession.h"
#include "platform/ui/Dialog.h"

#include <QPointer>

#include <vector>

class QListWidget;

class CCameraPhotosDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 33152;
    static constexpr int kListId = 1000;

    // The side of the small pictures, in pixels.
    static constexpr int kThumbnailSide = 96;

    // thumbnails: one per file, in order (a null image shows none); fewer than the files leave the rest without.
    explicit CCameraPhotosDialog(std::vector<CameraFileEntry> files, QWidget* parent = nullptr,
                                 std::vector<QImage> thumbnails = {});

    // Ticks or clears the file's row.
    void SetTicked(int index, bool ticked);
    // The ticked files, in the camera's order; filled by OK.
    const std::vector<CameraFileEntry>& GetChosen() const { return m_chosen; }

    void OnOK() override;

protected:
    bool BuildWindow(QDialog& window) override;

private:
    std::vector<CameraFileEntry> m_files;
    std::vector<QImage> m_thumbnails;
    std::vector<bool> m_ticked;
    std::vector<CameraFileEntry> m_chosen;
    QPointer<QListWidget> m_list;
};
