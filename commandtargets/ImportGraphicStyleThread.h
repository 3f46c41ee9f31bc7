#pragma once
// CImportGraphicStyleThread: makes graphic styles of the instant-effect presets of a folder on a worker thread
// with a progress window ("Import Instant Effects"), then opens the output folder on the desktop unless the
// person cancelled. The output goes below "Styles" in the user's data folder.
#include "platform/ui/OCProgressThread.h"
#include "styles/GraphicStyleImport.h"

#include <functional>

class CImportGraphicStyleThread : public OCProgressThread {
public:
    // What runs on the user-interface thread once the run ended: by default the output folder is opened when
    // the run was not cancelled. Tests put their own in its place.
    using Finished = std::function<void(const GraphicStyleImport::Result& result, const QString& outputRoot)>;
    static Finished SetFinishedHandler(Finished handler);

    // The folder the styles go to.
    static QString DefaultOutputRoot();

    CImportGraphicStyleThread(QWidget* owner, const QString& source, const QString& outputRoot);
    ~CImportGraphicStyleThread() override;

protected:
    void Go() override;

private:
    QString m_source;
    QString m_outputRoot;
};
