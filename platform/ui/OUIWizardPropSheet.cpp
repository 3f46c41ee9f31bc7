/*
 * Runs a dialog over a list of borrowed pages with one of them in view. BuildWindow makes the
 * buttons, which must exist before OnInitDialog creates the pages, connects the buttons and shows
 * the first page that accepts. A move asks the active page for an answer, turns it into an index
 * and lets showFrom look for a page willing to be shown. m_active names the page in view, and
 * m_buttons decides which presses PressButton lets through.
 */
#include "platform/ui/OUIWizardPropSheet.h"

#include "platform/common/OCLanguage.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/OUIWizardPropPage.h"

#include <QDialog>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

constexpr int kWizardMargin = 8;
constexpr int kWizardButtonWidth = 80;
constexpr int kWizardButtonHeight = 26;
constexpr int kWizardButtonGap = 6;

QPushButton* makeWizardButton(QDialog& window, const QString& text, const char* name, int id)
{
    auto* button = new QPushButton(OCLanguage::UiText(text), &window);
    button->setObjectName(QString::fromLatin1(name));
    // GetDlgItem finds the button by this id when the sheet connects, places and enables it.
    SetDlgCtrlID(button, id);
    button->resize(kWizardButtonWidth, kWizardButtonHeight);
    // With auto-default on, a focused button would take Enter for itself, against the default that
    // SetWizardButtons chooses.
    button->setAutoDefault(false);
    return button;
}

} // namespace

OUIWizardPropSheet::OUIWizardPropSheet(const QString& caption, QWidget* parent) : CDialog(0, parent), m_caption(caption)
{
}

void OUIWizardPropSheet::AddPage(OUIWizardPropPage* page)
{
    // A null page, or one that already belongs to a sheet, is left out, so no page is listed
    // twice.
    if (!OC_VERIFY(page && !page->m_wizard))
        return;
    page->m_wizard = this;
    m_pages.push_back(page);
}

OUIWizardPropPage* OUIWizardPropSheet::GetPage(int index) const
{
    // The test also covers m_active at -1, which is how GetActivePage comes to return null while
    // no page is shown.
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[size_t(index)];
}

bool OUIWizardPropSheet::BuildWindow(QDialog& window)
{
    if (m_pages.empty())
        return false;
    window.setWindowTitle(m_caption);
    makeWizardButton(window, QStringLiteral("< &Back"), "back", ID_WIZBACK);
    makeWizardButton(window, QStringLiteral("&Next >"), "next", ID_WIZNEXT);
    makeWizardButton(window, QStringLiteral("&Finish"), "finish", ID_WIZFINISH);
    makeWizardButton(window, QStringLiteral("Cancel"), "cancel", IDCANCEL);
    return true;
}

BOOL OUIWizardPropSheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The pages come first because layOut measures their windows.
    for (OUIWizardPropPage* page : m_pages)
        page->createIn(*this);
    const auto connectButton = [this](int id, const std::function<void()>& press) {
        if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id)))
            QObject::connect(button, &QPushButton::clicked, GetDialogWindow(), press);
    };
    connectButton(ID_WIZBACK, [this] { back(); });
    connectButton(ID_WIZNEXT, [this] { next(); });
    connectButton(ID_WIZFINISH, [this] { finish(); });
    layOut();
    // Set before the first page is shown, so that a page asking for other buttons in OnSetActive
    // has the last word.
    SetWizardButtons(PSWIZB_NEXT);
    showFrom(0, 1);
    return TRUE;
}

// The pages fill the largest page's rectangle; the buttons sit in a row beneath, at the right.
void OUIWizardPropSheet::layOut()
{
    // Width and height grow separately: pages of 300 by 200 and 250 by 240 give 300 by 240.
    QSize pageSize;
    for (OUIWizardPropPage* page : m_pages) {
        if (const QDialog* window = page->GetDialogWindow())
            pageSize = pageSize.expandedTo(window->size());
    }
    const QRect pageRect(kWizardMargin, kWizardMargin, pageSize.width(), pageSize.height());
    for (OUIWizardPropPage* page : m_pages) {
        if (QDialog* window = page->GetDialogWindow())
            window->setGeometry(pageRect);
    }
    // QRect's bottom and right are the last pixels inside, hence the + 1. A page area of 300 by
    // 240 at 8, 8 ends at 247, so the buttons start at 256.
    const int buttonsTop = pageRect.bottom() + 1 + kWizardMargin;
    int right = pageRect.right() + 1;
    // Placed from right to left: with the right edge at 308, Cancel starts at 228, Finish at 142
    // and Back at 56. Next gets the same spot as Finish, since only one of the two is visible at a
    // time.
    for (const int id : {IDCANCEL, ID_WIZFINISH, ID_WIZBACK}) {
        QWidget* button = GetDlgItem(id);
        if (!button)
            continue;
        button->move(right - kWizardButtonWidth, buttonsTop);
        if (id == ID_WIZFINISH) {
            if (QWidget* nextButton = GetDlgItem(ID_WIZNEXT))
                nextButton->move(right - kWizardButtonWidth, buttonsTop);
        }
        right -= kWizardButtonWidth + kWizardButtonGap;
    }
    GetDialogWindow()->setFixedSize(pageRect.right() + 1 + kWizardMargin,
                                    buttonsTop + kWizardButtonHeight + kWizardMargin);
}

