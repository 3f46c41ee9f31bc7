// The product's ways to start a project: from the start-up screen's choice, a page type, the page type used
// last or a Make & Do project.
#include "app/MivoApplication.h"

// The pack manager's header hands out its grid, accordion and trail: their types are needed complete.
#include "assetui/AssetGrid.h"
#include "assetui/AssetPackManagerDialog.h"
#include "assetui/AssetPackSearchAccordion.h"
#include "platform/ui/Breadcrumb.h"
#include "commands/CmdPageSetup.h"
#include "commands/InsertPageCommand.h"
#include "document/ActiveVantilDoc.h"
#include "document/BroadcastCodes.h"
#include "document/DrawingScale.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/MivoStartupWizard.h"

namespace {

// The model's page setup, made the default for later projects and kept in the settings.
void KeepPageSetupAsDefault(const CVnDocModel& model, const CVnDocPrintInfo& printInfo, const CDrawingScale& scale)
{
    // Page kinds (cards, tent cards...) are kinds of the normal project: their setup becomes that one's default,
    // which new projects are made from.
    const int type = model.GetType();
    const int defaultType = type == CVnDocModel::TypeAnimation || type == CVnDocModel::TypeInPlace ||
                                    type == CVnDocModel::TypeKeyframeAnimation
                                ? type
                                : CVnDocModel::TypeNormal;
    CVnDocModel::SetDefaultModel(defaultType, model);
    CVnDocModel::GetDefaultModel(defaultType)->SaveDefaultConfiguration();
    CVnDocPrintInfo::SetDefaultPrintInfo(printInfo);
    CVnDocPrintInfo::GetDefaultPrintInfo()->SaveDefaultConfiguration();
    scale.SaveDefaultConfiguration();
}

} // namespace

std::unique_ptr<StartupWizard> MivoApplication::CreateStartupWizard(QWidget* parent)
{
    return std::make_unique<MivoStartupWizard>(parent);
}

void MivoApplication::ProcessWizardResult(StartupWizard& wizard, bool suppressPackDialog)
{
    auto* product = dynamic_cast<MivoStartupWizard*>(&wizard);
    switch (wizard.resultCode) {
    case MivoStartupWizard::kChoiceBlankProject:
        if (product) {
            NewFromPageType(std::move(product->resultModel), std::move(product->resultPrintInfo),
                            std::move(product->resultScale), product->pageType, product->projectPath,
                            !suppressPackDialog);
            return;
        }
        break;
    case StartupWizard::kResultDefault:
        NewFromLastPageType(!suppressPackDialog);
        return;
    case MivoStartupWizard::kChoiceTemplate:
        if (product) {
            NewFromLayoutTemplate(product->templateKey, std::move(product->resultModel),
                                  std::move(product->resultPrintInfo), std::move(product->resultScale));
            return;
        }
        break;
    case MivoStartupWizard::kChoiceMakeAndDo:
        if (product)
            NewFromSampleFile(product->projectPath);
        return;
    default:
        return;
    }
    NewFromLastPageType(!suppressPackDialog);
}

void MivoApplication::ShowPackManagerFor(CVantilDoc& project)
{
    RunAssetPackManager(project, CAssetPackManagerDialog::kModeBrowse);
}

void MivoApplication::NewFromLastPageType(bool showPackDialog)
{
    NewProjectByDefaultModel();
    CVantilDoc* project = GetActiveVantilDoc();
    if (!project)
        return;
    const QString key = PageTypeLoader::GetLastPageTypeKey();
    if (!key.isEmpty()) {
        PageTypeManager& pageTypes = PageTypeManager::GetInstance();
        pageTypes.Load(false);
        if (const PageTypeLoader::PageType* found = pageTypes.FindPageType(key))
            project->SetPageType(std::make_shared<const PageTypeLoader::PageType>(*found));
    }
    if (showPackDialog)
        ShowPackManagerFor(*project);
}

CVantilDoc* MivoApplication::openAsNewProject(const QString& path)
{
    if (path.isEmpty() || !OpenDocumentFile(path))
        return nullptr;
    CVantilDoc* project = GetActiveVantilDoc();
    if (!project)
        return nullptr;
    // The project is a copy: saving it must ask for a name, never write over the file it came from.
    project->ResetToUntitled();
    project->RecreateSummaryInfo();
    project->SetModifiedFlag(false);
    RemoveRecentFile(path);
    return project;
}

void MivoApplication::NewFromPageType(std::unique_ptr<CVnDocModel> model, std::unique_ptr<CVnDocPrintInfo> printInfo,
                                      std::unique_ptr<CDrawingScale> scale, const PageTypePtr& pageType,
                                      const QString& templatePath, bool showPackDialog)
{
    if (!model || !printInfo || !scale) {
        NewFromLastPageType(showPackDialog);
        return;
    }
    CVantilDoc* project = nullptr;
    if (templatePath.isEmpty()) {
        KeepPageSetupAsDefault(*model, *printInfo, *scale);
        NewProjectByDefaultModel();
        project = GetActiveVantilDoc();
        if (!project)
            return;
        // The new project takes the setup itself: the defaults keep only what every new project shares.
        CPtr<OCCmd> setup(MakePtr<CCmdPageSetup>(project, *model, *printInfo));
        setup->BaseDo(nullptr);
        project->SetDrawingScale(*scale);
        project->BroadcastHint(Broadcast::RefreshCommandBars);
    } else {
        project = openAsNewProject(templatePath);
    }
    if (!GetPendingWebAddress().isEmpty())
        return;
    project = GetActiveVantilDoc();
    if (!project)
        return;
    ApplyDockStepsFor(*project, false);
    project->SetPageType(pageType);
    PageTypeLoader::RememberLastPageType(pageType);
    const int missing = model->GetPageCount() - project->GetPageCount();
    if (missing > 0) {
        CPtr<OCCmd> insert(MakePtr<InsertPageCommand>(project, missing));
        insert->BaseDo(nullptr);
    }
    project->SetModifiedFlag(false);
    if (showPackDialog)
        ShowPackManagerFor(*project);
}

bool MivoApplication::NewFromSampleFile(const QString& path)
{
    CVantilDoc* project = openAsNewProject(path);
    if (!project)
        return false;
    ApplyDockStepsFor(*project, project->GetSpreadCount() > 1);
    return true;
}
