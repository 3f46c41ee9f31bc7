/*
 * Shows a chain's elements in a row of panes and lets the user reorder and delete them. A
 * CChainElementsEdit holds the edited state, including selection, scroll position and undo; panes,
 * scroll bar and buttons only pass actions to it. After each action refresh redraws the controls
 * from that state, so they keep none of their own. The chain itself is written only in OnOK.
 */
#include "dialogs/DisplayListEditPlayDlg.h"

#include "dialogs/ChainElementsEdit.h"
#include "document/DisplayList.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>

namespace {
// The captions' string ids, in the same order as the button table in connectControls.
constexpr unsigned kChainButtonTexts[] = {8002, 8003, 8004, 8005, 8006};
} // namespace

CDisplayListEditPlayDlg::CDisplayListEditPlayDlg(CDisplayList& chain)
    : OCBasePropertyPage(IDD), m_chain(chain), m_edit(std::make_unique<CChainElementsEdit>(chain))
{
}

CDisplayListEditPlayDlg::~CDisplayListEditPlayDlg() = default;

BOOL CDisplayListEditPlayDlg::OnInitDialog()
{
    OCBasePropertyPage::OnInitDialog();
    // Panes and connections are made before the first refresh, which fills the panes and sets the
    // scroll range and button states.
    makePanes();
    connectControls();
    refresh();
    return TRUE;
}

// The frame is shared out into four panes side by side, each its full height.
void CDisplayListEditPlayDlg::makePanes()
{
    QWidget* frame = GetDlgItem(kPanesFrame);
    if (!frame)
        return;
    const QRect area = frame->geometry();
    // Whole pixels only: a frame 403 wide split into four gives panes of 100 and leaves 3 pixels
    // free at the right.
    const int width = area.width() / CChainElementsEdit::kShown;
    for (int slot = 0; slot < CChainElementsEdit::kShown; ++slot) {
        CChainElementPane& pane = m_panes[std::size_t(slot)];
        // QRect::bottom() is the last row inside the area, while the rectangle's lower edge lies
        // just past it, hence the added 1.
        const CRect rect(area.left() + slot * width, area.top(), area.left() + (slot + 1) * width, area.bottom() + 1);
        // A pane that cannot be created is passed over; refresh and DestroyWindow skip it by its
        // missing window handle.
        if (!pane.Create(nullptr, QString(), WS_CHILD | WS_VISIBLE, rect, this, UINT(kFirstPane + slot)))
            continue;
        pane.SetKeepAspectRatio(true);
        pane.SetClickHandler([this, slot] {
            m_edit->SelectSlot(slot);
            refresh();
        });
    }
}

void CDisplayListEditPlayDlg::connectControls()
{
    if (auto* bar = qobject_cast<QScrollBar*>(GetDlgItem(kScrollBar))) {
        bar->setPageStep(CChainElementsEdit::kShown);
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [this](int position) {
            if (position == m_edit->GetFirstVisible())
                return;
            m_edit->ScrollTo(position);
            refresh();
        });
    }
    using Step = void (CChainElementsEdit::*)();
    const std::pair<int, Step> buttons[] = {{kShiftLeft, &CChainElementsEdit::ShiftLeft},
                                            {kShiftRight, &CChainElementsEdit::ShiftRight},
                                            {kDelete, &CChainElementsEdit::Delete},
                                            {kUndo, &CChainElementsEdit::Undo},
                                            {kRedo, &CChainElementsEdit::Redo}};
    int text = 0;
    for (const auto& [id, step] : buttons) {
        auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
        // The index advances even when a button is missing, so the later buttons keep their own
        // captions.
        const unsigned textId = kChainButtonTexts[text++];
        if (!button)
            continue;
        button->setText(LoadResString(textId));
        // The capture copies step by name because C++17 does not let a lambda capture a structured
        // binding directly.
        QObject::connect(button, &QAbstractButton::clicked, button, [this, step = step] { run(step); });
    }
}

void CDisplayListEditPlayDlg::run(void (CChainElementsEdit::*step)())
{
    (m_edit.get()->*step)();
    refresh();
}

void CDisplayListEditPlayDlg::refresh()
{
    const CChainElementsEdit& edit = *m_edit;
    for (int slot = 0; slot < CChainElementsEdit::kShown; ++slot) {
        CChainElementPane& pane = m_panes[std::size_t(slot)];
        if (!pane.GetSafeHwnd())
            continue;
        const CPtr<CBaseDo> shown = edit.GetShown(slot);
        pane.SetObject(shown);
        // A slot past the last element has nothing to show, so its pane is disabled and left
        // unchecked.
        pane.EnableWindow(shown != nullptr);
        pane.SetChecked(slot == edit.GetSelectedSlot() && shown);
    }
    if (auto* bar = qobject_cast<QScrollBar*>(GetDlgItem(kScrollBar))) {
        // Changing range or value would emit valueChanged, and its handler would scroll and call
        // refresh again from inside this one.
        const QSignalBlocker quiet(bar);
        // The range reaches at least the first visible position, so the bar cannot clamp it: with
        // a limit of 2 and position 3 it runs from 0 to 3.
        bar->setRange(0, std::max(edit.GetScrollLimit(), edit.GetFirstVisible()));
        bar->setValue(edit.GetFirstVisible());
    }
    const std::pair<int, bool> states[] = {{kShiftLeft, edit.CanShiftLeft()},
                                           {kShiftRight, edit.CanShiftRight()},
                                           {kDelete, edit.CanDelete()},
                                           {kUndo, edit.CanUndo()},
                                           {kRedo, edit.CanRedo()}};
    for (const auto& [id, enabled] : states)
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(enabled);
}

void CDisplayListEditPlayDlg::OnOK() { m_edit->WriteElementsTo(m_chain); }

BOOL CDisplayListEditPlayDlg::DestroyWindow()
{
    // The panes are members of the page, not heap objects, so their windows are closed here before
    // the page's own window goes.
    for (CChainElementPane& pane : m_panes)
        if (pane.GetSafeHwnd())
            pane.DestroyWindow();
    return OCBasePropertyPage::DestroyWindow();
}
