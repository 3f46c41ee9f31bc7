// What the start-up screen's choices make: the project, its page type and pages, and whether the pack manager
// follows. The screen is not shown: each case fills its results as the screen would have.
#include "../newproject/LayoutPackFixture.h"
#include "../newproject/PageTypeFolderFixture.h"

#include "DefaultPageSetupKeeper.h"
#include "support/SpreadFixture.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "assets/AssetLayout.h"
#include "assets/AssetPack.h"
#include "assets/AssetPhoto.h"
#include "assets/ContentAssetTables.h"
#include "assets/AssetPackManager.h"
#include "assets/DocumentAssetPack.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "document/DrawingScale.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/AddNewPage.h"
#include "newproject/InsertPhotobookDialog.h"
#include "newproject/MivoStartupWizard.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/FileBytes.h"
#include "support/SolidPng.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The product application, counting the pack managers it would show.
class StartFlowsApp : public MivoApplication {
public:
    // The pointers are borrowed and are compared by address with the project a case made. Each
    // case clears the list first, as its entries mean nothing once the projects are closed.
    std::vector<CVantilDoc*> packManagerShownFor;

protected:
    // Replaces the showing altogether, so no pack manager window opens during a test.
    void ShowPackManagerFor(CVantilDoc& project) override { packManagerShownFor.push_back(&project); }
};

void SetLastPageType(const QString& key)
{
    // An empty key is stored like any other; the tests use it to leave no page type behind when
    // they end.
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
    // A failed ASSERT ends only this helper, which has to return void for it; the calling test
    // would go on with the wizard unfilled.
    ASSERT_TRUE(doc.OnNewDocument());
    // Starting from a new document's model keeps its values for whatever is not set below. The
    // document ends with this function, so the wizard gets its own copy of the model and a clone
    // of the print info.
    auto model = std::make_unique<CVnDocModel>(*doc.GetDocModel());
    // The type serves as a marker: the test looks for 260 in the finished project to see that this
    // model reached it.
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
    // The wizard shares a constant copy, so the local page type may end with the function.
    wizard.pageType = std::make_shared<const PageTypeLoader::PageType>(card);
}

} // namespace

// Each choice of the screen, with and without the pack manager, to the project it makes.
TEST(ProjectStartFlows, EachChoiceOfTheScreenMakesItsProject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sample = dir.filePath(QStringLiteral("sample.mivo"));
    // The three pages given here are what the Make & Do case later expects to find in its project.
    ASSERT_TRUE(pagetypes::SaveTemplate(sample, 1, CSize(864000, 864000), 3, true));

    // CardWithoutModel keeps the card's print info, scale and page type but drops the model. That
    // one gap is enough for the choice to fall back on the page type used last.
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
    // Projects report their page type with backslashes. A key stored with a slash must still find
    // the same page type, while the stored text itself stays as it was written.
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
    // Cases below change the default page setup. Being declared before the application, the keeper
    // is destroyed after it.
    const DefaultPageSetupKeeper keeper;
    StartFlowsApp app;
    // The program name is the sole argument, so the start is given no project to open.
    app.PrepareStart({QStringLiteral("mivora")});
    // The scripted answers stay in place until the test ends, through start-up and all the cases.
    OCScopedResponder anything({IDOK, IDOK, IDOK, IDOK});
    ASSERT_TRUE(app.InitInstance());
    // Whatever start-up left open is closed first, so the one project counted next is the one made
    // from the default page setup.
    app.GetDocTemplate()->CloseAllDocuments();
    app.NewProjectByDefaultModel();
    ASSERT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
    // Measured before the loop, because the blank card cases change the default. That is why the
    // last case expects 4 pages and not this number.
    const int defaultPages = app.GetDocTemplate()->GetDocuments().front()->GetPageCount();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // With nothing left open from the case before, the number of open projects afterwards
        // equals the number this choice made.
        app.GetDocTemplate()->CloseAllDocuments();
        app.packManagerShownFor.clear();
        // The key has to be stored before the result is processed, since that is when the choice
        // looks it up.
        SetLastPageType(c.lastPageType);
        MivoStartupWizard wizard;
        wizard.resultCode = c.choice;
        wizard.projectPath = c.projectPath;
        if (c.setup != Setup::None)
            FillCardSetup(wizard);
        // The reset must follow the filling, which would otherwise put the model back.
        if (c.setup == Setup::CardWithoutModel)
            wizard.resultModel.reset();
        app.ProcessWizardResult(wizard, c.suppress);

        const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
        ASSERT_EQ(static_cast<int>(projects.size()), c.projects);
        // Checked before the empty cases are skipped, so a choice that makes no project is also
        // shown to leave the stored key alone.
        EXPECT_EQ(LastPageType(), c.lastAfter);
        if (projects.empty())
            continue;
        CVantilDoc* project = projects.front();
        // A project without a page type gives an empty string, which is how the table writes
        // "none".
        EXPECT_EQ(project->GetPageType() ? project->GetPageType()->relativePath : QString(), c.pageType);
        EXPECT_EQ(project->GetPageCount(), c.pages == kDefault ? defaultPages : c.pages);
        EXPECT_TRUE(project->GetPathName().isEmpty()) << "a new project never writes over the file it came from";
        // Pages and page type are put in while the project is made, and none of that may count as
        // a change by the user.
        EXPECT_FALSE(project->IsModified());
        // Comparing whole lists checks three things at once: that the pack manager was asked for,
        // that it was asked for once, and that it was for this project.
        EXPECT_EQ(app.packManagerShownFor, c.packManager ? std::vector<CVantilDoc*>{project}
                                                         : std::vector<CVantilDoc*>{});
        // CardWithoutModel is left out, as its model with type 260 was removed before the choice
        // was processed.
        if (c.setup == Setup::Card)
            EXPECT_EQ(project->GetDocModel()->GetType(), 260);
    }
    // The sample served as a source for a new project, so it must not be listed as a project the
    // user opened.
    EXPECT_FALSE(app.GetDocTemplate()->GetRecentFiles().contains(sample));
    SetLastPageType(QString());
    app.ExitInstance();
}

