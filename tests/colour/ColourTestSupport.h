#pragma once
// Fresh settings for every colour test: a new user settings file, an empty installation folder, the
// application's colour settings at their defaults with proofing off, and no profiles installed in the test's
// own ICC folder.
#include "colour/ColourSettings.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

class ColourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int run = 0;
        OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("ColourSettings%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        SetScreenProfile(GetDefaultScreenProfile());
        SetPrintProfile(GetDefaultPrintProfile());
        SetProofToPrint(false);
        QDir(ProfileFolder()).removeRecursively();
    }
    void TearDown() override { QDir(ProfileFolder()).removeRecursively(); }

    static OCRegistry& User() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }

    // The user's ICC folder inside the test's private home.
    static QString ProfileFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/icc");
    }
    // Only the name matters to the existence checks; the file is empty.
    static void InstallProfile(const QString& name)
    {
        ASSERT_TRUE(QDir().mkpath(ProfileFolder()));
        QFile file(ProfileFolder() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_install;
};

// A property tree of one fork with the session's writer and reader modes.
struct PropertyTree {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = nullptr;

    explicit PropertyTree(bool writesDefaults = false, bool resetsMissing = true)
    {
        session->SetWritesDefaults(writesDefaults);
        session->SetResetsMissing(resetsMissing);
        node = session->GetFork("test", true);
    }
    // Names of the node's values, in written order.
    QStringList ValueNames() const
    {
        QStringList names;
        for (const OCClassPropertyNode::Value& value : static_cast<const OCClassPropertyNode*>(node)->GetValues())
            names << *value.name;
        return names;
    }
    QString Text(const char* name) const
    {
        CVariant value;
        return node->GetValue(name, value) ? value.ToString() : QStringLiteral("<missing>");
    }
};
