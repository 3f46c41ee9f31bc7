// Insert Movie Clip: the movie chosen, converted to Flash video first when it is neither FLV nor SWF, copied
// aside, and handed to the movie-clip tool.
#include "commandtargets/ToolCt.h"

#include "animation/MovieClipDo.h"
#include "commandtargets/TranscodingJob.h"
#include "document/DocumentExternalFile.h"
#include "document/DocumentExternalFileTable.h"
#include "document/DocumentTempFiles.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/CmdUI.h"
#include "platform/video/MovieDecoder.h"
#include "tools/MovieClipMt.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The first three numbers are resource strings; the two texts below name the place where the
// dialog's state is kept between uses.
constexpr unsigned kMovieFilter = 8245;
constexpr unsigned kMovieDialogTitle = 8246;
constexpr unsigned kMovieNotTranscoded = 570;
const char* const kMovieDialogSection = "Preferences";
const char* const kMovieDialogKey = "Movie Dlg";

QWidget* MovieClipOwnerWidget()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}

// A copy of the chosen movie, FLV or SWF, in the program's temporary files; "" when it cannot be made.
QString CopyMovieAside(const QString& chosen, const QString& suffix)
{
    const OCFileName copy = CDocumentTempFiles::Application().CreateTempFileName(suffix);
    if (copy.Get().isEmpty())
        return QString();
    // QFile::copy refuses to overwrite an existing file, so one already standing under the
    // temporary name has to go first.
    QFile::remove(copy.Get());
    if (!QFile::copy(chosen, copy.Get())) {
        // Clears away whatever a failed copy may have left.
        QFile::remove(copy.Get());
        return QString();
    }
    return copy.Get();
}

} // namespace

// Asks for a movie, makes a temporary copy and gives both to the tool. The tool is touched only in
// the last step, so a cancel or failure on the way returns false and leaves it as it was.
bool CToolCt::prepareMovieClip(CBaseMt* tool)
{
    auto* clipTool = dynamic_cast<CMovieClipMt*>(tool);
    CVantilDoc* document = GetDocument();
    if (!clipTool || !document || !document->IsKeyframeAnimation())
        return false;
    OCFileDialog dialog(OCFileDialog::KindOpen, QStringLiteral("flv"), QString(),
                        OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ENABLESIZING, LoadResString(kMovieFilter),
                        MovieClipOwnerWidget());
    dialog.SetTitle(LoadResString(kMovieDialogTitle));
    const QString section = QString::fromLatin1(kMovieDialogSection);
    const QString key = QString::fromLatin1(kMovieDialogKey);
    // With no state to restore, the last filter in the list is selected.
    if (!dialog.RestoreUserState(section, key))
        dialog.SetSelectedFilter(dialog.GetFilterCount());
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return false;
    // Saved only once a movie has been chosen, so a cancelled dialog does not change what is
    // remembered.
    dialog.SaveUserState(section, key);
    const QString chosen = dialog.GetPathName();
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    // The kind is taken from the chosen file and steers both the copying and the reading of the
    // duration below.
    const int kind = CMovieClipDo::KindOfFile(chosen);

    QString copy;
    if (kind == CMovieClipDo::KindVideo) {
        copy = CDocumentTempFiles::Application().CreateTempFileName(QStringLiteral("flv")).Get();
        CTranscodingJob job(MovieClipOwnerWidget(), chosen, copy);
        // Without a temporary name the job is not run and the result counts as a failure.
        const OCVideoTranscoder::Result result = copy.isEmpty() ? OCVideoTranscoder::Result::Failed : job.Run();
        // A finished job is not proof enough: an empty output file is treated as a failure as
        // well.
        const bool made = result == OCVideoTranscoder::Result::Done && QFileInfo(copy).size() > 0;
        // Cancelled or failed: not even the reserved name is left behind.
        if (!made && !copy.isEmpty())
            QFile::remove(copy);
        // The user who cancelled gets no message; a failure is reported. The leftover file has
        // been removed by now in both cases.
        if (result == OCVideoTranscoder::Result::Cancelled)
            return false;
        if (!made) {
            OCMessageBox(LoadResString(kMovieNotTranscoded), MB_OK | MB_ICONWARNING);
            return false;
        }
    } else {
        copy = CopyMovieAside(chosen, suffix);
    }
    int duration = 0;
    // The decoder is asked about everything but SWF, whose duration stays 0. A movie the decoder
    // cannot read is refused here even if the copy succeeded.
    if (kind != CMovieClipDo::KindSwf) {
        OCMovieInfo info;
        if (copy.isEmpty() || !OCMovieDecoder::ReadInfo(copy, info)) {
            OCMessageBox(LoadResString(kMovieNotTranscoded), MB_OK | MB_ICONWARNING);
            return false;
        }
        duration = info.durationMs;
    } else if (copy.isEmpty()) {
        OCMessageBox(LoadResString(kMovieNotTranscoded), MB_OK | MB_ICONWARNING);
        return false;
    }
    CDocumentExternalFileTable* files = document->GetExternalFileTable();
    // The entry is built on the file the user chose, while the temporary copy is set as its
    // working file.
    CDocumentExternalFile movie(files, OCFileName(chosen), true);
    movie.SetWorkingFile(OCFileName(copy), files);
    clipTool->SetMovieFile(movie, duration);
    return true;
}

void CToolCt::OnUpdateMovieClip(CCmdUI* ui)
{
    const CVantilDoc* document = GetDocument();
    ui->Enable(document && document->IsKeyframeAnimation() ? TRUE : FALSE);
    ui->SetCheck(isCurrentClass("CMovieClipMt") ? 1 : 0);
}
