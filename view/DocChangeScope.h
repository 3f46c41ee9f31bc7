#pragma once
// CDocChangeScope: brackets a change of the document's selection: notification 1 on entry, 2 on exit.
class CVantilDoc;

class CDocChangeScope {
public:
    explicit CDocChangeScope(CVantilDoc* document);
    ~CDocChangeScope();
    CDocChangeScope(const CDocChangeScope&) = delete;
    CDocChangeScope& operator=(const CDocChangeScope&) = delete;

private:
    CVantilDoc* m_document;   // not owned; may be null
};
