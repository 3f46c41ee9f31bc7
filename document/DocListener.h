#pragma once
// IDocListener: whatever shows or mirrors a document and wants its notifications: views (attached to one
// document) and the main window's dock farm (one for the process). Receivers run synchronously inside the
// broadcast and must not keep the payload.
class CVantilDoc;
class OCObject;

class IDocListener {
public:
    virtual ~IDocListener() = default;
    // Returns a result only the dock farm gives (the broadcast passes it back); views return 0.
    virtual int OnDocUpdate(CVantilDoc* document, int code, OCObject* payload) = 0;
    // The document's notice gathering closed (CVantilDoc::CNoticeGathering): a listener that left what it only
    // shows until now brings it up to date once. Every notice was still handed to OnDocUpdate meanwhile.
    virtual void OnNoticesGathered(CVantilDoc* document) {}
};
