#pragma once
// CSelectionEditScope: brackets a direct edit of the document's selected objects by a command target or tool
// that has no command class of its own. It opens a command group and, given a description, records the
// objects' present state as an undo event, so that the edit becomes one undo step.
#include "document/CmdGroupScope.h"

#include <QString>

#include <optional>

class CVantilDoc;

class CSelectionEditScope {
public:
    // Without a description nothing is recorded (the caller records its own event).
    CSelectionEditScope(CVantilDoc* document, const QString& description = QString());
    ~CSelectionEditScope();
    CSelectionEditScope(const CSelectionEditScope&) = delete;
    CSelectionEditScope& operator=(const CSelectionEditScope&) = delete;

private:
    CVantilDoc* m_document;   // not owned
    std::optional<CCmdGroupScope> m_group;
    bool m_hadObjects = false;
};
