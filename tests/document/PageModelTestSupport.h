#pragma once
// Helpers for the page-model tests: property trees written to text for comparison, a session per test, and a
// recorder of failed internal checks.
#include "support/VerifyRecorder.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace PageModelTest {

// The node's values and children, indented, in written order.
inline void DumpNode(const OCClassPropertyNode& node, int depth, QString& out)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    for (const auto& value : node.GetValues())
        out += indent + *value.name + QStringLiteral(" = ") + value.value.ToString() + QLatin1Char('\n');
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        const OCClassPropertyNode* child = node.GetChildAt(i);
        out += indent + QStringLiteral("[") + child->GetName() + QStringLiteral("]\n");
        DumpNode(*child, depth + 1, out);
    }
}

inline QString Dump(const IClassProperty* node)
{
    QString out;
    if (const auto* n = dynamic_cast<const OCClassPropertyNode*>(node))
        DumpNode(*n, 0, out);
    return out;
}

// A writing or reading session whose modes are set.
inline CPtr<OCClassPropertySession> MakeSession(bool writesDefaults, bool resetsMissing)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetWritesDefaults(writesDefaults);
    session->SetResetsMissing(resetsMissing);
    return session;
}

// Writes the handler into a new fork of the session and answers its text.
template <class T>
QString WriteToText(T& object, bool writesDefaults = false)
{
    CPtr<OCClassPropertySession> session = MakeSession(writesDefaults, true);
    IClassProperty* fork = session->GetFork("document", true);
    object.GetProperties(fork);
    return Dump(fork);
}

using ::VerifyRecorder;

} // namespace PageModelTest

