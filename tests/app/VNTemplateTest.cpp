#include "app/VNTemplate.h"
#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"
#include "view/History.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

// Logs the codes one document broadcasts to its view.
class TemplateCodeListener : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc* document, int code, OCObject* /*payload*/) override
    {
        heard.push_back({document, code});
        return 0;
    }
    int Count(const CVantilDoc* document, int code) const
    {
        return static_cast<int>(std::count(heard.begin(), heard.end(), std::pair<CVantilDoc*, int>{
                                               const_cast<CVantilDoc*>(document), code}));
    }
    std::vector<std::pair<CVantilDoc*, int>> heard;
};

} // namespace

TEST_F(TemplateDocuments, DocumentsAreHeldInOpeningOrderAndNewOnesNumbered)
{
    const std::vector<CVantilDoc*> documents = docTemplate.GetDocuments();
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0], first);
    EXPECT_EQ(documents[1], second);
    EXPECT_EQ(documents[2]->GetTitle(), QStringLiteral("Mivo Project 1"));
    EXPECT_EQ(first->GetTitle(), QStringLiteral("first.mivo"));
    EXPECT_EQ(first->GetDocTemplate(), &docTemplate);
    EXPECT_EQ(docTemplate.GetDocumentCount(), 3);
    EXPECT_EQ(first->CountTemplateDocuments(), 3);

    CVantilDoc* next = docTemplate.OpenDocumentFile(QString());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetTitle(), QStringLiteral("Mivo Project 2"));
    EXPECT_FALSE(next->IsModified());
}

TEST_F(TemplateDocuments, ClosingADocumentTellsItsListenersAndTakesItOffTheTemplate)
{
    TemplateCodeListener view;
    second->AddView(&view);
    ASSERT_TRUE(second->OnCloseDocument());
    EXPECT_EQ(view.Count(second, Broadcast::DocumentClosing), 1);
    const std::vector<CVantilDoc*> left = docTemplate.GetDocuments();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], first);
    EXPECT_EQ(docTemplate.FindOpenDocument(Path(QStringLiteral("second.mivo"))), nullptr);
}

TEST_F(TemplateDocuments, AFileThatCannotBeOpenedLeavesNoDocumentAndNoRecentEntry)
{
    CHistory recent(0, QStringLiteral("Recent File List"), QStringLiteral("File%d"), 4);
    docTemplate.SetRecentFileList(&recent);
    {
        OCScopedResponder responder{IDOK, IDOK, IDOK};
        EXPECT_EQ(docTemplate.OpenDocumentFile(Path(QStringLiteral("missing.mivo"))), nullptr);
    }
    EXPECT_EQ(docTemplate.GetDocumentCount(), 3);
    EXPECT_TRUE(docTemplate.GetRecentFiles().isEmpty());
    docTemplate.SetRecentFileList(nullptr);
}

TEST_F(TemplateDocuments, ColourSettingsChangesReachEveryProjectAsOneUnrecordedStep)
{
    std::vector<std::unique_ptr<TemplateCodeListener>> views;
    for (CVantilDoc* document : docTemplate.GetDocuments()) {
        views.push_back(std::make_unique<TemplateCodeListener>());
        document->AddView(views.back().get());
    }
    BroadcastColourSettingsChanged(docTemplate);
    const std::vector<CVantilDoc*> documents = docTemplate.GetDocuments();
    for (size_t index = 0; index < documents.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(views[index]->Count(documents[index], Broadcast::ColoursChanged), 1);
        EXPECT_FALSE(documents[index]->IsModified()) << "no edit was recorded";
        EXPECT_FALSE(documents[index]->IsCommandOpen());
        documents[index]->RemoveView(views[index].get());
    }
}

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
