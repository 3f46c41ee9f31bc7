#include "dialogs/SoloModeDialog.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "document/Selection.h"
#include "commands/SoloModeManager.h"

#include <algorithm>

CSoloModeDialog::CSoloModeDialog(QWidget* parent) : OCBaseDialog(IDD, parent) {}

CSoloModeDialog::~CSoloModeDialog() = default;

void CSoloModeDialog::Show()
{
    if (m_solo)
        m_positioned = true;
    m_shown = true;
    updateButtons();
    addCurrentLevelItem();
}

void CSoloModeDialog::Hide()
{
    m_items.clear();
    m_shown = false;
}

void CSoloModeDialog::OnViewUpdate(int hint)
{
    if (!m_shown)
        return;
    if (hint == Broadcast::SelectionChanged || hint == Broadcast::GroupClosed)
        updateButtons();
}

void CSoloModeDialog::PopLevels(int count)
{
    CSoloModeManager* solo = m_solo;
    if (!solo || count <= 0)
        return;
    solo->LeaveLevels(count);
    m_items.resize(size_t(std::max(0, GetItemCount() - count)));
    updateButtons();
    if (!solo->IsActive())
        Hide();
}

void CSoloModeDialog::OnSolo()
{
    CSoloModeManager* solo = m_solo;
    CSelection* selection = this->selection();
    if (!solo || !selection)
        return;
    const int before = solo->GetLevelCount();
    solo->EnterSolo(*selection, false);
    updateButtons();
    if (solo->GetLevelCount() > before)
        addCurrentLevelItem();
}

void CSoloModeDialog::OnThumbnailClicked(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    PopLevels(GetItemCount() - index);
}

void CSoloModeDialog::updateButtons()
{
    CSoloModeManager* solo = m_solo;
    const CSelection* selection = this->selection();
    if (!solo || !selection)
        return;
    bool solo1 = selection->GetCount() == 1 && selection->GetObjects().front();
    if (solo1) {
        // The only child of its container cannot be a level of its own.
        const auto* parent = dynamic_cast<const CContainerDo*>(selection->GetObjects().front()->GetParent().get());
        solo1 = !parent || parent->GetCount() != 1;
    }
    m_soloEnabled = solo1;
    m_unsoloEnabled = solo->IsActive();
}

void CSoloModeDialog::addCurrentLevelItem()
{
    CSoloModeManager* solo = m_solo;
    const CPtr<CContainerDo> level = solo ? solo->GetSoloContainer() : CPtr<CContainerDo>();
    if (level)
        m_items.push_back(level);
}

CSelection* CSoloModeDialog::selection() const
{
    const CVantilDoc* document = m_host ? m_host->GetSoloDocument() : nullptr;
    return document ? document->GetSelection() : nullptr;
}
