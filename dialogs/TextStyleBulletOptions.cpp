/*
 * Builds four subpages, a format and a presets one for each style, and keeps at most one of them
 * current. Loading picks the subpage that can show the paragraph's list and hands it the
 * attributes; saving asks the current subpage alone, so values left in a hidden subpage do not
 * reach the paragraph. A switch made by the user therefore passes the values on through a flat set
 * of attributes. m_showing decides whether a newly shown subpage is activated at once or waits for
 * the page's own OnSetActive.
 */
#include "dialogs/TextStyleBulletOptions.h"

#include "dialogs/BulletOptionsPage.h"
#include "dialogs/TextStyleBulletDetails.h"
#include "dialogs/TextStyleBulletNumbers.h"
#include "dialogs/TextStyleBulletPresets.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "platform/textengine/ParaAttsFlat.h"

#include <QAbstractButton>
#include <QComboBox>

TextStyleBulletOptions::TextStyleBulletOptions(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStylesOptionsManagerPage(owner, kTemplateId, manager)
{
}

TextStyleBulletOptions::~TextStyleBulletOptions() = default;

BOOL TextStyleBulletOptions::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    const QWidget* frame = GetDlgItem(kSubpageFrameId);
    if (!frame)
        return TRUE;
    // m_subpages owns the pages and m_items only points at them. A page whose window cannot be
    // created is dropped and its slot stays null, which ShowSubpage answers by doing nothing.
    const auto make = [this, frame](std::unique_ptr<BulletOptionsPage> page) -> BulletOptionsPage* {
        if (!page->CreatePage(this, frame->geometry()))
            return nullptr;
        m_subpages.push_back(std::move(page));
        return m_subpages.back().get();
    };
    BulletOptionsPage* details = make(std::make_unique<TextStyleBulletDetails>(this));
    BulletOptionsPage* bulletPresets = make(std::make_unique<TextStyleBulletPresets>(this, 0));
    BulletOptionsPage* numbers = make(std::make_unique<TextStyleBulletNumbers>(this));
    BulletOptionsPage* numberPresets = make(std::make_unique<TextStyleBulletPresets>(this, 1));
    // The order must match the combo entries below and kBulletItem and kNumberItem, since the
    // combo index is used directly as the item.
    m_items = {{details, bulletPresets}, {numbers, numberPresets}};
    if (auto* combo = Control<QComboBox>(kStyleComboId)) {
        combo->addItems({QStringLiteral("Bullet"), QStringLiteral("Number")});
        combo->setCurrentIndex(-1);
        // Qt emits activated for user choices only, so the setCurrentIndex in ShowSubpage does not
        // come back here.
        QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { ChooseStyle(index); });
    }
    if (auto* button = Control<QAbstractButton>(kDetailsId))
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { ToggleDetails(); });
    return TRUE;
}

BOOL TextStyleBulletOptions::DestroyWindow()
{
    m_current = nullptr;
    m_showing = false;
    for (const auto& page : m_subpages) {
        if (page->GetSafeHwnd())
            page->DestroyWindow();
    }
    return TextStylesOptionsManagerPage::DestroyWindow();
}

BulletOptionsPage* TextStyleBulletOptions::GetSubpage(int item, bool presets) const
{
    if (item < 0 || item >= int(m_items.size()))
        return nullptr;
    return presets ? m_items[std::size_t(item)].presets : m_items[std::size_t(item)].format;
}

void TextStyleBulletOptions::ShowSubpage(int item, bool presets, bool transfer)
{
    BulletOptionsPage* next = GetSubpage(item, presets);
    if (!next)
        return;
    if (auto* combo = Control<QComboBox>(kStyleComboId))
        combo->setCurrentIndex(item);
    if (transfer && GetManager()) {
        // The current subpage writes over the manager's attributes before the next one reads them;
        // the other way round its unsaved edits would be lost.
        Lettrix::CParaAttsFlat flat = GetManager()->BuildParaAtts();
        if (m_current)
            m_current->SaveParaAtts(flat);
        next->LoadParaAtts(flat);
    }
    if (m_current && m_current != next)
        m_current->ShowWindow(SW_HIDE);
    m_current = next;
    m_currentItem = item;
    m_presetsShown = presets;
    // Activation comes after the load and before the window shows, so a presets subpage builds its
    // thumbnails from the loaded values while still hidden.
    if (m_showing)
        next->OnSetActive();
    next->ShowWindow(SW_SHOW);
    showButton();
}

BOOL TextStyleBulletOptions::OnSetActive()
{
    m_showing = true;
    if (m_current)
        m_current->OnSetActive();
    return TRUE;
}

BOOL TextStyleBulletOptions::OnKillActive()
{
    m_showing = false;
    return TRUE;
}

void TextStyleBulletOptions::showButton()
{
    auto* button = Control<QAbstractButton>(kDetailsId);
    if (!button)
        return;
    button->setText(m_presetsShown ? QStringLiteral("Details") : QStringLiteral("Preset"));
    button->setEnabled(GetSubpage(m_currentItem, true) && GetSubpage(m_currentItem, false));
}

void TextStyleBulletOptions::ChooseStyle(int item)
{
    ShowSubpage(item, m_presetsShown, true);
}

void TextStyleBulletOptions::ToggleDetails()
{
    if (m_currentItem >= 0)
        ShowSubpage(m_currentItem, !m_presetsShown, true);
}

void TextStyleBulletOptions::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    bool shown = false;
    // The first item whose format subpage accepts the list wins. For a numbered list that equals a
    // number preset, item 0 refuses, item 1 accepts and its presets subpage shows. No transfer is
    // needed, because the chosen subpage loads flat at the end.
    for (int item = 0; item < int(m_items.size()) && !shown; ++item) {
        const Item& entry = m_items[std::size_t(item)];
        if (!entry.format || !entry.format->CanShowList(flat))
            continue;
        const bool presets = entry.presets && entry.presets->CanShowList(flat);
        ShowSubpage(item, presets, false);
        shown = true;
    }
    // A list that no item accepts leaves the current subpage in place; bullet presets are only the
    // starting point.
    if (!shown && !m_current)
        ShowSubpage(kBulletItem, true, false);
    if (m_current)
        m_current->LoadParaAtts(flat);
}

void TextStyleBulletOptions::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    if (m_current)
        m_current->SaveParaAtts(flat);
}
