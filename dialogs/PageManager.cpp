/*
 * Runs a tabbed sheet that inserts, deletes or jumps to pages of one document. Each tab gathers
 * its choices from its controls and, on OK, calls back into the sheet object, which checks and
 * limits the request, then passes it to an undoable step or to the view. Combos are filled and the
 * count edit is prepared before the base OnInitDialog, because the first data exchange needs the
 * edit attached. Page ids travel as combo item data, so the order of rows never matters to the
 * callers. The tab to open with lives in a file-level variable and so outlasts any one sheet.
 */
#include "dialogs/PageManager.h"

#include "blends/PageInsertion.h"
#include "commands/PageDeletion.h"
#include "dialogs/PictureHalves.h"
#include "document/ImageManager.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCResString.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr UINT kPageManagerCaption = 4295;
constexpr UINT kFrameManagerCaption = 2475;
constexpr int kPlainNumberUnit = 12;
// Three digits reach 999, the upper limit of the insert tab's count.
constexpr int kPageCountDigits = 3;
const QString kInsertPicture = QStringLiteral("Buttons/Page Manager Insert.png");
// Go to page, until OK is pressed on another page of a sheet that shows all three.
int s_rememberedPageManagerPage = 2;

// The edit takes its spin button before its first exchange, and reads whole numbers.
void PreparePageCountEdit(CEditUnit& field, QWidget* control)
{
    // A control that is not a line edit is left alone, and so is a field that already has its
    // edit, so a repeated call cannot add a second spin button.
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit || field.GetEdit())
        return;
    field.Attach(edit);
    field.SetUnit(kPlainNumberUnit);
    edit->setMaxLength(kPageCountDigits);
    // The spin button is a child of the edit's own parent, so both share one coordinate system and
    // it can sit flush against the edit's right side.
    auto* spin = new OUISpinButtonBuddy(edit->parentWidget());
    spin->setGeometry(edit->x() + edit->width(), edit->y(), spin->sizeHint().width(), edit->height());
    field.AttachSpin(spin);
}

QComboBox* PageCombo(const CDialog& page, int id)
{
    return qobject_cast<QComboBox*>(page.GetDlgItem(id));
}

// An animation's pages are its frames, and its sheet speaks of frames.
UINT PageManagerTemplate(const CPageManager& manager, UINT pages, UINT frames)
{
    // Without a document the page wording is used.
    const CVantilDoc* document = manager.GetDocument();
    return document && document->IsAnimation() ? frames : pages;
}

// The count a tab starts with: 2 in a facing-pages layout, so that a whole pair is inserted or
// deleted by default, otherwise 1, also when there is no document or model.
int PagesPerSequence(const CVantilDoc* document)
{
    const CVnDocModel* model = document ? document->GetDocModel() : nullptr;
    return model && model->IsFacingPages() ? 2 : 1;
}

} // namespace

// ---- Insert page ----

CInsertPage::CInsertPage(CPageManager& manager)
    : OCBasePropertyPage(PageManagerTemplate(manager, IDD, IDD_FRAMES)),
      m_count(PagesPerSequence(manager.GetDocument())), m_manager(manager)
{
}

BOOL CInsertPage::OnInitDialog()
{
    // The reference starts at the last page of the spread in view, the source at its first. With
    // first page 4 and two pages shown, the reference is 5, so the default "after" inserts at 6,
    // behind the whole spread.
    const int first = m_manager.GetCurrentFirstPage();
    m_manager.FillPageCombo(PageCombo(*this, kReferencePage), first + m_manager.GetCurrentSpreadPageCount() - 1);
    m_manager.FillPageCombo(PageCombo(*this, kSourcePage), first);
    PreparePageCountEdit(m_countEdit, GetDlgItem(kCount));
    OCBasePropertyPage::OnInitDialog();
    const QImage picture = ImageManager::Instance()->GetImage(kInsertPicture);
    ShowPictureHalf(GetDlgItem(kBeforePicture), picture, false);
    ShowPictureHalf(GetDlgItem(kAfterPicture), picture, true);
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(kCopyContents)))
        QObject::connect(box, &QCheckBox::toggled, box, [this] { onCopyContents(); });
    // The signal reports later clicks; this call matches the source combo to the state the box has
    // now.
    onCopyContents();
    if (QWidget* edit = GetDlgItem(kCount))
        edit->setFocus();
    // FALSE tells the dialog framework that the focus was set here, so it does not move it to the
    // first control.
    return FALSE;
}

