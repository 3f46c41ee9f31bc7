/*
 * Gives each test settings of its own by initialising the process-wide registry and user file
 * objects again in SetUp, before the test body runs. The installation folder lasts as long as the
 * fixture object, and a test looks at what was stored through the static helpers. A derived
 * fixture with its own SetUp has to call this one first.
 */
#pragma once
// Fresh settings for every test: a new user settings file, an empty installation folder and an empty user data
// folder; a one-processor override is undone afterwards.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/System.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

class FreshSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Shared by the tests of one process: the first uses DocumentSettings1, the second
        // DocumentSettings2.
        static int run = 0;
        OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("DocumentSettings%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
        // Comes after Init because the path is asked of the object that Init sets up.
        QDir(OCAppUserFile::Instance()->GetUserFolder()).removeRecursively();
        Kernel::OverrideNumberOfCPUs(2);
    }
    void TearDown() override { Kernel::OverrideNumberOfCPUs(0); }

    static OCRegistry& User() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
    static QByteArray StoredBytes(const QString& key, const QString& name)
    {
        QByteArray bytes;
        User().Get(key, name, bytes);
        return bytes;
    }
    static QByteArray FileBytes(const QString& path) { return ReadAll(path); }
    static void WriteFile(const QString& path, const QByteArray& bytes) { WriteAll(path, bytes); }

    QTemporaryDir m_install;
};
