#pragma once
// CPreviewDlg: a file chooser with a picture of the file the user points at. It waits until the choice has
// settled (half a second without another change) before it asks its subclass for a picture, so that running
// through a folder with the arrow keys reads no file on the way. A file that no filter reads shows a cross.
#include "dialogs/KFileDialog.h"

#include "platform/kernel/Ptr.h"

#include <QPointer>
#include <QSize>

#include <memory>

class QLabel;
class QStackedWidget;
class QTimer;
namespace OrvexGDI {
class CLtBitmap;
}

class CPreviewDlg : public CKFileDialog {
public:
    static constexpr int kPreviewTimerMs = 500;
    static constexpr int kPaneSize = 200;

    CPreviewDlg(int kind, quint32 flags, QWidget* parent);
    ~CPreviewDlg() override;

    // The pane: a picture, or a window a subclass adds in its place (AddPaneWindow).
    QWidget* CreatePreviewPane(QWidget* parent) override;
    // A new file restarts the wait; a file that is not there empties the pane at once.
    void OnFileNameChange(const QString& path) override;
    // The wait is over: unless the left button is still held (a drag), the subclass updates the picture.
    void OnTimer();
    bool IsPreviewPending() const;
    int GetPreviewDelay() const;
    QString GetCurrentPath() const { return m_path; }

    // The file's picture shrunk into the pane; the cross when no filter reads it; null without a pane.
    virtual CPtr<OrvexGDI::CLtBitmap> GetPreviewBitmap() const;
    // White, crossed corner to corner in black, the pane's size; null without a pane.
    CPtr<OrvexGDI::CLtBitmap> GetNoPreviewBitmap() const;
    // The file's picture shrunk to fit size, without a pane; null when no filter reads it.
    static CPtr<OrvexGDI::CLtBitmap> LoadPreviewBitmap(const QString& path, const QSize& size);

    // What the picture pane shows (null: nothing); the picture that was last made.
    CPtr<OrvexGDI::CLtBitmap> GetCachedPicture() const;
    bool IsPictureShown() const;

protected:
    // Makes the picture for GetCurrentPath; the default shows nothing new.
    virtual void UpdatePreview() {}
    // The inner size pictures are made for (the pane less its frame); empty without a pane.
    QSize GetPaneSize() const;
    // Shows picture (null: an empty pane) in the picture pane, which comes back in front.
    void ShowPicture(const CPtr<OrvexGDI::CLtBitmap>& picture);
    // A window that takes turns with the picture pane; ShowPaneWindow brings it to the front.
    void AddPaneWindow(QWidget* window);
    void ShowPaneWindow(QWidget* window);
    QWidget* GetShownPaneWindow() const;

private:
    QPointer<QStackedWidget> m_pane;
    QPointer<QLabel> m_picture;
    std::unique_ptr<QTimer> m_timer;
    QString m_path;
    CPtr<OrvexGDI::CLtBitmap> m_cached;
};
