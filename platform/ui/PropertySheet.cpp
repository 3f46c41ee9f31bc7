/*
 * Builds a tabbed dialog around pages the caller keeps, and decides when one page may give way to
 * another. BuildWindow makes the tab bar and buttons; OnInitDialog then creates the pages'
 * windows, adds a tab for each, lays everything out and opens the start page. After that a tab
 * click goes through tabChanged to SetActivePage, which asks both pages before it swaps them.
 * m_active is the index they share, and m_switching marks tab moves the sheet makes itself, so
 * they are not taken for clicks.
 */
#include "platform/ui/PropertySheet.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/PageDlg.h"
#include "platform/ui/WinHelp.h"

#include <QDialog>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>

namespace {

constexpr int kSheetMargin = 8;
constexpr int kSheetButtonWidth = 80;
constexpr int kSheetButtonHeight = 26;
constexpr int kSheetButtonGap = 10;

QPushButton* MakeSheetButton(QDialog& window, const QString& text, const char* name, int id)
{
    auto* button = new QPushButton(text, &window);
    button->setObjectName(QString::fromLatin1(name));
    SetDlgCtrlID(button, id);
    button->resize(kSheetButtonWidth, kSheetButtonHeight);
    return button;
}

} // namespace

CPropertyPage::CPropertyPage(UINT templateId) : OCBaseDialog(templateId) {}

QString CPropertyPage::GetCaption() const
{
    return OUIPageDlg::SplitCaption(OUIPageDlg::ReadTemplateCaption(GetTemplateId())).first;
}

BOOL CPropertyPage::createIn(CPropertySheet& sheet)
{
    SetCreateAsChild(true);
    if (!Create(GetTemplateId(), &sheet))
        return FALSE;
    // Pages start hidden; SetActivePage shows the one wanted.
    GetDialogWindow()->hide();
    return TRUE;
}

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int startPage)
    : CDialog(0, parent), m_caption(caption), m_active(startPage)
{
}

void CPropertySheet::OnHelp()
{
    if (const CPropertyPage* page = GetActivePage())
        OCWinHelp(DialogHelpContext(page->GetTemplateId()), HELP_CONTEXT);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // A page that already has a sheet, this one included, is turned away, so no page is listed
    // twice.
    if (!OC_VERIFY(page && !page->m_sheet))
        return;
    page->m_sheet = this;
    m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[size_t(index)];
}

bool CPropertySheet::BuildWindow(QDialog& window)
{
    // OnInitDialog clamps the start page to the last index, which without pages would be -1, below
    // the lower bound 0.
    if (m_pages.empty())
        return false;
    window.setWindowTitle(m_caption);
    m_tabs = new QTabBar(&window);
    m_tabs->setObjectName(QStringLiteral("pageTabs"));
    ::SetDlgCtrlID(m_tabs, kTabId);
    auto* ok = MakeSheetButton(window, QStringLiteral("OK"), "ok", IDOK);
    ok->setDefault(true);
    // An auto-default button becomes the default when it gets the focus; switching that off keeps
    // Enter on OK.
    MakeSheetButton(window, QStringLiteral("Cancel"), "cancel", IDCANCEL)->setAutoDefault(false);
    if (m_psh.dwFlags & PSH_HASHELP)
        MakeSheetButton(window, QStringLiteral("&Help"), "help", kHelpId)->setAutoDefault(false);
    return true;
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CPropertyPage* page : m_pages) {
        page->createIn(*this);
        m_tabs->addTab(page->GetCaption());
    }
    layOut();
    // With three pages, a start page of 7 opens index 2 and one of -1 opens index 0.
    const int start = std::clamp(m_active, 0, GetPageCount() - 1);
    // No page is shown yet: -1 keeps SetActivePage from returning early on an equal index, and
    // leaves it no page to ask about leaving.
    m_active = -1;
    m_switching = true;
    m_tabs->setCurrentIndex(start);
    m_switching = false;
    // Connected only now, because QTabBar makes the first tab added current and would report that
    // as a change.
    QObject::connect(m_tabs, &QTabBar::currentChanged, GetDialogWindow(), [this](int index) { tabChanged(index); });
    SetActivePage(start);
    return TRUE;
}

