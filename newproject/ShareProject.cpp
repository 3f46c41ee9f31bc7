/*
 * Shows the two sharing dialogs one after the other and reports success only when the upload
 * dialog ended in its Complete state.
 */
#include "newproject/ShareProject.h"

#include "document/VantilDoc.h"
#include "newproject/ShareDialog.h"
#include "newproject/UploadDialog.h"
#include "platform/common/OCAutoSave.h"
#include "view/ui/VantilView.h"

namespace {
constexpr int kShareHelpTopic = 55;
constexpr unsigned kDoneText = 2280;
constexpr unsigned kDoneTitle = 2281;
} // namespace

bool ShareProject(CVantilView& view)
{
    CVantilDoc* document = view.GetDocument();
    if (!document || document->IsAnimation())
        return false;
    // Declared before the dialogs, so the pause outlasts them and ends on each way out.
    const OCAutoSave::PauseScope paused(document->GetAutoSave());
    view.SetHowToTopic(kShareHelpTopic);
    CShareDialog share(document, view.GetWidget());
    CUploadDialog upload(document, view.GetWidget());
    bool done = false;
    // The upload dialog is shown only when the first ended with IDOK.
    if (share.DoModal() == IDOK && upload.DoModal() == IDOK) {
        // Wait first, because the state read next decides the result.
        upload.WaitUntilFinished();
        done = upload.GetState() == CUploadDialog::State::Complete;
        if (done)
            view.ShowToast(kDoneText, kDoneTitle, QStringLiteral("Toasts/Upload.png"));
    }
    // Another topic set meanwhile is left alone.
    if (view.GetHowToTopic() == kShareHelpTopic)
        view.SetHowToTopic(0);
    return done;
}