void CInsertPage::DoDataExchange(CDataExchange* dx)
{
    // The two radio buttons are exchanged by hand as 0 or 1. When saving, anything but a checked
    // Before counts as after.
    if (dx->m_bSaveAndValidate)
        m_position = IsDlgButtonChecked(kBefore) ? 0 : 1;
    else
        CheckDlgButton(m_position == 0 ? kBefore : kAfter, 1);
    DDX_Check(dx, kCopyContents, m_copyContents);
    DDX_EditUnit(m_countEdit, dx, kCount, m_count, kPlainNumberUnit);
    DDX_EditUnitStep(m_countEdit, dx, 1.0);
    DDV_EditUnit(m_countEdit, dx, m_count, 1, kMaxCount);
}

void CInsertPage::onCopyContents()
{
    if (QWidget* source = GetDlgItem(kSourcePage))
        source->setEnabled(IsDlgButtonChecked(kCopyContents) != 0);
}

void CInsertPage::OnOK()
{
    if (GetSheet()->GetActivePage() != this || m_count <= 0)
        return;
    const int reference = CPageManager::GetSelectedPage(PageCombo(*this, kReferencePage));
    if (reference < 0)
        return;
    const CVantilDoc* document = m_manager.GetDocument();
    // A keyframe animation copies a frame whether or not the box is ticked. The source combo may
    // then be disabled, but its selection is still read.
    const bool copy = m_copyContents != 0 || (document && document->IsKeyframeAnimation());
    const int source = copy ? CPageManager::GetSelectedPage(PageCombo(*this, kSourcePage)) : -1;
    // Before keeps the reference id and after adds one: with reference 4 the new pages start at 4
    // or at 5.
    m_manager.InsertPages(m_position == 1 ? reference + 1 : reference, m_count, source, false);
}

// ---- Delete page ----

CDeletePage::CDeletePage(CPageManager& manager)
    : OCBasePropertyPage(PageManagerTemplate(manager, IDD, IDD_FRAMES)),
      m_count(PagesPerSequence(manager.GetDocument())), m_manager(manager),
      m_pageCount(manager.GetDocument() ? manager.GetDocument()->GetPageCount() : 0)
{
}

BOOL CDeletePage::OnInitDialog()
{
    m_manager.FillPageCombo(PageCombo(*this, kFromPage), m_manager.GetCurrentFirstPage());
    PreparePageCountEdit(m_countEdit, GetDlgItem(kCount));
    OCBasePropertyPage::OnInitDialog();
    if (QWidget* edit = GetDlgItem(kCount))
        edit->setFocus();
    return FALSE;
}

void CDeletePage::DoDataExchange(CDataExchange* dx)
{
    DDX_EditUnit(m_countEdit, dx, kCount, m_count, kPlainNumberUnit);
    DDX_EditUnitStep(m_countEdit, dx, 1.0);
    // The upper limit is the page count taken when the tab was built; the max keeps the range
    // valid at 1 to 1 without a document.
    DDV_EditUnit(m_countEdit, dx, m_count, 1, std::max(1, m_pageCount));
}

void CDeletePage::OnOK()
{
    // The count is the one the exchange checked: a count typed past the range never gets here.
    if (GetSheet()->GetActivePage() != this || m_count <= 0)
        return;
    const int first = CPageManager::GetSelectedPage(PageCombo(*this, kFromPage));
    if (first >= 0)
        m_manager.DeletePages(first, m_count);
}

// ---- Go to page ----

CGotoPage::CGotoPage(CPageManager& manager)
    : OCBasePropertyPage(PageManagerTemplate(manager, IDD, IDD_FRAMES)), m_manager(manager)
{
}

BOOL CGotoPage::OnInitDialog()
{
    // The combo is filled first, so the page in view is already selected when the base class
    // finishes the setup.
    m_manager.FillPageCombo(PageCombo(*this, kPage), m_manager.GetCurrentFirstPage());
    return OCBasePropertyPage::OnInitDialog();
}

void CGotoPage::OnOK()
{
    if (GetSheet()->GetActivePage() != this)
        return;
    // Page id 0 is a real page, hence the test against 0 rather than for truth.
    if (const int page = CPageManager::GetSelectedPage(PageCombo(*this, kPage)); page >= 0)
        m_manager.GoToPage(page);
}

// ---- The sheet ----

CPageManager::CPageManager(IPageManagerView& view, int mask)
    : OCBasePropertySheet(QString(), view.GetPageManagerParent()), m_view(view),
      m_document(view.GetPageManagerDocument()), m_mask(mask & kAllPages)
{
    // Tabs drop out one by one. In a one-page project that can take pages, mask 7 becomes 1; mask
    // 2 becomes 0 and falls back to kGotoPage below, so the sheet is not left without a tab.
    if (!m_document || !CanAddPages(*m_document))
        m_mask &= ~kInsertPage;
    if (!m_document || !CanRemovePages(*m_document))
        m_mask &= ~kDeletePage;
    if (!m_document || m_document->GetPageCount() == 1)
        m_mask &= ~kGotoPage;
    if (m_mask == 0)
        m_mask = kGotoPage;
}

