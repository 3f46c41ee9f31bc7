/*
 * Sorts the object-changing codes of one document into two queues, according to whether a command
 * group is open. Codes of other documents are ignored, and repeats are kept.
 */
#include "document/DocumentChangeWorker.h"

#include "document/BroadcastCodes.h"

int DocumentChangeWorker::OnDocUpdate(CVantilDoc* document, int code, OCObject*)
{
    if (document != m_document)
        return 0;
    switch (code) {
    case Broadcast::GroupOpened:
        ++m_groupDepth;
        break;
    case Broadcast::GroupClosed:
        // Only the outermost close hands the batch on: after two opens, the first close just
        // lowers the depth to 1. A close without an open is ignored.
        if (m_groupDepth > 0 && --m_groupDepth == 0) {
            m_due.insert(m_due.end(), m_inGroup.begin(), m_inGroup.end());
            m_inGroup.clear();
        }
        break;
    default:
        if (!changesObjects(code))
            break;
        (m_groupDepth > 0 ? m_inGroup : m_due).push_back(code);
        break;
    }
    return 0;
}

void DocumentChangeWorker::Rescan(int flag)
{
    if (flag != 0)
        return;
    m_inGroup.clear();
    m_due.clear();
}

bool DocumentChangeWorker::changesObjects(int code)
{
    return code == Broadcast::ObjectsEdited || code == Broadcast::LayersEdited || code == Broadcast::ColoursChanged;
}
