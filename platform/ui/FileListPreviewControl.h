#pragma once
// FileListPreviewControl: a vertical list of files, each with a picture and its name, preceded by an "open"
// item. Pictures are made on worker threads, one per file (FileListPreviewThread); until a picture arrives the
// item shows the wait icon and text. Workers never touch the list: their result is posted to the
// user-interface thread, and a list that goes first stops them and forgets what they would deliver.
#include "platform/common/OCWorkerThread.h"
#include "platform/ui/OUIControl.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace OrvexUiGdi {

class FileListPreviewControl;

// Makes the picture of one file on its own thread.
class FileListPreviewThread : public OCWorkerThread {
public:
    FileListPreviewThread(const QString& path, int index);
    ~FileListPreviewThread() override;

    const QString& GetPath() const { return m_path; }
    int GetIndex() const { return m_index; }
    // Where the result goes (the user-interface thread runs it); set before Start.
    void SetDelivery(std::function<void(int index, QImage picture)> deliver) { m_deliver = std::move(deliver); }

protected:
    // The picture of the file, or a null image when there is none. Runs on the worker.
    virtual QImage MakePreview() = 0;
    void Go() override;

private:
    QString m_path;
    int m_index;
    std::function<void(int, QImage)> m_deliver;
};

class FileListPreviewControl : public OUIControl {
public:
    struct FileInfo {
        explicit FileInfo(const QString& path);
        FileInfo(const QString& name, const QString& path);
        QString name;
        QString path;
    };
    enum class PreviewState { Waiting, Shown, None };

    static constexpr int kItemHeight = 72;
    static constexpr int kPictureSize = 64;
    // How long closing the list waits for its workers before leaving them to finish on their own.
    static constexpr int kWorkerStopWaitMs = 2000;

    explicit FileListPreviewControl(QWidget* parent = nullptr);
    ~FileListPreviewControl() override;

    void SetOpenIcon(const QImage& icon) { m_openIcon = icon; }
    void SetWaitIcon(const QImage& icon) { m_waitIcon = icon; }
    void SetOpenText(const QString& text) { m_openText = text; }
    void SetWaitText(const QString& text) { m_waitText = text; }
    void SetListFont(const QFont& font) { setFont(font); }

    // Asks for the files again and starts a worker for each.
    void Refresh();
    int GetFileCount() const { return static_cast<int>(m_items.size()); }
    const FileInfo& GetFile(int index) const { return m_items.at(static_cast<size_t>(index)).file; }
    PreviewState GetPreviewState(int index) const { return m_items.at(static_cast<size_t>(index)).state; }
    const QImage& GetPreview(int index) const { return m_items.at(static_cast<size_t>(index)).picture; }
    // Stops every worker, waiting a bounded time.
    void StopWorkers();
    // Called with the file's index when an item is clicked; -1 for the open item.
    void SetOpenHandler(std::function<void(int)> handler) { m_onOpen = std::move(handler); }

protected:
    // The files to list.
    virtual std::vector<FileInfo> GetFiles() = 0;
    // A worker for the file at index.
    virtual std::unique_ptr<FileListPreviewThread> CreatePreviewThread(const QString& path, int index) = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Item {
        FileInfo file;
        PreviewState state = PreviewState::Waiting;
        QImage picture;
    };
    void deliver(int generation, int index, QImage picture);
    // The row under point: 0 the open item, then the files; -1 below them.
    int rowAt(const QPoint& point) const;

    std::vector<Item> m_items;
    std::vector<std::unique_ptr<FileListPreviewThread>> m_workers;
    QImage m_openIcon;
    QImage m_waitIcon;
    QString m_openText;
    QString m_waitText;
    int m_generation = 0;
    std::function<void(int)> m_onOpen;
    int m_pressedRow = -1;   // the entry a left press went down on, -1 for none
};

} // namespace OrvexUiGdi
