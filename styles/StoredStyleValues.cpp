/*
 * Carries the values and child nodes of an id range from one property node to another without
 * interpreting them. Values stay variants, while child nodes are held as XML made by
 * WriteProperties and turned back by ReadProperties. ReadChild and PutChild give callers access to
 * one such child through a temporary session.
 */
#include "styles/StoredStyleValues.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCStreamMemory.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "styles/GraphicStylePropertyNames.h"

// Both ends of the range are included. Each id is looked up as a value and as a child, so one id
// can stand in both maps.
void CStoredStyleValues::Read(const IClassProperty* node, int first, int last, bool masked)
{
    const bool dropAbsent = masked || node->ResetsMissing();
    for (int id = first; id <= last; ++id) {
        const QString name = GraphicStyleProperty::Name(id);
        CVariant value;
        if (node->GetValue(name, value))
            m_values[id] = value;
        else if (dropAbsent)
            m_values.erase(id);
        QByteArray xml;
        OCXmlErrorInfo error;
        // A child that can't be turned into XML counts as absent: its older text is dropped or
        // kept by the same rule.
        if (IClassProperty* child = node->GetChild(name); child && WriteProperties(child, xml, error))
            m_children[id] = xml;
        else if (dropAbsent)
            m_children.erase(id);
    }
}

void CStoredStyleValues::Write(IClassProperty* node, const std::function<bool(int)>& wanted) const
{
    for (const auto& [id, value] : m_values) {
        if (wanted(id))
            node->PutValue(GraphicStyleProperty::Name(id), value);
    }
    for (const auto& [id, xml] : m_children) {
        if (!wanted(id))
            continue;
        OCStreamMemory stream;
        OCXmlErrorInfo error;
        // The child node is created only once the stream is open, so text that can't be opened
        // leaves no empty node behind.
        if (stream.OpenFile(xml.constData(), xml.size()))
            ReadProperties(node->PutChild(GraphicStyleProperty::Name(id)), stream, error);
    }
}

std::optional<bool> CStoredStyleValues::GetFlag(int id) const
{
    const auto found = m_values.find(id);
    bool on = false;
    if (found == m_values.end() || !found->second.ToBool(on))
        return std::nullopt;
    return on;
}

bool CStoredStyleValues::ReadChild(int id, const std::function<void(IClassProperty*)>& read) const
{
    const auto found = m_children.find(id);
    if (found == m_children.end())
        return false;
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    OCStreamMemory stream;
    OCXmlErrorInfo error;
    // A negative result from ReadProperties is a failure, so read never sees a partly filled node.
    if (!stream.OpenFile(found->second.constData(), found->second.size()) ||
        ReadProperties(session->GetRoot(), stream, error) < 0)
        return false;
    read(session->GetRoot());
    return true;
}

void CStoredStyleValues::PutChild(int id, const std::function<void(IClassProperty*)>& write)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    write(session->GetRoot());
    QByteArray xml;
    OCXmlErrorInfo error;
    // When the XML can't be made, an earlier entry for id stays as it was.
    if (WriteProperties(session->GetRoot(), xml, error))
        m_children[id] = xml;
}

// The pointer leads into the map: it holds until the id is erased, and SetValue on the same id
// changes what it points to.
const CVariant* CStoredStyleValues::GetValue(int id) const
{
    const auto found = m_values.find(id);
    return found == m_values.end() ? nullptr : &found->second;
}
