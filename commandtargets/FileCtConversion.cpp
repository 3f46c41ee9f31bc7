// The file target's conversions of a project into an animation.
#include "commandtargets/FileCt.h"

#include "commands/AnimationConversion.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

namespace {

// String id of the question that offerSaveBeforeConversion puts to the user.
constexpr unsigned kSaveBeforeConversion = 882;
// A background spread of a stop-frame animation: it becomes runs, not a frame of its own.
constexpr int kBackgroundAnimationMode = 2;

} // namespace

// Without a document it answers false; an unmodified one goes on without a question. No also goes
// on, so the conversion then works on unsaved edits.
bool CFileCt::offerSaveBeforeConversion()
{
    CVantilDoc* document = GetDocument();
    if (!document || !document->IsModified())
        return document != nullptr;
    const int answer = OCMessageBox(LoadResString(kSaveBeforeConversion), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES) {
        OnSave();
        // OnSave returns nothing, so the modified mark is the only sign of its outcome: a project
        // still modified after it stops the conversion.
        return !document->IsModified();
    }
    return true;
}

void CFileCt::OnConvertToAnimation()
{
    CVantilDoc* document = GetDocument();
    // The order matters: the cheap test comes before the offer, so nobody is asked to save a
    // project that can't be converted.
    if (!document || !AnimationConversion::CanConvertToKeyframe(*document) || !offerSaveBeforeConversion())
        return;
    if (!AnimationConversion::ConvertToKeyframeAnimation(*document))
        return;
    // The rulers and fields follow the animation's pixels.
    if (CVantilView* view = GetView())
        view->ApplyDocumentUnits();
}

void CFileCt::OnConvertToStopframeAnimation()
{
    CVantilDoc* document = GetDocument();
    if (!document || !AnimationConversion::CanConvertToStopframe(*document) || !offerSaveBeforeConversion())
        return;
    AnimationConversion::ConvertToStopframeAnimation(*document);
}

void CFileCt::OnUpdateConvertToAnimation(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    bool frames = false;
    if (document && !document->IsKeyframeAnimation()) {
        // One spread in another mode than 2 is enough: modes 2 and 1 enable the command, 2 and 2
        // leave it off, as does an empty list.
        for (const CPtr<CSpread>& spread : document->GetSpreads())
            frames = frames || (spread && spread->GetAnimationMode() != kBackgroundAnimationMode);
    }
    cmdUI->Enable(frames ? TRUE : FALSE);
}
