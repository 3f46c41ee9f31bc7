#include "TargetTestSupport.h"

#include "commandtargets/WizardModeCt.h"
#include "controls/BitmapCategoryTable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/OUIGenericInputBox.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs Add Bitmap Category with name typed into the input box and OK pressed; the messages it showed.
QStringList AddCategoryNamed(const QString& name)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&name](CDialog& dialog) {
        if (auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(OUIGenericInputBox::kTextId)))
            edit->setText(name);
        dialog.OnOK();
    });
    TargetTest::TargetView t;
    CWizardModeCt target;
    target.Init(&t.doc, t.view.get());
    QStringList messages;
    {
        OCScopedResponder answers({IDOK});
        target.OnAddCategory();
        for (const OCModalRequest& asked : answers->Asked())
            messages << asked.text;
    }
    CDialog::SetModalHook(previous);
    return messages;
}

// Settings of a fresh user whose gallery categories live in a folder of the test's own.
class WizardModeCtCategories : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int run = 0;
        OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("WizardModeSettings%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
        OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->Set(QStringLiteral("Directories"), QStringLiteral("UserBitmapThumbnailDir"), m_galleries.path()));
    }

    QTemporaryDir m_install;
    QTemporaryDir m_galleries;
};

} // namespace

TEST_F(WizardModeCtCategories, ACategoryIsAddedOnceAndTheSecondTimeRefused)
{
    const QString name = QStringLiteral("Wizard Batch Test");
    ASSERT_EQ(GetBitmapCategoryTable().FindCategory(name), -1);
    EXPECT_EQ(AddCategoryNamed(name), QStringList{QStringLiteral("Category created.")});
    EXPECT_GE(GetBitmapCategoryTable().FindCategory(name), 0);
    EXPECT_TRUE(QDir(m_galleries.path()).exists(name));
    EXPECT_EQ(AddCategoryNamed(name), QStringList{QStringLiteral("Category already exists.")});
}

TEST(WizardModeCt, NamesThatCouldLeaveTheGalleryFolderAreRefused)
{
    const int before = GetBitmapCategoryTable().GetCategoryCount();
    for (const QString& name : {QString(), QStringLiteral("  "), QStringLiteral(".."), QStringLiteral("."),
                                QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("tab\there")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(CWizardModeCt::IsCategoryName(name));
        const QStringList messages = AddCategoryNamed(name);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.front().startsWith(QStringLiteral("A category name cannot")));
    }
    EXPECT_EQ(GetBitmapCategoryTable().GetCategoryCount(), before);
    EXPECT_TRUE(CWizardModeCt::IsCategoryName(QStringLiteral("Autumn Leaves")));
}