// A layout chosen on the screen: its project holds the layout's pages and copies of its pack's assets; a key
// that names nothing, or a choice without its setup, gives a project of the page type used last instead.
TEST(ProjectStartFlows, AChosenLayoutMakesAProjectOfItAndABadChoiceABlankOne)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(576000, 576000));
    model.SetPageCount(2);
    // The document type tells the outcomes apart: a project made from the layout has 3, while the
    // fallback projects have 0.
    model.SetDocumentType(3);
    O2DPolyCurve outline;
    outline.AddRect(CRect(10000, 10000, 50000, 50000));
    // Each call builds a new spread with a new curve, so the layout's two pages share no object.
    // Each page has one object on its "Art" layer.
    const auto page = [&outline] {
        return OnePageSpread(CRect(0, 0, 576000, 576000),
                             {{QStringLiteral("Art"), {CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline))}}});
    };
    CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
    layout->SetSpreads({page(), page()}, model);
    // The second layout is never chosen. It is there so that the project's own pack must end up
    // with two layouts, which shows that the whole pack is copied and not just the chosen layout.
    CPtr<CAssetLayout> other = MakePtr<CAssetLayout>();
    other->ResetDocModel();
    auto pack = std::make_unique<AssetPack>();
    pack->SetName(QStringLiteral("Start Flow Layouts"));
    pack->AddAsset(AssetType::Layout, CPtr<CAsset>(layout.get()));
    pack->AddAsset(AssetType::Layout, CPtr<CAsset>(other.get()));
    // The manager takes ownership in the next statement, so the plain pointer is kept now for
    // removing the pack at the end.
    AssetPack* installed = pack.get();
    AssetPackManager::GetInstance().AddPack(std::move(pack));
    // The table's bad keys are written as a pack name, a bar and an index. The pack holds layouts
    // 0 and 1, so index 9 names nothing although the pack exists.
    const QString key = layout->GetKey();
    const QString booklet = QStringLiteral("Cards\\booklet_a5.mivo");

    struct Case {
        const char* name;
        QString key;
        bool setup;
        int kind;            // of the project made
        int pages;           // -1: the default's
        int artObjects;      // on the first spread's "Art" layer
        unsigned ownLayouts;
        // The fallback projects bring up the pack manager, even though a template was chosen; the
        // project made from the layout does not.
        bool packManager;
        QString pageType;
    };
    const Case kCases[] = {
        {"a key of no pack", QStringLiteral("Nowhere|0"), true, 0, -1, 0, 0, true, booklet},
        {"a key past the pack's layouts", QStringLiteral("Start Flow Layouts|9"), true, 0, -1, 0, 0, true, booklet},
        {"no key", QString(), true, 0, -1, 0, 0, true, booklet},
        {"a layout without its setup", key, false, 0, -1, 0, 0, true, booklet},
        // Last: its setup becomes the default of later projects.
        {"a layout", key, true, 3, 2, 1, 2, false, QString()},
    };
    const DefaultPageSetupKeeper keeper;
    StartFlowsApp app;
    app.PrepareStart({QStringLiteral("mivora")});
    OCScopedResponder anything({IDOK, IDOK, IDOK, IDOK});
    ASSERT_TRUE(app.InitInstance());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        app.GetDocTemplate()->CloseAllDocuments();
        // A throwaway project gives the default page count for this case. It is closed again so
        // that the case's own project is the only one counted.
        app.NewProjectByDefaultModel();
        const int defaultPages = app.GetDocTemplate()->GetDocuments().front()->GetPageCount();
        app.GetDocTemplate()->CloseAllDocuments();
        app.packManagerShownFor.clear();
        SetLastPageType(booklet);
        MivoStartupWizard wizard;
        wizard.resultCode = MivoStartupWizard::kChoiceTemplate;
        wizard.templateKey = c.key;
        // Without the setup the model, print info and scale all stay null, and even a good key
        // must then give the blank project.
        if (c.setup) {
            // The wizard owns what it is given, so each case hands over a copy and the shared
            // model stays whole for the next.
            wizard.resultModel = std::make_unique<CVnDocModel>(model);
            wizard.resultPrintInfo.reset(CVnDocPrintInfo::GetDefaultPrintInfo()->Clone());
            wizard.resultScale = std::make_unique<CDrawingScale>();
        }
        app.ProcessWizardResult(wizard, false);

        const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
        ASSERT_EQ(projects.size(), 1u);
        CVantilDoc* project = projects.front();
        EXPECT_EQ(project->GetDocumentTypeProperty(), c.kind);
        EXPECT_EQ(project->GetPageCount(), c.pages < 0 ? defaultPages : c.pages);
        // Objects are added up over every layer called "Art" on the first spread. A blank project
        // has no such objects, so the sum stays 0, as it does if there is no first spread.
        int art = 0;
        if (const CPtr<CSpread> first = project->GetSpread(0))
            for (int i = 0; i < first->GetLayerCount(); ++i)
                if (first->GetLayer(i)->GetName() == QStringLiteral("Art"))
                    art += first->GetLayer(i)->GetObjectCount();
        EXPECT_EQ(art, c.artObjects);
        DocumentAssetPack* own = GetDocumentAssetPack(*project);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetLayoutCount(), c.ownLayouts);
        EXPECT_FALSE(project->IsModified());
        EXPECT_EQ(project->GetPageType() ? project->GetPageType()->relativePath : QString(), c.pageType);
        EXPECT_EQ(app.packManagerShownFor, c.packManager ? std::vector<CVantilDoc*>{project}
                                                         : std::vector<CVantilDoc*>{});
    }
    // The projects are closed while the pack is still installed, and only then is the pack
    // removed.
    app.GetDocTemplate()->CloseAllDocuments();
    AssetPackManager::GetInstance().RemovePack(installed);
    SetLastPageType(QString());
    app.ExitInstance();
}

