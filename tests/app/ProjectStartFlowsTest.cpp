// What the start-up screen's choices make: the project, its page type and pages, and whether the pack manager
// follows. The screen is not shown: each case fills its results as the screen would have.
#include "../newproject/PageTypeFolderFixture.h"

#include "DefaultPageSetupKeeper.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/DrawingScale.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/MivoStartupWizard.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The product application, counting the pack managers it would show.
class StartFlowsApp : public MivoApplication {
public:
    std::vector<CVantilDoc*> packManagerShownFor;

protected:
    void ShowPackManagerFor(CVantilDoc& project) override { packManagerShownFor.push_back(&project); }
};

void SetLastPageType(const QString& key)
{
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)->Set(
        QStringLiteral("Misc"), QStringLiteral("LastPageTypeRelativePath"), key);
}

QString LastPageType()
{
    QString key;
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)->Get(
        QStringLiteral("Misc"), QStringLiteral("LastPageTypeRelativePath"), key);
    return key;
}

// A four-page folded card's page setup.
void FillCardSetup(MivoStartupWizard& wizard)
{
    CVantilDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    auto model = std::make_unique<CVnDocModel>(*doc.GetDocModel());
    model->SetType(260);
    model->SetSheetSize(CSize(419528, 595276));
    model->SetPageCount(4);
    model->SetMinPageCount(4);
    model->SetCanAddPages(false);
    wizard.resultModel = std::move(model);
    wizard.resultPrintInfo.reset(doc.GetPrintInfo()->Clone());
    wizard.resultScale = std::make_unique<CDrawingScale>();
    PageTypeLoader::PageType card;
    card.name = QStringLiteral("Folded Card");
    card.relativePath = QStringLiteral("Cards\\folded.mivo");
    wizard.pageType = std::make_shared<const PageTypeLoader::PageType>(card);
}

} // namespace

// Each choice of the screen, with and without the pack manager, to the project it makes.
TEST(ProjectStartFlows, EachChoiceOfTheScreenMakesItsProject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sample = dir.filePath(QStringLiteral("sample.mivo"));
    ASSERT_TRUE(pagetypes::SaveTemplate(sample, 1, CSize(864000, 864000), 3, true));

    enum class Setup { None, Card, CardWithoutModel };
    struct Case {
        const char* name;
        int choice;
        Setup setup;
        QString lastPageType;   // stored before the choice
        QString projectPath;
        bool suppress;
        int projects;           // made by the choice
        QString pageType;       // of the project made; empty: none
        int pages;
        bool packManager;
        QString lastAfter;      // stored after the choice
    };
    const QString booklet = QStringLiteral("Cards\\booklet_a5.mivo");
    const QString folded = QStringLiteral("Cards\\folded.mivo");
    constexpr int kDefault = -1;   // the page count of a project of the default page setup
    // In order: a chosen page setup becomes the default for the cases after it.
    const Case kCases[] = {
        {"the page type used last", 1, Setup::None, booklet, QString(), false, 1, booklet, kDefault, true, booklet},
        {"the page type used last, written with slashes", 1, Setup::None, QStringLiteral("Cards/booklet_a5.mivo"),
         QString(), true, 1, booklet, kDefault, false, QStringLiteral("Cards/booklet_a5.mivo")},
        {"a page type used last that is gone", 1, Setup::None, QStringLiteral("Cards\\gone.mivo"), QString(), false,
         1, QString(), kDefault, true, QStringLiteral("Cards\\gone.mivo")},
        {"a page type without its setup", 0, Setup::CardWithoutModel, booklet, QString(), false, 1, booklet,
         kDefault, true, booklet},
        {"a Make & Do project", 5, Setup::None, QString(), sample, false, 1, QString(), 3, false, QString()},
        {"a Make & Do project that will not open", 5, Setup::None, QString(), dir.filePath("missing.mivo"), false,
         0, QString(), 0, false, QString()},
        {"a project opened from the screen", 2, Setup::None, QString(), QString(), false, 0, QString(), 0, false,
         QString()},
        {"blank project of a page type", 0, Setup::Card, QString(), QString(), false, 1, folded, 4, true, folded},
        {"blank project, no pack manager", 0, Setup::Card, QString(), QString(), true, 1, folded, 4, false, folded},
        {"the page type used last after a card became the default", 1, Setup::None, booklet, QString(), true, 1,
         booklet, 4, false, booklet},
    };
    const DefaultPageSetupKeeper keeper;
    StartFlowsApp app;
    app.PrepareStart({QStringLiteral("mivora")});
    OCScopedResponder anything({IDOK, IDOK, IDOK, IDOK});
    ASSERT_TRUE(app.InitInstance());
    app.GetDocTemplate()->CloseAllDocuments();
    app.NewProjectByDefaultModel();
    ASSERT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
    const int defaultPages = app.GetDocTemplate()->GetDocuments().front()->GetPageCount();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        app.GetDocTemplate()->CloseAllDocuments();
        app.packManagerShownFor.clear();
        SetLastPageType(c.lastPageType);
        MivoStartupWizard wizard;
        wizard.resultCode = c.choice;
        wizard.projectPath = c.projectPath;
        if (c.setup != Setup::None)
            FillCardSetup(wizard);
        if (c.setup == Setup::CardWithoutModel)
            wizard.resultModel.reset();
        app.ProcessWizardResult(wizard, c.suppress);

        const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
        ASSERT_EQ(static_cast<int>(projects.size()), c.projects);
        EXPECT_EQ(LastPageType(), c.lastAfter);
        if (projects.empty())
            continue;
        CVantilDoc* project = projects.front();
        EXPECT_EQ(project->GetPageType() ? project->GetPageType()->relativePath : QString(), c.pageType);
        EXPECT_EQ(project->GetPageCount(), c.pages == kDefault ? defaultPages : c.pages);
        EXPECT_TRUE(project->GetPathName().isEmpty()) << "a new project never writes over the file it came from";
        EXPECT_FALSE(project->IsModified());
        EXPECT_EQ(app.packManagerShownFor, c.packManager ? std::vector<CVantilDoc*>{project}
                                                         : std::vector<CVantilDoc*>{});
        if (c.setup == Setup::Card)
            EXPECT_EQ(project->GetDocModel()->GetType(), 260);
    }
    EXPECT_FALSE(app.GetDocTemplate()->GetRecentFiles().contains(sample));
    SetLastPageType(QString());
    app.ExitInstance();
}
