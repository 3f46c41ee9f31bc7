/*
 * Makes, updates and closes the child windows that show a document. It keeps no list of them: each
 * operation on a document's frames finds them anew from its views through documentFrames.
 * CreateNewFrame makes a hidden child, checks that it can be found that way and gives it to the
 * MDI frame. InitialUpdateFrame is a separate step for afterwards.
 */
#include "platform/ui/MDIDocTemplate.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/Document.h"

#include <algorithm>
#include <vector>

namespace {

// The frames that show the document's views, each once, in the order of the views.
std::vector<CFrameWnd*> documentFrames(const CDocument& document)
{
    // Two views in one frame and a third in another give two frames. The result is a separate
    // list, so CloseFrames can destroy windows while the document's own list of views changes.
    std::vector<CFrameWnd*> frames;
    for (CView* view : document.GetViews()) {
        CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

} // namespace

CMDIDocTemplate::CMDIDocTemplate(UINT resId, DocumentFactory makeDocument, FrameFactory makeFrame,
                                 ViewFactory makeView)
    : CMultiDocTemplate(resId, std::move(makeDocument)), m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView))
{
}

CMDIDocTemplate::~CMDIDocTemplate()
{
    // The frames go while this template's hooks still answer.
    CloseAllDocuments();
}

CMDIFrameWnd* CMDIDocTemplate::GetMDIFrame() const
{
    // A frame set on the template goes first; otherwise the main window serves, and the result is
    // null when that is no MDI frame.
    if (m_mdiFrame)
        return m_mdiFrame;
    return dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
}

CFrameWnd* CMDIDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    CMDIFrameWnd* mdiFrame = GetMDIFrame();
    if (!OC_VERIFY(document) || !OC_VERIFY(mdiFrame) || !m_makeFrame)
        return nullptr;
    std::unique_ptr<CMDIChildWnd> frame = m_makeFrame();
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    context.m_newView = m_makeView;
    // On failure the unique_ptr deletes the child, whose destructor destroys a window that was
    // already made.
    if (!frame->LoadFrame(GetResourceID(), WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, mdiFrame, &context))
        return nullptr;
    // A frame that shows none of the document's views could never be found or closed through it.
    const std::vector<CFrameWnd*> frames = documentFrames(*document);
    if (std::find(frames.begin(), frames.end(), frame.get()) == frames.end()) {
        frame->DestroyWindow();
        return nullptr;
    }
    // Ownership passes to the MDI frame here; the caller gets a plain pointer.
    return mdiFrame->AdoptChild(std::move(frame));
}

bool CMDIDocTemplate::CreateNewFrame(CDocument& document, bool)
{
    // The second argument plays no part, as LoadFrame makes the child hidden in any case.
    return CreateNewFrame(&document, nullptr) != nullptr;
}

void CMDIDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    if (OC_VERIFY(frame))
        frame->InitialUpdateFrame(document, makeVisible);
}

void CMDIDocTemplate::InitialUpdateFrame(CDocument& document, bool visible)
{
    for (CFrameWnd* frame : documentFrames(document))
        InitialUpdateFrame(frame, &document, visible);
}

void CMDIDocTemplate::CloseFrames(CDocument& document)
{
    for (CFrameWnd* frame : documentFrames(document)) {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
    }
}

void CMDIDocTemplate::UpdateFrameTitles(CDocument& document)
{
    // An MDI child passes this call on to its MDI frame, so the main caption follows too.
    for (CFrameWnd* frame : documentFrames(document))
        frame->OnUpdateFrameTitle(TRUE);
}

void CMDIDocTemplate::AddToRecentFileList(const QString& path)
{
    if (CWinApp* app = AfxGetApp())
        app->AddToRecentFileList(path);
}
