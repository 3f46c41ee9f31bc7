#pragma once
// CUploadDialog: the second step of sharing. It asks for a file name and writes one JPEG per ticked spread on a
// queue of workers ("Garden 2.jpg" for the second spread of a project of several), with a progress bar; at the
// end View opens the folder and Share the online gallery. Files are checked as they are written: a spread
// that was not written stops the rest and says so. Existing files of the names are replaced only after one
// question. Cancel asks first; the dialog keeps answering while the workers stop.
//
// DoModal: IDOK when closed with Done, IDCANCEL when nothing was ticked, the file dialog or the overwrite
// question was declined, or Cancel was confirmed.
#include "exchange/ExportOptions.h"
#include "platform/ui/Dialog.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CVantilDoc;
class OCWorkerThreadQueue;
class QObject;
namespace OrvexUiGdi {
class CAnimatedImage;
}

class CUploadDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7021;
    static constexpr int kStatusImageId = 4769;
    static constexpr int kStatusId = 4768;
    static constexpr int kProgressId = 4727;
    static constexpr int kInfoId = 4731;
    static constexpr int kViewId = 3;
    static constexpr int kShareId = 4650;
    enum class State { Setup, Exporting, Complete, Failed, Stopping };

    CUploadDialog(CVantilDoc* document, QWidget* parent);
    ~CUploadDialog() override;

    // Settings of the ticked spreads, in project order: the spread's pages at 96 DPI for quality 0, else 300.
    static std::vector<ExportOptions> BuildExportSettings(const CVantilDoc& document, int quality);
    static std::vector<int> CollectSharedSpreadIndexes(const CVantilDoc& document);
    // The file a spread goes to: the chosen name, or "name N.ext" (N the spread's place in the project) when
    // the project has several spreads.
    static QString SpreadFileName(const QString& chosen, int spreadIndex, int spreadCount);

    State GetState() const { return m_state; }
    // The status picture: the wait animation while exporting, a tick when done, an exclamation mark on failure.
    const OrvexUiGdi::CAnimatedImage* GetStatusImage() const { return m_statusImage; }
    const QStringList& GetFiles() const { return m_files; }
    QString GetOutputFolder() const { return m_folder; }
    // Runs the window's events until the workers have stopped; at once when none run.
    void WaitUntilFinished();

    // Done: only once the export has ended.
    void OnOK() override;
    void OnCancel() override;
    void OnView();
    void OnShare();

protected:
    BOOL OnInitDialog() override;

private:
    bool setUpExport();
    // Asks once when any of the files exists; false when the user declines.
    bool confirmOverwrite() const;
    void onProgress(int finished, int total);
    void onQueueDone();
    void showComplete();
    void abortAndFail();
    void showFailure(unsigned stringId);
    void showButtons(bool view, bool share, bool cancel, bool done);
    void setStatus(const QString& text);
    void setStatusImage(const QString& skinName);

    CVantilDoc* m_document;   // not owned
    std::vector<ExportOptions> m_settings;
    QStringList m_files;
    QString m_folder;
    OrvexUiGdi::CAnimatedImage* m_statusImage = nullptr; // its Qt parent, the dialog, owns it
    State m_state = State::Setup;
    bool m_endWhenStopped = false;
    // Receives the queue's posts on the interface thread; posts after it is gone are dropped.
    std::unique_ptr<QObject> m_receiver;
    std::unique_ptr<OCWorkerThreadQueue> m_queue;
    bool m_queueRunning = false;
};