namespace {

// The picture frames of the project and how many of them hold a photo.
std::pair<int, int> FramesAndFilled(const CVantilDoc& project)
{
    // The pair is value-initialised, so both counts start at 0.
    std::pair<int, int> counts;
    for (int s = 0; s < project.GetSpreadCount(); ++s) {
        for (const CPtr<CLayer>& layer : project.GetSpread(s)->GetLayers()) {
            for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
                if (const auto* frame = dynamic_cast<const CClipFrameDo*>(object.get())) {
                    ++counts.first;
                    counts.second += frame->IsUserFilled() ? 1 : 0;
                }
            }
        }
    }
    return counts;
}

} // namespace

// A photobook layout chosen for a request's photos: with a set of four or more the photobook dialog starts with
// the photos and the book gets enough pages for all of them, flowed into their frames; a smaller set gives the
// layout alone, the photos still in the album. Either way Add New Page then opens at the layout's pack.
TEST(ProjectStartFlows, APhotobookLayoutBuildsTheBookFromItsSetAndTheRequestsPhotos)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList photos;
    for (int i = 0; i < 10; ++i) {
        photos.append(dir.filePath(QStringLiteral("photo%1.png").arg(i)));
        WriteAll(photos.back(), SolidPng(i % 2 ? 120 : 80, 100, 0, qRgb(20 * i, 90, 200)));
    }
    // Indexes 0 to 3 form the set "Holiday" and 4 to 6 the set "Short". They share one pack, so
    // the set name has to separate them: counted together, the seven would bring up the dialog for
    // layout 5 too.
    std::vector<CPtr<CAssetLayout>> layouts;
    for (int i = 0; i < 4; ++i)
        layouts.push_back(layoutpack::Layout(3, 2, QStringLiteral("Holiday")));
    for (int i = 0; i < 3; ++i)
        layouts.push_back(layoutpack::Layout(3, 2, QStringLiteral("Short")));
    const layoutpack::InstalledPack pack(QStringLiteral("Photobook Sets"), layouts);
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(720000, 576000));
    model.SetDocumentType(2);

    struct Case {
        const char* name;
        int layout;
        bool dialogShown;
        int pages;
        int album;
        int filled;
    };
    // Ten photos at three to a page need four pages, giving twelve frames with ten filled. The set
    // of three stays at one page with three empty frames, though its album still gets all ten
    // photos.
    const Case kCases[] = {
        {"a set of four", 1, true, 4, 10, 10},
        {"a set of three", 5, false, 1, 10, 0},
    };
    const DefaultPageSetupKeeper keeper;
    StartFlowsApp app;
    app.PrepareStart({QStringLiteral("mivora")});
    ASSERT_TRUE(app.InitInstance());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        app.GetDocTemplate()->CloseAllDocuments();
        // Starts empty for each case and is filled by the photobook dialog alone, so an empty list
        // afterwards means that the dialog did not run.
        QStringList offered;
        const CDialog::ModalHook old = CDialog::SetModalHook([&offered](CDialog& running) {
            // Any other dialog is cancelled, so it can neither hold up the test nor be mistaken
            // for the photobook dialog.
            auto* dialog = dynamic_cast<InsertPhotobookDialog*>(&running);
            if (!dialog) {
                running.OnCancel();
                return;
            }
            offered = dialog->m_files;
            if (InsertPhotobookDialog::ImportThread* import = dialog->GetImportThread()) {
                // The photos must be in before OK is pressed, since auto-flow is expected to place
                // all ten of them.
                while (import->IsExecuting())
                    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            }
            dialog->CheckDlgButton(InsertPhotobookDialog::kAutoFlowId, 1);
            dialog->OnOK();
        });
        const QString key = layouts[static_cast<std::size_t>(c.layout)]->GetKey();
        CVantilDoc* project = app.NewFromLayoutTemplate(key, std::make_unique<CVnDocModel>(model),
                                                        std::unique_ptr<CVnDocPrintInfo>(
                                                            CVnDocPrintInfo::GetDefaultPrintInfo()->Clone()),
                                                        std::make_unique<CDrawingScale>(), photos);
        // The hook refers to this case's list, so it is taken out before the ASSERT below can end
        // the test.
        CDialog::SetModalHook(old);
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(offered, c.dialogShown ? photos : QStringList());
        EXPECT_EQ(project->GetDocumentTypeProperty(), 2);
        EXPECT_EQ(project->GetPageCount(), c.pages);
        DocumentAssetPack* own = GetDocumentAssetPack(*project);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(static_cast<int>(own->GetPhotoTable(false)->GetCount()), c.album);
        EXPECT_EQ(FramesAndFilled(*project), std::make_pair(3 * c.pages, c.filled));
        // Both cases choose a layout from inside its set, so a key taken from the set's first
        // layout would fail here.
        EXPECT_EQ(GetNewPageLayoutKey(*project), key);
        EXPECT_FALSE(project->IsModified());
    }
    app.GetDocTemplate()->CloseAllDocuments();
    app.ExitInstance();
}
