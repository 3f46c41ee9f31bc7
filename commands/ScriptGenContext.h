#pragma once
// CScriptGenContext: what a command's regression script generator is told: the Lua variable of the document
// and, for commands on a selection, the variable of the recorded selection (empty otherwise).
#include "platform/common/OCObject.h"

#include <QByteArray>

class CScriptGenContext : public OCObject {
public:
    CScriptGenContext(QByteArray documentVariable, QByteArray selectionVariable)
        : m_document(std::move(documentVariable)), m_selection(std::move(selectionVariable))
    {
    }
    QString GetRuntimeClassName() const override { return QStringLiteral("CScriptGenContext"); }
    const QByteArray& GetDocumentVariable() const { return m_document; }
    const QByteArray& GetSelectionVariable() const { return m_selection; }

private:
    QByteArray m_document;
    QByteArray m_selection;
};

// The script name of a blend mode (0 "BlendNormal" .. 17 "BlendLastEntry"), or null above that.
const char* GetBlendModeScriptName(int mode);