// The tabs above the largest page, the buttons in a row at the bottom right.
void CPropertySheet::layOut()
{
    QSize pageSize;
    for (CPropertyPage* page : m_pages) {
        if (const QDialog* window = page->GetDialogWindow())
            pageSize = pageSize.expandedTo(window->size());
    }
    const int tabHeight = m_tabs->sizeHint().height();
    const QRect pageRect(kSheetMargin, kSheetMargin + tabHeight, pageSize.width(), pageSize.height());
    m_tabs->setGeometry(kSheetMargin, kSheetMargin, pageSize.width(), tabHeight);
    for (CPropertyPage* page : m_pages) {
        if (QDialog* window = page->GetDialogWindow())
            window->setGeometry(pageRect);
    }
    // QRect's bottom() and right() are the last pixels inside, hence the + 1. Pages of 400 x 300
    // under 30-pixel tabs end at 338 and 408, so the buttons start at 346, Cancel at x 328 and OK
    // at 238, in a window of 416 x 380.
    const int buttonsTop = pageRect.bottom() + 1 + kSheetMargin;
    int right = pageRect.right() + 1;
    for (const int id : {kHelpId, IDCANCEL, IDOK}) {
        QWidget* button = FindDlgItem(GetDialogWindow(), id);
        // A sheet without Help leaves no gap, as right moves only past a button that was placed.
        if (!button || button->parentWidget() != GetDialogWindow())
            continue;
        button->move(right - kSheetButtonWidth, buttonsTop);
        right -= kSheetButtonWidth + kSheetButtonGap;
    }
    GetDialogWindow()->setFixedSize(pageRect.right() + 1 + kSheetMargin,
                                    buttonsTop + kSheetButtonHeight + kSheetMargin);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page)
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found != m_pages.end() && SetActivePage(int(found - m_pages.begin()));
}

BOOL CPropertySheet::SetActivePage(int index)
{
    CPropertyPage* next = GetPage(index);
    if (!next)
        return FALSE;
    // Before the window exists the index is only remembered, and no page is asked.
    if (!GetDialogWindow()) {
        m_active = index;
        return TRUE;
    }
    if (index == m_active)
        return TRUE;
    CPropertyPage* current = GetPage(m_active);
    // The page shown is asked first, then the next one; nothing is hidden until both agree, so a
    // refusal leaves the display and m_active as they were.
    if (current && !current->OnKillActive())
        return FALSE;
    if (!next->OnSetActive())
        return FALSE;
    if (current)
        current->ShowWindow(SW_HIDE);
    next->ShowWindow(SW_SHOW);
    m_active = index;
    // After a click the tab is already there; a call from code has to move it, without tabChanged
    // acting on the move.
    if (m_tabs->currentIndex() != index) {
        m_switching = true;
        m_tabs->setCurrentIndex(index);
        m_switching = false;
    }
    return TRUE;
}

// A refused change puts the tab of the page that stays back.
void CPropertySheet::tabChanged(int index)
{
    if (m_switching || SetActivePage(index))
        return;
    m_switching = true;
    // A refused SetActivePage does not touch m_active, so it still names the page to return to.
    m_tabs->setCurrentIndex(m_active);
    m_switching = false;
}

void CPropertySheet::OnOK()
{
    // Only the page shown is asked here: any other page that was shown was asked when it was left.
    if (CPropertyPage* shown = GetActivePage(); shown && shown->GetDialogWindow() && !shown->OnKillActive())
        return;
    for (CPropertyPage* page : m_pages)
        page->OnOK();
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    for (CPropertyPage* page : m_pages)
        page->OnCancel();
    EndDialog(IDCANCEL);
}

BOOL CPropertySheet::DestroyWindow()
{
    for (CPropertyPage* page : m_pages) {
        if (page->GetSafeHwnd())
            page->DestroyWindow();
    }
    // The tab bar is a child of the sheet's window and goes with it, so the pointer is dropped;
    // the page list and m_active stay.
    m_tabs = nullptr;
    return CDialog::DestroyWindow();
}
