#pragma once
// COpenDlg: the file chooser of the Open command, with a picture of the file the user points at: a project's
// stored thumbnail, the first page of a PDF file, the picture of a picture file, or the frames of the animation
// the user works on, played. It opens in the folder and on the type used last ("Directories"/"LoadDir",
// "Import/Export"/"LastFileOpen"). Choosing the template type goes to the user's templates folder and ticks
// "Open as Untitled"; another type goes back.
#include "dialogs/PreviewDlg.h"

#include <QImage>

class CAnimationCtrl;

class COpenDlg : public CPreviewDlg {
public:
    // How long a PDF file may take to give its first page as a picture.
    static constexpr int kPdfThumbnailTimeoutMs = 2000;

    COpenDlg(QWidget* parent, quint32 flags, const QString& filter, bool untitledEnabled = true);

    // On OK the folder of the chosen file and the type are remembered for the next time.
    int DoModal() override;
    // A command that picks the type for itself (Import PDF) leaves the type remembered as it was.
    void SetRemembersType(bool remembers) { m_remembersType = remembers; }
    bool RemembersType() const { return m_remembersType; }

    // Open the chosen files as new untitled projects.
    bool GetOpenAsUntitled() const { return GetCheckBoxState(); }

    // The picture shown for the file at path; a null image when there is none to show (not readable, a PDF
    // file that is locked or too slow, a project without a thumbnail).
    static QImage GetPreviewPicture(const QString& path);

    QWidget* CreatePreviewPane(QWidget* parent) override;
    // OK and Cancel stop the animation that plays.
    void OnPreviewClosing() override;
    // The player of animation frames; null before the pane is made.
    CAnimationCtrl* GetAnimationCtrl() const { return m_animation; }
    bool IsAnimationShown() const;

protected:
    void OnTypeChange() override;
    void UpdatePreview() override;

private:
    void stopAnimation();

    QString m_remembered;   // the folder left for the templates folder
    CAnimationCtrl* m_animation = nullptr;   // a child of the pane
    bool m_remembersType = true;
};
