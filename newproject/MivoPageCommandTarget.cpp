/*
 * Handles the page commands of a view: page setup, adding a page, and the properties of the
 * current spread. Each handler gets the document and view from the base class, runs a dialog and
 * changes the document through commands, so that the change can be undone. Page setup is the long
 * path: it collects the dialog's results, opens a chosen template, asks before pages are lost, and
 * only then edits. The target registers itself by name while the library loads.
 */
#include "newproject/MivoPageCommandTarget.h"

#include "commands/CmdPageSetup.h"
#include "commands/CmdSpreadPropertiesChange.h"
#include "commandtargets/CommandTargetSet.h"
#include "document/CmdGroupScope.h"
#include "dialogs/SpreadPropertiesDlg.h"
#include "document/DrawingScale.h"
#include "document/Spread.h"
#include "document/UndoEvent.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/AddNewPageDialog.h"
#include "newproject/MivoPageSetupDialog.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/uicore/CmdUI.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "view/ui/VantilView.h"

#include <limits>

namespace {

constexpr unsigned kPagesWouldGoText = 2220;
constexpr unsigned kTemplateUnreadableText = 2221;
constexpr unsigned kPageSetupDescription = 35180;
constexpr unsigned kPagePropertiesCaption = 40116;
constexpr unsigned kFramePropertiesCaption = 40117;

// The drawing scale and page type a page setup gives the document; applying it puts back what was there.
class PageSetupChoiceEvent : public CUndoEvent {
public:
    PageSetupChoiceEvent(CVantilDoc* document, const CDrawingScale& scale, PageTypePtr pageType)
        : CUndoEvent(document, 0), m_scale(scale), m_pageType(std::move(pageType))
    {
    }

    // The opposite is built from the document's present values before they are overwritten. If
    // setup changed scale A to B, this event holds A; applying it returns one holding B, so undo
    // and redo can alternate without end.
    std::unique_ptr<CUndoEvent> Apply() override
    {
        CVantilDoc* document = GetDocument();
        auto opposite = std::make_unique<PageSetupChoiceEvent>(document, *document->GetDrawingScale(),
                                                               document->GetPageType());
        document->SetDrawingScale(m_scale);
        document->SetPageType(m_pageType);
        return opposite;
    }

private:
    CDrawingScale m_scale;
    PageTypePtr m_pageType;
};

QString FormatPagesWouldGo(int first, int last)
{
    // The text must hold %d twice: the first replacement uses up the first mark, so the second
    // search finds the other one.
    QString text = LoadResString(kPagesWouldGoText);
    text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(first));
    text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(last));
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(MivoPageCommandTarget, CPageCt)
    ON_COMMAND(57605, &MivoPageCommandTarget::OnPageSetup)
    ON_COMMAND(40114, &MivoPageCommandTarget::OnAddNewPage)
    ON_UPDATE_COMMAND_UI(40114, &MivoPageCommandTarget::OnUpdateAddNewPage)
    ON_COMMAND(40115, &MivoPageCommandTarget::OnPageProperties)
    ON_UPDATE_COMMAND_UI(40115, &MivoPageCommandTarget::OnUpdatePageProperties)
END_MESSAGE_MAP()

void MivoPageCommandTarget::Install()
{
    const int slot = CommandTargetSet::FindSlot(QStringLiteral("MivoPageCommandTarget"));
    // The maker builds a new target on each call, so targets made through it share no state.
    CommandTargetSet::SetMaker(slot, [] { return std::unique_ptr<CBaseCt>(std::make_unique<MivoPageCommandTarget>()); });
}

namespace {
// The program's views get this target as soon as the library is loaded.
[[maybe_unused]] const bool g_mivoPageCommandTargetInstalled = [] {
    MivoPageCommandTarget::Install();
    return true;
}();
} // namespace

