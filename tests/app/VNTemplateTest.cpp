#include "app/VNTemplate.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two projects open from (empty) files, and an untitled one.
class TemplateDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        first = Open(QStringLiteral("first.mivo"));
        second = Open(QStringLiteral("second.mivo"));
        ASSERT_TRUE(first && second);
        ASSERT_TRUE(docTemplate.OpenDocumentFile(QString()));
    }

    CVantilDoc* Open(const QString& name)
    {
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.close();
        return docTemplate.OpenDocumentFile(Path(name), false);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    CVNTemplate docTemplate;
    CVantilDoc* first = nullptr;
    CVantilDoc* second = nullptr;
};

} // namespace

TEST_F(TemplateDocuments, FindOpenDocumentComparesTheFilesThePathsName)
{
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("first.mivo")), Path(QStringLiteral("link.mivo"))));
    struct Case { QString path; CVantilDoc* found; };
    const Case kCases[] = {
        {Path(QStringLiteral("first.mivo")), first},
        {Path(QStringLiteral("second.mivo")), second},
        {Path(QStringLiteral("sub/../first.mivo")), first},
        {Path(QStringLiteral("./second.mivo")), second},
        {Path(QStringLiteral("link.mivo")), first},
        {Path(QStringLiteral("First.mivo")), nullptr},
        {Path(QStringLiteral("third.mivo")), nullptr},
        {QString(), nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(docTemplate.FindOpenDocument(c.path), c.found);
    }
}

TEST_F(TemplateDocuments, SavingOverAnotherOpenProjectIsRefusedAndItsFileKept)
{
    {
        OCScopedResponder responder{IDOK};
        EXPECT_FALSE(second->DoSave(Path(QStringLiteral("sub/../first.mivo")), true));
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("The file cannot be written to, and may be open already"));
    }
    EXPECT_EQ(QFileInfo(Path(QStringLiteral("first.mivo"))).size(), 0);
    EXPECT_EQ(second->GetPathName(), Path(QStringLiteral("second.mivo")));

    OCScopedResponder silent;
    EXPECT_TRUE(first->DoSave(first->GetPathName(), true));
    EXPECT_GT(QFileInfo(Path(QStringLiteral("first.mivo"))).size(), 0);
    EXPECT_TRUE(silent->Asked().empty());
}
