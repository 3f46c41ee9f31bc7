#pragma once
// CMDIDocTemplate: a template whose documents show in MDI child frames, each frame holding one view. It makes
// documents, frames and views from the factories it is given; the MDI frame (the application's main window,
// unless set) keeps the frames, and a frame its view. An open that fails at any step leaves none of them.
#include "platform/uicore/DocTemplate.h"

#include <functional>
#include <memory>

class CFrameWnd;
class CMDIChildWnd;
class CMDIFrameWnd;
class CView;

class CMDIDocTemplate : public CMultiDocTemplate {
public:
    using FrameFactory = std::function<std::unique_ptr<CMDIChildWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    CMDIDocTemplate(UINT resId, DocumentFactory makeDocument, FrameFactory makeFrame, ViewFactory makeView);
    ~CMDIDocTemplate() override;

    // The MDI frame the template's frames open in: the one set, else the application's main window when it
    // is an MDI frame; null when there is none.
    CMDIFrameWnd* GetMDIFrame() const;
    void SetMDIFrame(CMDIFrameWnd* frame) { m_mdiFrame = frame; }

    // Makes a frame for the document with its view (from string and menu resource GetResourceID()); the view
    // is attached to the document. Null, with nothing made, when the frame or view factory fails or the
    // windows could not be made. other: a frame of the document whose place the new one may take (unused).
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    // The frame's views get their first update; with makeVisible it shows and becomes the active child.
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);

    // The document-side hooks, on the frames of the document's views.
    bool CreateNewFrame(CDocument& document, bool visible) override;
    void InitialUpdateFrame(CDocument& document, bool visible) override;
    void CloseFrames(CDocument& document) override;
    void UpdateFrameTitles(CDocument& document) override;
    // The application's recent-file list.
    void AddToRecentFileList(const QString& path) override;

private:
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    CMDIFrameWnd* m_mdiFrame = nullptr;
};
