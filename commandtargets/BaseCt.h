#pragma once
// CBaseCt: a command target of a drawing view. The view offers commands to its targets, the last registered
// first, after the current mouse tool; each target knows the document and the view it serves.
#include "platform/uicore/CmdTarget.h"

class CVantilDoc;
class CVantilView;

class CBaseCt : public CCmdTarget {
public:
    CBaseCt() = default;
    ~CBaseCt() override = default;

    // Binds the target to the document and the view it serves; called once, at registration.
    virtual void Init(CVantilDoc* document, CVantilView* view)
    {
        m_document = document;
        m_view = view;
    }
    // The command bars are about to open a popup (message 10331); default: nothing.
    virtual void OnPopupInit(void*) {}

    CVantilDoc* GetDocument() const { return m_document; }
    CVantilView* GetView() const { return m_view; }

private:
    CVantilDoc* m_document = nullptr;
    CVantilView* m_view = nullptr;
};
