/*
 * Binds a target to its document and view, and notes unhandled notices.
 */
#include "platform/uicore/OCBaseCommandTarget.h"

void OCBaseCommandTarget::Init(CDocument* document, CView* view)
{
    m_pDocument = document;
    m_pView = view;
    Init();
}

void OCBaseCommandTarget::OnUpdate(CView*, int, OCObject*)
{
    m_hearsNotices = false;
}
