// Layout For Print's New choice: the page setup of a new project, then that project, made the active one.
#include "commandtargets/DecoupageCommandTarget.h"
#include "document/ActiveVantilDoc.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "newproject/MivoPageSetupDialog.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

namespace {

CVantilDoc* MakeDecoupageLayoutProject()
{
    CWnd* main = AfxGetMainWnd();
    MivoPageSetupDialog dialog(main ? main->GetWidget() : nullptr);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    const std::unique_ptr<CVnDocModel> model = dialog.TakeDocModel();
    CWinApp* application = AfxGetApp();
    if (!model || !application)
        return nullptr;
    application->CWinApp::OnFileNew();
    CVantilDoc* project = GetActiveVantilDoc();
    if (!project)
        return nullptr;
    project->ApplyDocModel(*model);
    project->SetPageType(dialog.GetPageType());
    project->SetModifiedFlag(false);
    return project;
}

// The program's Layout For Print gets this as soon as the library is loaded.
[[maybe_unused]] const bool g_decoupageLayoutProjectInstalled = [] {
    DecoupageCommandTarget::SetNewLayoutProjectHook(MakeDecoupageLayoutProject);
    return true;
}();

} // namespace