void MivoPageCommandTarget::OnPageSetup()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    CWnd* main = AfxGetMainWnd();
    MivoPageSetupDialog dialog(main ? main->GetWidget() : nullptr);
    dialog.document = document;
    if (dialog.DoModal() != IDOK)
        return;
    // The Take calls hand over ownership, so these objects live until this function returns,
    // whatever becomes of the dialog.
    const std::unique_ptr<CVnDocModel> model = dialog.TakeDocModel();
    const std::unique_ptr<CVnDocPrintInfo> printInfo = dialog.TakePrintInfo();
    const std::unique_ptr<CDrawingScale> scale = dialog.TakeDrawingScale();
    if (!OC_VERIFY(model && printInfo && scale))
        return;
    const int pagesNow = document->GetPageCount();
    // A model that can grow sets no limit; otherwise its own page count is the limit. A chosen
    // template overrides both with its page count further down.
    int pagesAllowed = model->CanAddPages() ? std::numeric_limits<int>::max() : model->GetPageCount();
    std::unique_ptr<CVantilDoc> templateDocument;
    if (!dialog.GetTemplatePath().isEmpty()) {
        // Everything that can fail or be refused comes before the first edit, so an early return
        // leaves the document as it was.
        templateDocument = std::make_unique<CVantilDoc>(CVantilDoc::ModeAuxiliary);
        templateDocument->SetQuietLoad(true);
        // A template that does not open would count as an empty project and take nearly every page with it.
        if (!templateDocument->OnOpenDocument(dialog.GetTemplatePath())) {
            OCMessageBox(LoadResString(kTemplateUnreadableText).arg(dialog.GetTemplatePath()), MB_OK | MB_ICONERROR);
            return;
        }
        pagesAllowed = templateDocument->GetPageCount();
    }
    // With 8 pages now and 5 allowed, the question names pages 6 to 8. Any answer but Yes stops
    // the setup.
    if (pagesAllowed < pagesNow &&
        OCMessageBox(FormatPagesWouldGo(pagesAllowed + 1, pagesNow), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const PageTypePtr pageType = dialog.GetPageType();
    // The view moves to the first spread before the command runs, because the spread it shows may
    // be among those that go.
    if (CVantilView* view = GetView())
        view->GoToSpread(0);
    {
        // The group ties the page command and the scale and page type edit together as one undo
        // step; it closes at the end of this block, before the settings and the view are touched.
        CCmdGroupScope group(document, LoadResString(kPageSetupDescription));
        // The template document moves into the command and is null when no template was chosen; it
        // must not be used here afterwards.
        group.DoCommand(CPtr<OCCmd>(MakePtr<CCmdPageSetup>(document, *model, *printInfo, std::move(templateDocument))));
        document->DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
            // Taken before the two setters, or undo would put back the new values.
            auto opposite = std::make_unique<PageSetupChoiceEvent>(document, *document->GetDrawingScale(),
                                                                   document->GetPageType());
            document->SetDrawingScale(*scale);
            document->SetPageType(pageType);
            return opposite;
        });
    }
    PageTypeLoader::RememberLastPageType(pageType);
    if (CVantilView* view = GetView())
        view->ApplyDocumentUnits();
}

void MivoPageCommandTarget::OnAddNewPage()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    // The same conditions as in OnUpdateAddNewPage, tested again because a command can arrive
    // without its update having run. Change the two together.
    if (!document || !view || !document->GetDocModel() || !document->GetDocModel()->CanAddPages())
        return;
    AddNewPage(*document, *view, AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr);
}

void MivoPageCommandTarget::OnUpdateAddNewPage(CCmdUI* ui)
{
    const CVantilDoc* document = GetDocument();
    ui->Enable(document && GetView() && document->GetDocModel() && document->GetDocModel()->CanAddPages());
}

void MivoPageCommandTarget::OnPageProperties()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    // The CPtr holds a reference to the spread while the modal dialog is open; without a view it
    // is null and the handler returns.
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    if (!document || !spread)
        return;
    CSpreadPropertiesDlg dialog(spread, AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr);
    dialog.m_caption = LoadResString(document->IsFrameAnimation() ? kFramePropertiesCaption : kPagePropertiesCaption);
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog's name reaches the spread only through this command, so Cancel changes nothing
    // here.
    auto change = MakePtr<CCmdSpreadPropertiesChange>(document, spread);
    change->SetName(dialog.m_name);
    document->DoCommand(change);
}

void MivoPageCommandTarget::OnUpdatePageProperties(CCmdUI* ui)
{
    const CVantilView* view = GetView();
    ui->Enable(GetDocument() && view && view->GetCurrentSpread());
}