CPageManager::~CPageManager() = default;

bool CPageManager::CanAddPages(const CVantilDoc& document)
{
    const CVnDocModel* model = document.GetDocModel();
    return model && model->CanAddPages();
}

// A layout that takes no new pages loses none either, and the last page always stays.
bool CPageManager::CanRemovePages(const CVantilDoc& document)
{
    const CVnDocModel* model = document.GetDocModel();
    // With a minimum of 2, a project of 3 pages can lose one and a project of 2 cannot. The max
    // applies the one-page floor even if the model reports 0.
    return model && model->CanAddPages() && document.GetPageCount() > std::max(1, model->GetMinPageCount());
}

int CPageManager::GetRememberedPage()
{
    return s_rememberedPageManagerPage;
}

int CPageManager::DoModal()
{
    if (!m_document)
        return IDCANCEL;
    const bool animation = m_document->IsAnimation();
    SetCaption(LoadResString(animation ? kFrameManagerCaption : kPageManagerCaption));
    // The sheet's members own the tabs, and AddPage receives plain pointers, so the tabs have to
    // live as long as the modal loop runs.
    m_insert = std::make_unique<CInsertPage>(*this);
    m_delete = std::make_unique<CDeletePage>(*this);
    m_goto = std::make_unique<CGotoPage>(*this);
    if (m_mask & kInsertPage)
        AddPage(m_insert.get());
    if (m_mask & kDeletePage)
        AddPage(m_delete.get());
    if (m_mask & kGotoPage)
        AddPage(m_goto.get());
    if (m_mask == kAllPages)
        SetActivePage(s_rememberedPageManagerPage);
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    return OCBasePropertySheet::DoModal();
}

void CPageManager::OnOK()
{
    // The index matches a fixed tab only when all three are present. With mask 6, index 0 would
    // mean Delete instead of Insert, so a smaller sheet leaves the remembered value alone.
    if (m_mask == kAllPages)
        s_rememberedPageManagerPage = GetActiveIndex();
    OCBasePropertySheet::OnOK();
}

bool CPageManager::InsertPages(int at, int count, int source, bool copyInSequence)
{
    if (!m_document || count <= 0 || !CanAddPages(*m_document))
        return false;
    // In a project of 5 pages, 9 becomes 5 and appends, and a negative id becomes 0.
    at = std::clamp(at, 0, m_document->GetPageCount());
    // The step itself shows its first new page, and shows it again on redo.
    return InsertPagesWithUndo(m_document, at, count, source, copyInSequence, m_view.GetNewPageShower());
}

bool CPageManager::DeletePages(int first, int count)
{
    if (!m_document || !DeletePagesUndoable(*m_document, first, count))
        return false;
    // The page count is read after the deletion. Deleting 2 pages from id 4 of 6 leaves 4, so
    // min(4, 3) shows page 3, the new last one. A failed deletion leaves the view where it was.
    GoToPage(std::min(first, m_document->GetPageCount() - 1));
    return true;
}

void CPageManager::GoToPage(int pageId)
{
    m_view.GoToPage(pageId);
}

int CPageManager::GetCurrentFirstPage() const
{
    // A negative id from the view becomes 0, so the combos still get a page to select.
    return std::max(0, m_view.GetFirstPageIdOfCurrentSpread());
}

int CPageManager::GetCurrentSpreadPageCount() const
{
    // At least 1, so that first + count - 1 in the insert tab never falls before the first page.
    return std::max(1, m_view.GetCurrentSpreadPageCount());
}

void CPageManager::FillPageCombo(QComboBox* combo, int select) const
{
    const CVnDocModel* model = m_document ? m_document->GetDocModel() : nullptr;
    if (!combo || !model)
        return;
    combo->clear();
    // Counts the master pages placed so far, which is also the row for the next one. If page 3 of
    // ids 0 to 3 is a master, the rows read 3, 0, 1, 2.
    int masters = 0;
    for (int id = 0; id < m_document->GetPageCount(); ++id) {
        const CPtr<CSpread> spread = m_document->GetSpread(model->GetSpreadIdForPageId(id));
        if (!spread)
            continue;
        const QString text = m_document->GetPageName(quint32(id));
        if (spread->IsMasterSpread())
            combo->insertItem(masters++, text, id);
        else
            combo->addItem(text, id);
    }
    // The row is searched by page id, since rows and ids can differ. A missing id gives -1, which
    // clears the selection Qt made when the first item was added.
    combo->setCurrentIndex(combo->findData(select));
}

int CPageManager::GetSelectedPage(const QComboBox* combo)
{
    if (!combo || combo->currentIndex() < 0)
        return -1;
    bool ok = false;
    const int page = combo->currentData().toInt(&ok);
    // Failure has to be -1, because a failed toInt returns 0, which is a valid page id.
    return ok ? page : -1;
}
