#pragma once
// DocumentChangeWorker: follows an ordinary document's notifications to keep work derived from its objects
// (previews, caches) up to date. For now it only collects what is due: the notifications that change objects,
// gathered while a command group is open and handed on as one batch when it closes.
#include "document/DocListener.h"

#include <vector>

class DocumentChangeWorker : public IDocListener {
public:
    explicit DocumentChangeWorker(CVantilDoc* document) : m_document(document) {}

    // Every notification of the document reaches here first.
    int OnDocUpdate(CVantilDoc* document, int code, OCObject* payload) override;
    // With flag 0 (the document closes) everything queued for the document is dropped.
    void Rescan(int flag);

    // Codes waiting for the end of the open group, in arrival order.
    const std::vector<int>& GetOpenGroupCodes() const { return m_inGroup; }
    // Codes handed on since the last Rescan(0).
    const std::vector<int>& GetDueCodes() const { return m_due; }

private:
    static bool changesObjects(int code);

    CVantilDoc* m_document;   // not owned
    int m_groupDepth = 0;
    std::vector<int> m_inGroup;
    std::vector<int> m_due;
};
