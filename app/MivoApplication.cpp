#include "app/MivoApplication.h"

#include "app/MivoMainFrame.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Filter.h"
#include "platform/ui/OUIMenuMgr.h"
#include "view/ui/VantilView.h"

namespace {

// The Open dialog's extra file types: drawings of the earlier programs, and PDF files.
constexpr unsigned kIdsEarlierDrawingFiles = 2214;
constexpr unsigned kIdsPdfFiles = 8028;
constexpr unsigned kIdsTemplateFiles = 1814;

// The toast of a new project: where its design comes from.
constexpr UINT kIdsNewProjectToastText = 62100;
constexpr UINT kIdsNewProjectToastTitle = 62101;

// The context menus of menu resource 12312, in the order of its sub-menus.
constexpr UINT kViewMenusResource = 12312;
constexpr const char* kViewMenuNames[] = {
    "PopupMenu_Page", "PopupMenu_Object", "PopupMenu_Selection", "PopupMenu_Text", "PopupMenu_Group",
    "PopupMenu_Combine", "PopupMenu_Envelope", "PopupMenu_CurvedText", "PopupMenu_Crop", "PopupMenu_Perspective",
    "PopupMenu_Roughen", "PopupMenu_SpreadView", "PopupMenu_AssetPack_AddBrush", "PopupMenu_AssetPack_AddBitmaps",
    "PopupMenu_AddSentiment", "PopupMenu_ManageSentiment", "PopupMenu_Asset_ContextMenu",
    "PopupMenu_StencilPane_ContextMenu", "PopupMenu_CurveNode", "PopupMenu_ImageMap", "PopupMenu_Slice",
    "PopupMenu_Blend", "PopupMenu_KeyFrameAutoRun", "PopupMenu_KeyFramePreview",
};

} // namespace

MivoApplication::MivoApplication() = default;

MivoApplication::~MivoApplication() = default;

bool MivoApplication::NewProject()
{
    if (!Application::NewProject())
        return true;
    // The toast in the new project's view takes the user on from here.
    if (m_startingFromLayout)
        return false;
    if (CVantilView* view = GetActiveVantilView())
        view->ShowToast(kIdsNewProjectToastText, kIdsNewProjectToastTitle, QStringLiteral("Assets/Layout.png"));
    return false;
}

QString MivoApplication::GetOpenFilterString() const
{
    // Templates are projects kept under another extension; choosing their type opens them as untitled copies.
    return Application::GetOpenFilterString() + LoadResString(kIdsTemplateFiles) + QLatin1String("|*") +
           OCVersionString::Expand(QStringLiteral("%=FileExtensionTemplate%")) + QLatin1Char('|') +
           LoadResString(kIdsEarlierDrawingFiles) + QLatin1String("|*.tvp|") + LoadResString(kIdsPdfFiles) +
           QLatin1String("|*.pdf|");
}

void MivoApplication::WinHelp(DWORD data, UINT command)
{
    OpenHelpPage(GetHelpPage(OCVersionString(QStringLiteral("%=ProductName%")), data, command), QString());
}

void MivoApplication::SetImportDefaults()
{
    BitmapResourceResolutionManager::SetMaxLevel(5);
    BitmapResourceResolutionManager::SetLevel(4);
    OrvexGDI::Filter::CheckForBrokenHdp();
}

void MivoApplication::RegisterPopupMenus()
{
    Application::RegisterPopupMenus();
    int position = 0;
    for (const char* name : kViewMenuNames)
        OUIMenuMgr::Instance()->RegisterDefaultMenu(QString::fromLatin1(name), kViewMenusResource, position++);
}

std::unique_ptr<CMainFrame> MivoApplication::CreateMainFrame()
{
    return std::make_unique<MivoMainFrame>();
}
