#pragma once
// COpenDlg: the file chooser of the Open command, with a picture of the file the user points at: a project's
// stored thumbnail, the first page of a PDF file, or the picture of a picture file. Choosing the template type
// goes to the user's templates folder and ticks "Open as Untitled"; another type goes back.
#include "platform/ui/OCFileDialog.h"

#include <QImage>

class COpenDlg : public OCFileDialog {
public:
    // How long a PDF file may take to give its first page as a picture.
    static constexpr int kPdfThumbnailTimeoutMs = 2000;

    COpenDlg(QWidget* parent, quint32 flags, const QString& filter, bool untitledEnabled = true);

    // Open the chosen files as new untitled projects.
    bool GetOpenAsUntitled() const { return GetCheckBoxState(); }

    // The picture shown for the file at path; a null image when there is none to show (not readable, a PDF
    // file that is locked or too slow, a project without a thumbnail).
    static QImage GetPreviewPicture(const QString& path);

protected:
    void OnTypeChange() override;

private:
    QString m_remembered;   // the folder left for the templates folder
};
