/*
 * Runs each fixture test under an application name not yet used in this process, with its user
 * folder emptied first, and lets it look at raw stored bytes. RoundTrip does not need the fixture:
 * it writes an object into a session fork, then has the fork create a new one from the recorded
 * class name.
 */
#pragma once
// Fresh user settings for each test, and property round trips through a session.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IPropHandler.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace AttributeTest {

class FreshUserSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Outlives the fixture objects, so the first test gets AttributeSettings1 and the next
        // AttributeSettings2.
        static int run = 0;
        OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("AttributeSettings%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
        // Numbering restarts with each process, so an earlier run may have left a folder of this
        // name. The folder is known only after both Init calls.
        QDir(OCAppUserFile::Instance()->GetUserFolder()).removeRecursively();
    }
    static OCRegistry& User() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
    static QByteArray Stored(const QString& key, const QString& name)
    {
        QByteArray bytes;
        User().Get(key, name, bytes);
        return bytes;
    }

    QTemporaryDir m_install;
};

// The object written into a fork and created again by its class name.
template <class T>
std::unique_ptr<T> RoundTrip(IPropHandler& object, bool writesDefaults, bool resetsMissing = true)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetWritesDefaults(writesDefaults);
    IClassProperty* node = session->GetFork("test", true);
    node->PutObject(&object, object.GetOutputRuntimeClassName());
    session->SetResetsMissing(resetsMissing);
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!node->CreateObject(handler, error))
        return nullptr;
    // An object of another class is deleted below, so the caller receives either a T it owns or
    // null.
    auto* typed = dynamic_cast<T*>(handler);
    if (!typed)
        delete handler;
    return std::unique_ptr<T>(typed);
}

} // namespace AttributeTest
