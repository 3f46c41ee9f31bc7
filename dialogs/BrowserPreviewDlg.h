#pragma once
// CBrowserPreviewDlg: Preview In Browser for a key-frame animation: a fresh movie on a page of its own, or the
// movie written over a chosen SWF file that a chosen HTML page of the person's shows. Both files are shown
// before anything is written, and only an .html (or .htm) page and an .swf movie are taken.
#include "platform/ui/Dialog.h"

#include <QString>

class CBrowserPreviewDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4537;
    static constexpr int kUseExistingId = 4164;
    static constexpr int kPageLabelId = 4539;
    static constexpr int kPageId = 3034;
    static constexpr int kBrowsePageId = 4543;
    static constexpr int kMovieLabelId = 4542;
    static constexpr int kMovieId = 4538;
    static constexpr int kBrowseMovieId = 4544;

    CBrowserPreviewDlg(const QString& htmlPage, const QString& swfFile, QWidget* parent = nullptr);

    bool UseExisting() const { return m_useExisting; }
    const QString& GetHtmlPage() const { return m_htmlPage; }
    const QString& GetSwfFile() const { return m_swfFile; }

    // Whether the names are an HTML page and a movie file by their extensions.
    static bool IsHtmlPageName(const QString& path);
    static bool IsMovieName(const QString& path);

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    void EnableFiles();
    void Browse(bool page);

    QString m_htmlPage;
    QString m_swfFile;
    bool m_useExisting = false;
};
