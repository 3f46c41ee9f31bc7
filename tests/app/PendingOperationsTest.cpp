// Requests of other programs: each kind to the project it leaves, the photos its album takes, and whether the
// pack manager follows. The page setup is cancelled; the template choice is the test's.
#include "DefaultPageSetupKeeper.h"

#include "app/IpcOperation.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "assets/ProjectKind.h"
#include "document/ActiveVantilDoc.h"
#include "document/VantilDoc.h"
#include "newproject/MivoPageSetupDialog.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

namespace {

// The real request handling runs, but the template choice and the showing of the pack manager are
// replaced with overrides that note their arguments. The test then compares those notes with its
// table.
class RequestsApp : public MivoApplication {
public:
    std::vector<CVantilDoc*> packManagerShownFor;
    std::vector<int> templateCategories;
    std::vector<QStringList> templatePhotos;
    bool chooseTemplate = false;

    bool StartFromTemplates(int category, const QStringList& photos) override
    {
        templateCategories.push_back(category);
        templatePhotos.push_back(photos);
        // Both outcomes open a project of the last page type. They differ in the return value,
        // which tells the caller whether a template was chosen, and in the project kind set below.
        if (!chooseTemplate) {
            // As a cancelled template choice does.
            NewFromLastPageType(false);
            return false;
        }
        // As a chosen photobook template would: a project of its kind.
        NewFromLastPageType(false);
        // Photobooks get their own project kind and the other categories get 0.
        if (CVantilDoc* project = GetActiveVantilDoc())
            project->SetDocumentTypeProperty(category == kTemplateCategoryPhotobooks ? ProjectKindPhotobooks : 0);
        return true;
    }

protected:
    // Notes the project by address, so the test can check that the pack manager was shown for the
    // very project left open.
    void ShowPackManagerFor(CVantilDoc& project) override { packManagerShownFor.push_back(&project); }
};

// Gives -1 for a project without an asset pack, so that a missing pack is not mistaken for an
// empty album, which gives 0.
int AlbumSize(CVantilDoc& project)
{
    DocumentAssetPack* pack = GetDocumentAssetPack(project);
    return pack ? static_cast<int>(pack->GetPhotoTable(false)->GetCount()) : -1;
}

} // namespace

TEST(PendingOperations, EachKindOfRequestLeavesItsProject)
{
    struct Case {
        const char* name;
        int kind;
        bool projectOpen;       // before the request
        bool chooseTemplate;
        std::vector<int> categories;   // template categories offered
        int album;              // photos of the project afterwards
        bool packManager;
        int checks;             // failed internal checks
    };
    // The two greeting card rows show the rule for the pack manager: after a cancelled choice it
    // follows with the two photos, and after a chosen template it stays away. The unknown kind
    // leaves the open project with an empty album and fails one internal check.
    const Case kCases[] = {
        {"files for the open project", 0, true, false, {}, 2, false, 0},
        {"files with no project open start one", 0, false, false, {}, 2, true, 0},
        {"a project from the page setup", 1, false, false, {}, 2, true, 0},
        {"a greeting card, cancelled", 2, false, false, {1}, 2, true, 0},
        {"a greeting card, chosen", 2, false, true, {1}, 2, false, 0},
        {"a photobook takes the files itself", 3, false, true, {2}, 0, false, 0},
        {"a page, chosen", 4, false, true, {0}, 2, false, 0},
        {"an unknown kind", 9, true, false, {}, 0, false, 1},
    };
    // Declared before the application and so destroyed after it.
    const DefaultPageSetupKeeper keeper;
    RequestsApp app;
    app.PrepareStart({QStringLiteral("mivora")});
    OCScopedResponder anything({IDOK, IDOK, IDOK, IDOK});
    ASSERT_TRUE(app.InitInstance());
    // The page setup is cancelled whenever it is asked for.
    const CDialog::ModalHook old = CDialog::SetModalHook([](CDialog& running) { running.OnCancel(); });
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // All cases share one running application, so each starts by closing what the last one
        // left open.
        app.GetDocTemplate()->CloseAllDocuments();
        if (c.projectOpen)
            app.NewProjectByDefaultModel();
        // Cleared after the project is opened, so that just what the request itself causes is
        // compared.
        app.packManagerShownFor.clear();
        app.templateCategories.clear();
        app.chooseTemplate = c.chooseTemplate;
        auto request = std::make_shared<IpcOperation>();
        request->kind = c.kind;
        request->items = {{QStringLiteral("/photos/one.jpg"), {}}, {QStringLiteral("/photos/two.jpg"), {}}};
        // Set up just before the request, so that opening the case's project is not covered by it.
        VerifyRecorder checks;
        app.ProcessPendingOperation(request);
        EXPECT_EQ(checks.Count(), c.checks);
        EXPECT_EQ(app.templateCategories, c.categories);
        const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
        // The checks below use the first project, so the test has to stop if there is none.
        ASSERT_EQ(projects.size(), 1u) << "one project open afterwards";
        EXPECT_EQ(AlbumSize(*projects.front()), c.album);
        EXPECT_EQ(app.packManagerShownFor, c.packManager ? std::vector<CVantilDoc*>{projects.front()}
                                                         : std::vector<CVantilDoc*>{});
        // The photobook step receives both paths itself, which is why the album of that case is
        // expected to hold 0 photos and not 2.
        if (c.kind == IpcOperation::kPhotobook) {
            ASSERT_EQ(app.templatePhotos.size(), 1u);
            EXPECT_EQ(app.templatePhotos.front(), (QStringList{QStringLiteral("/photos/one.jpg"), QStringLiteral("/photos/two.jpg")}));
        }
        app.templatePhotos.clear();
    }
    CDialog::SetModalHook(old);
    app.ExitInstance();
}
