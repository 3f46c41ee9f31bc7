#pragma once
// ImportAssetThread: turns picture files into new items of one type (embellishments, backgrounds, frames,
// materials or letters) for the pack the Bravane Creator builds. It reads the files on a worker with a progress
// window and hands what it made, with the files that gave no picture, to the user-interface thread, which adds
// the items to the pack: the worker touches no pack and no document.
#include "platform/kernel/Ptr.h"
#include "platform/ui/OCProgressThread.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CAsset;
class QObject;

struct ImportAssetResult {
    bool aborted = false;
    std::vector<CPtr<CAsset>> assets;    // in file order
    int assetType = 0;
    QStringList failedFiles;
    QStringList files;
};

class ImportAssetThread : public OCProgressThread {
public:
    // An imported material measures this on each side (8 inches), whatever the picture's resolution.
    static constexpr int kMaterialSide = 576000;

    ImportAssetThread(QWidget* owner, QStringList files, int assetType);
    // Aborts a running import and waits for it.
    ~ImportAssetThread() override;

    // Where the result goes once the run is over, on the user-interface thread; nothing goes once the context
    // is gone. Set before Start.
    using Completion = std::function<void(std::unique_ptr<ImportAssetResult>)>;
    void SetCompletion(QObject* context, Completion completion);
    // Told the progress (done, total) after each file, on the worker; set before Start.
    void SetProgressObserver(std::function<void(int done, int total)> observer) { m_observer = std::move(observer); }

    // One file as an item of the type (1 to 5), its picture's keywords as its tags; null when the file gives no
    // picture or the type takes none.
    static CPtr<CAsset> ImportFile(const QString& path, int assetType);

protected:
    void Go() override;
    void OnExit() override;

private:
    bool Cancelled() const { return IsAborting() || HasUserCancelled(); }

    QStringList m_files;
    int m_assetType;
    // What the run made, the worker's until the run is over.
    std::unique_ptr<ImportAssetResult> m_result;
    QPointer<QObject> m_context;
    Completion m_completion;
    std::function<void(int, int)> m_observer;
};
