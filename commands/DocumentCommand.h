#pragma once
// DocumentCommand: a command of the newer family whose target is a whole document.
#include "commands/Command.h"

class CVantilDoc;

class DocumentCommand : public Command {
public:
    // The document is not counted: commands live on the document's own stack.
    explicit DocumentCommand(CVantilDoc* document) : m_document(document) {}
    DocumentCommand(const DocumentCommand& other) = default;

    CVantilDoc* GetDocument() const { return m_document; }

private:
    CVantilDoc* m_document = nullptr;
};
