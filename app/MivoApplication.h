#pragma once
// MivoApplication: the product's application object. It turns the engine's Application into Mivora: the
// product's own services, commands and start flows.
#include "app/Application.h"

class MivoApplication : public Application {
public:
    MivoApplication();
    ~MivoApplication() override;

    // ---- Application services ----
    bool HasDocumentPackCategory() const override { return true; }
    // Makes a new project as the engine does; when it was made, the layout hint shows and the caller stops
    // (false). True when no project window came of it, or a web address waits, so the caller goes on.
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

    // ---- Commands of the product (MivoApplicationCommands.cpp) ----
protected:
    // Getting started from scratch (33262) and with templates (40050): their help pages.
    void OnGettingStartedFromScratch();
    void OnGettingStartedWithTemplates();

    DECLARE_MESSAGE_MAP()
    // ---- End of commands of the product ----
};
