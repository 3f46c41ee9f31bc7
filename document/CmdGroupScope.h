#pragma once
// CCmdGroupScope: a command group held on the stack of a handler, the one way to open a group. Everything
// submitted through it (or through the document while it lives) undoes as one step; the group closes when the
// scope goes away, in the function that opened it.
#include "platform/kernel/Ptr.h"

#include <QString>

class CSelection;
class CVantilDoc;
class OCCmd;

class CCmdGroupScope {
public:
    // Opens a group titled by the text (none: the first command's description).
    CCmdGroupScope(CVantilDoc* document, const QString& description = QString());
    ~CCmdGroupScope();
    CCmdGroupScope(const CCmdGroupScope&) = delete;
    CCmdGroupScope& operator=(const CCmdGroupScope&) = delete;

    // Performs the command on the document's current selection; false when it failed.
    bool DoCommand(const CPtr<OCCmd>& command);
    bool DoCommandOn(const CPtr<OCCmd>& command, CSelection* target);
    // Performs a text-engine paragraph command on the text selection; false when it failed.
    bool DoTextCommand(const CPtr<OCCmd>& command, CSelection* target);
    // Titles the step, for handlers that learn its text only after the work.
    void SetDescription(const QString& text, bool overwrite = true);
    // The close redraws every view whole rather than the selection's area.
    void SetFullRedraw() { m_fullRedraw = true; }

private:
    CVantilDoc* m_document = nullptr;
    bool m_fullRedraw = false;
};
