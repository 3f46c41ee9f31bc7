#pragma once
// MivoApplication: the product's application object. It turns the engine's Application into Mivora: the
// product's own services, commands and start flows.
#include "app/Application.h"
#include "document/PageTypeLoader.h"

#include <QStringList>

#include <memory>
#include <optional>

class CDrawingScale;
struct IpcOperation;
class CVantilDoc;
class CVnDocModel;
class CVnDocPrintInfo;

class MivoApplication : public Application {
public:
    MivoApplication();
    ~MivoApplication() override;

    // ---- Application services ----
    bool HasDocumentPackCategory() const override { return true; }
    // Makes a new project as the engine does; when it was made, a toast in its view points to the layouts and the
    // caller stops (false). True when no project window came of it, or a web address waits, so the caller goes on.
    bool NewProject() override;
    // The engine's file types, then the earlier drawings and PDF files.
    QString GetOpenFilterString() const override;
    // The help pages' entry "<product name>.html", or the page of a context; no second try with the entry page.
    void WinHelp(DWORD data, UINT command) override;

    // Pictures load reduced as far as the program's levels allow.
    void SetImportDefaults() override;
    // The engine's context menus, then those of the project view and the asset dialogs (menu resource 12312).
    void RegisterPopupMenus() override;

    // IFactory
    std::unique_ptr<CMainFrame> CreateMainFrame() override;
    std::unique_ptr<StartupWizard> CreateStartupWizard(QWidget* parent) override;

    // ---- Project start flows (ProjectStartFlows.cpp) ----
    // By the start-up screen's choice: 0 a page type, 1 the page type used last, 4 a layout template, 5 a Make &
    // Do project; the other choices make nothing.
    void ProcessWizardResult(StartupWizard& wizard, bool suppressPackDialog) override;
    // A new project of the default page model with the page type used last ("Misc"/"LastPageTypeRelativePath",
    // either separator), when that still names one.
    void NewFromLastPageType(bool showPackDialog);
    // A new project of a page setup: with a template file a copy of that file, else the setup made the default
    // and a project of it. Without a complete setup, a project of the page type used last.
    void NewFromPageType(std::unique_ptr<CVnDocModel> model, std::unique_ptr<CVnDocPrintInfo> printInfo,
                         std::unique_ptr<CDrawingScale> scale, const PageTypePtr& pageType,
                         const QString& templatePath, bool showPackDialog);
    // A new untitled project made from a copy of the file; false when it did not open.
    bool NewFromSampleFile(const QString& path);

    // ---- Requests of other programs (PendingOperations.cpp) ----
    // Files for the open project (a project from the page setup first when none is open), or a project started
    // from the page setup or from the templates of a category; the pack manager follows unless a template was
    // chosen. The files of a request go into the new project's photo album, or into a photobook's pages.
    void ProcessPendingOperation(const std::shared_ptr<IpcOperation>& operation) override;
    // Template categories a request may start from.
    static constexpr int kTemplateCategoryTavelle = 0;
    static constexpr int kTemplateCategoryGreetingCards = 1;
    static constexpr int kTemplateCategoryPhotobooks = 2;
    // A project from the page setup dialog; cancelled, a project of the page type used last.
    void StartFromPageSetup();
    // A project from the templates of the category, a photobook taking the photos; true when a template was
    // chosen, false when the choice was cancelled and a project of the page type used last was made.
    virtual bool StartFromTemplates(int category, const QStringList& photos);
    // Each file of the request, in order, into the project's photo album as a linked photo.
    void AddFilesToProject(CVantilDoc& project, const IpcOperation& operation);
    // ---- Projects from a layout template (TemplateStartFlows.cpp) ----
    // A new project of the layout's setup holding the layout's pages, with copies of its pack's assets in the
    // project's own pack. An empty or unknown key, or a missing setup, gives a project of the page type used
    // last (and the pack manager). The new project, or null.
    // A photobook layout of a set of four or more builds the book from the set and the photos (the photobook
    // dialog starting with them); otherwise the photos go into the project's album.
    CVantilDoc* NewFromLayoutTemplate(const QString& key, std::unique_ptr<CVnDocModel> model,
                                      std::unique_ptr<CVnDocPrintInfo> printInfo, std::unique_ptr<CDrawingScale> scale,
                                      const QStringList& photos = {});
    // The template dialog opened on the category of a document type; OK makes a project of the layout chosen
    // (with the photos, as above), Cancel one of the page type used last. cancelled, when given, says which.
    CVantilDoc* NewProjectFromTemplateDialog(std::optional<int> documentType, bool* cancelled,
                                             const QStringList& photos = {});

protected:
    // The pack manager offered after a new project.
    virtual void ShowPackManagerFor(CVantilDoc& project);

private:
    // The main window's panes for a project just started: the bottom field folded when it has several spreads,
    // and the layout of its kind.
    void ApplyDockStepsFor(const CVantilDoc& project, bool severalSpreads);
    // Opens the file as a new untitled project that leaves the file and the recent files alone; null when it
    // did not open.
    CVantilDoc* openAsNewProject(const QString& path);
    // Set while a project is made from a layout: it takes its design from there, so the toast that points to
    // the Layouts tab stays away.
    bool m_startingFromLayout = false;

    // ---- Commands of the product (MivoApplicationCommands.cpp) ----
protected:
    // Getting started from scratch (33262) and with templates (40050): their help pages.
    void OnGettingStartedFromScratch();
    void OnGettingStartedWithTemplates();

    DECLARE_MESSAGE_MAP()
    // ---- End of commands of the product ----
};