void OUIWizardPropSheet::SetWizardButtons(DWORD flags)
{
    // Kept even without a window, though OnInitDialog replaces the flags with PSWIZB_NEXT when the
    // sheet opens.
    m_buttons = flags;
    if (!GetDialogWindow())
        return;
    // Finish wins when both flags are given: Next is hidden and Finish becomes the default button.
    const bool finishing = (flags & PSWIZB_FINISH) != 0;
    if (auto* backButton = qobject_cast<QPushButton*>(GetDlgItem(ID_WIZBACK)))
        backButton->setEnabled((flags & PSWIZB_BACK) != 0);
    if (auto* nextButton = qobject_cast<QPushButton*>(GetDlgItem(ID_WIZNEXT))) {
        nextButton->setVisible(!finishing);
        nextButton->setEnabled((flags & PSWIZB_NEXT) != 0);
        nextButton->setDefault(!finishing);
    }
    if (auto* finishButton = qobject_cast<QPushButton*>(GetDlgItem(ID_WIZFINISH))) {
        finishButton->setVisible(finishing);
        finishButton->setDefault(finishing);
    }
}

bool OUIWizardPropSheet::PressButton(int id)
{
    OUIWizardPropPage* page = GetActivePage();
    if (!page)
        return false;
    // back and next return nothing, so a press counts as done when the active index has changed.
    const int before = m_active;
    switch (id) {
    case ID_WIZBACK:
        if (!(m_buttons & PSWIZB_BACK))
            return false;
        back();
        return m_active != before;
    case ID_WIZNEXT:
        // Finish hides Next, so Next is refused then even if its own flag is set.
        if (!(m_buttons & PSWIZB_NEXT) || (m_buttons & PSWIZB_FINISH))
            return false;
        next();
        return m_active != before;
    case ID_WIZFINISH:
        if (!(m_buttons & PSWIZB_FINISH))
            return false;
        return finish();
    case IDCANCEL:
        OnCancel();
        return true;
    default:
        return false;
    }
}

int OUIWizardPropSheet::indexOfTemplate(UINT templateId) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[size_t(i)]->GetTemplateId() == templateId)
            return i;
    }
    return -1;
}

bool OUIWizardPropSheet::showFrom(int index, int direction)
{
    for (int i = index; i >= 0 && i < GetPageCount(); i += direction) {
        OUIWizardPropPage* candidate = m_pages[size_t(i)];
        // The search has come round to the page already in view, which stays without a second
        // OnSetActive. This happens when a jump to an earlier page searches forward and the pages
        // between refuse.
        if (i == m_active)
            return true;
        // The candidate is asked while the old page is still shown and active, so if all refuse,
        // nothing on screen changes.
        if (!candidate->OnSetActive())
            continue;
        if (OUIWizardPropPage* shown = GetActivePage())
            shown->ShowWindow(SW_HIDE);
        candidate->ShowWindow(SW_SHOW);
        m_active = i;
        return true;
    }
    return false;
}

void OUIWizardPropSheet::next()
{
    OUIWizardPropPage* page = GetActivePage();
    if (!page)
        return;
    const LRESULT answer = page->OnWizardNext();
    if (answer == -1)
        return;
    // On the last page the target equals the page count, showFrom finds nothing to try and the
    // page stays. An unknown template id gives -1 and also stays.
    const int target = answer == 0 ? m_active + 1 : indexOfTemplate(UINT(answer));
    if (target >= 0)
        showFrom(target, 1);
}

void OUIWizardPropSheet::back()
{
    OUIWizardPropPage* page = GetActivePage();
    if (!page)
        return;
    const LRESULT answer = page->OnWizardBack();
    if (answer == -1)
        return;
    // From the first page the target is -1, so nothing moves. A jump by template id searches
    // towards the start if its page refuses.
    const int target = answer == 0 ? m_active - 1 : indexOfTemplate(UINT(answer));
    if (target >= 0)
        showFrom(target, -1);
}

bool OUIWizardPropSheet::finish()
{
    OUIWizardPropPage* page = GetActivePage();
    // Only the active page is asked; the others had their say when Next left them.
    if (!page || !page->OnWizardFinish())
        return false;
    EndDialog(ID_WIZFINISH);
    return true;
}

// Enter presses the button offered, Next or Finish.
void OUIWizardPropSheet::OnOK()
{
    // Going through PressButton means that Enter does nothing while the offered button's flag is
    // missing.
    PressButton((m_buttons & PSWIZB_FINISH) ? ID_WIZFINISH : ID_WIZNEXT);
}

void OUIWizardPropSheet::OnCancel()
{
    // Each page hears of the cancel, including those that were not shown, before the dialog ends.
    for (OUIWizardPropPage* page : m_pages)
        page->OnCancel();
    EndDialog(IDCANCEL);
}

BOOL OUIWizardPropSheet::DestroyWindow()
{
    for (OUIWizardPropPage* page : m_pages) {
        if (page->GetSafeHwnd())
            page->DestroyWindow();
    }
    // Without this reset, a sheet opened again would take its old page for the one in view, and
    // showFrom would return without showing it.
    m_active = -1;
    return CDialog::DestroyWindow();
}
