#pragma once
// OCBaseCommandTarget: the root of every command target that serves one document in one view. The owner binds
// it once with Init(document, view); the target may then set itself up in its virtual Init(), when both are
// known. Neither is owned.
#include "platform/uicore/CmdTarget.h"

class CDocument;
class CView;
class OCObject;

class OCBaseCommandTarget : public CCmdTarget {
public:
    OCBaseCommandTarget() = default;
    ~OCBaseCommandTarget() override = default;

    // Stores the document and the view, then calls the virtual Init() once.
    void Init(CDocument* document, CView* view);
    // The document told its views of a change (code, payload); no effect of its own. Reached, it marks its target
    // as one without a handler of its own, which owners may then leave out of further notices: an override that
    // wants them keeps them by not calling it.
    virtual void OnUpdate(CView* view, int code, OCObject* hint);
    bool HearsNotices() const { return m_hearsNotices; }

    CDocument* GetBaseDocument() const { return m_pDocument; }
    CView* GetBaseView() const { return m_pView; }

protected:
    // Runs once, right after Init(document, view) stored both.
    virtual void Init() {}

private:
    CDocument* m_pDocument = nullptr;
    CView* m_pView = nullptr;
    bool m_hearsNotices = true;
};
