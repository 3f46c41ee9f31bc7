#pragma once
// InsertPhotobookDialog: gathers the photos of a new photobook before its pages are built. The photos show as
// thumbnails, made off the user-interface thread by an import worker with a progress window; OK hands back the
// files in grid order and the auto-flow options.
#include "platform/ui/OCProgressThread.h"
#include "platform/ui/OUIResizeDlg.h"

#include <boost/signals2/signal.hpp>

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class CWebBrowser2;
class QGroupBox;

namespace OrvexUiGdi {
class CGridCategoryCell;
class CGridCategoryCtrl;
} // namespace OrvexUiGdi

class InsertPhotobookDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7127;
    static constexpr int kPhotoGridId = 5228;
    static constexpr int kBrowserId = 5227;
    static constexpr int kAutoFlowId = 5243;
    static constexpr int kAutoMatchId = 5224;
    static constexpr int kRandomizeId = 5225;
    static constexpr int kOptionsGroupId = 5223;
    static constexpr int kAddId = 5229;
    static constexpr int kRemoveAllId = 5234;
    static constexpr int kPhotosGroupId = 5258;
    static constexpr int kThumbnailSide = 128;
    // The id the cells' Remove button reports.
    static constexpr int kRemoveButtonId = 1;
    // The introduction page, in the how-to folder ("Directories"/"HowToDir").
    static constexpr const char* kIntroPage = "insert_photobook_intro.htm";

    // Makes the thumbnails of a list of files and appends them to the grid; a cancel takes this run's out again.
    class ImportThread : public OCProgressThread {
    public:
        ImportThread(QWidget* owner, OrvexUiGdi::CGridCategoryCtrl* grid, const QStringList& files);
        ~ImportThread() override;

        // Fired on the worker whenever the grid's count changed.
        boost::signals2::signal<void()> PhotoCountChanged;

        // Creates the grid's photo category when it has none (call under the grid's lock).
        static void EnsureCategory(OrvexUiGdi::CGridCategoryCtrl& grid);
        // The thumbnail of a picture file, fitted into kThumbnailSide pixels; null for a folder, a missing file
        // or a file that is no picture.
        static QImage MakeThumbnail(const QString& path);

    protected:
        void Go() override;

    private:
        // Appends the file's cell; the cell, or null when the file gave none.
        OrvexUiGdi::CGridCategoryCell* MakeCell(const QString& path);

        OrvexUiGdi::CGridCategoryCtrl* m_grid;   // not owned
        QStringList m_files;
    };

    explicit InsertPhotobookDialog(QWidget* parent = nullptr);
    ~InsertPhotobookDialog() override;

    // Options
    bool m_autoFlow = false;
    bool m_autoMatch = true;
    bool m_randomize = false;
    // In: the caller's files. Out: the grid's files after OK, empty after Cancel.
    QStringList m_files;

    void OnOK() override;
    void OnCancel() override;

    // Handlers (public so that scripts and tests can press them).
    void OnAddPhotos();
    void OnRemoveAll();
    void OnRemovePhoto(OrvexUiGdi::CGridCategoryCell* cell);
    void StartImport(const QStringList& files);
    // Shows the number of photos in the group box caption.
    void UpdatePhotoCount();

    OrvexUiGdi::CGridCategoryCtrl* GetPhotoGrid() const;
    ImportThread* GetImportThread() const { return m_import.get(); }
    // The page the browser was sent to.
    const QString& GetIntroPage() const { return m_introPage; }
    // The path a photo cell stands for; empty for anything else.
    static QString PathOf(const OrvexUiGdi::CGridCategoryCell* cell);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void collectPaths();
    void finish();

    QPointer<OrvexUiGdi::CGridCategoryCtrl> m_grid;
    QPointer<CWebBrowser2> m_browser;
    QPointer<QGroupBox> m_countGroup;
    QString m_countFormat;
    QString m_introPage;
    std::unique_ptr<ImportThread> m_import;
};
