#pragma once
// COpenRecentListCtrl: the recently used projects and the sample projects as a list of files with pictures,
// for the start-up and open dialogs. Pictures are made on workers, one per file; a file that is missing, not a
// regular file, not a picture the program reads or too large gets none. PDF files get none until the program
// can read PDF pages.
#include "platform/ui/FileListPreviewControl.h"

#include <QStringList>

#include <functional>

class COpenRecentListCtrl : public OrvexUiGdi::FileListPreviewControl {
public:
    explicit COpenRecentListCtrl(QWidget* parent = nullptr);
    ~COpenRecentListCtrl() override;

    // Where the recent files come from; without a source, the application's recent-file list.
    void SetRecentFileSource(std::function<QStringList()> source) { m_recentSource = std::move(source); }

protected:
    std::vector<FileInfo> GetFiles() override;
    std::unique_ptr<OrvexUiGdi::FileListPreviewThread> CreatePreviewThread(const QString& path, int index) override;

private:
    std::function<QStringList()> m_recentSource;
};

// Makes the picture of one listed file through the program's picture filters.
class COpenRecentListPreviewThread : public OrvexUiGdi::FileListPreviewThread {
public:
    COpenRecentListPreviewThread(const QString& path, int index);
    ~COpenRecentListPreviewThread() override;

    // The picture of the file, or a null image. Any thread.
    static QImage MakeFilePreview(const QString& path);

protected:
    QImage MakePreview() override;
};
