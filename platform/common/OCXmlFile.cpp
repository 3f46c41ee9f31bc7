/*
 * Keeps one property tree in a session of its own and moves it to and from disk through
 * OCPropertyXml. Load and Save both hand over m_error to be filled.
 */
#include "platform/common/OCXmlFile.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/kernel/Verify.h"

OCXmlFile::OCXmlFile() : m_session(OCClassPropertySession::Create(u"XmlFile")) {}

OCXmlFile::~OCXmlFile() = default;

bool OCXmlFile::Load(const QString& path)
{
    auto* root = static_cast<OCClassPropertyNode*>(m_session->GetRoot());
    if (OCPropertyXml::ReadFile(*root, path, m_error))
        return true;
    // The header promises an empty tree on failure, whatever the reader had already put into it.
    root->Clear();
    return false;
}

bool OCXmlFile::Save(const QString& path)
{
    return OCPropertyXml::WriteFile(*static_cast<const OCClassPropertyNode*>(m_session->GetRoot()), path, m_error);
}

IClassProperty* OCXmlFile::GetRoot() const { return m_session->GetRoot(); }

void OCXmlFile::SetMode(int mode)
{
    // Any other mode leaves the session's phase and reset flag unchanged.
    if (!OC_VERIFY(mode == 1 || mode == 2))
        return;
    m_session->SetResetsMissing(mode == 2);
    m_session->SetPhase(mode);
}
