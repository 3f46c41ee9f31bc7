/*
 * Edits a private copy of a chain's elements through events, and shows them in a window of four
 * slots. Perform is the one place that changes the list: it applies an event, moves the visible
 * range and the selection to suit, and returns the inverse event. The user's commands record that
 * inverse, Undo and Redo swap a recorded event for its own inverse, and WriteElementsTo copies the
 * result out.
 */
#include "dialogs/ChainElementsEdit.h"

#include "objects/BaseDo.h"

#include <algorithm>

CChainElementsEdit::CChainElementsEdit(const CDisplayList& chain) : m_list(std::make_unique<CDisplayList>(chain)) {}

CChainElementsEdit::~CChainElementsEdit() = default;

CPtr<CBaseDo> CChainElementsEdit::GetShown(int slot) const
{
    const int index = m_first + slot;
    if (slot < 0 || slot >= kShown || index < 0 || index >= GetCount())
        return nullptr;
    return m_list->GetObjects()[std::size_t(index)];
}

int CChainElementsEdit::GetScrollLimit() const { return std::max(0, GetCount() - kShown); }

void CChainElementsEdit::ScrollTo(int position)
{
    m_first = std::clamp(position, 0, GetScrollLimit());
    settle();
}

void CChainElementsEdit::SelectSlot(int slot)
{
    if (GetShown(slot))
        m_slot = slot;
}

bool CChainElementsEdit::CanShiftLeft() const { return selectedIndex() > 0; }

bool CChainElementsEdit::CanShiftRight() const { return selectedIndex() < GetCount() - 1; }

void CChainElementsEdit::ShiftLeft()
{
    if (CanShiftLeft())
        record(Perform({ShiftLeftEvent, selectedIndex(), nullptr}));
}

void CChainElementsEdit::ShiftRight()
{
    if (CanShiftRight())
        record(Perform({ShiftRightEvent, selectedIndex(), nullptr}));
}

void CChainElementsEdit::Delete() { record(Perform({DeleteEvent, selectedIndex(), nullptr})); }

void CChainElementsEdit::Undo()
{
    if (!CanUndo())
        return;
    // The entry is overwritten with the inverse of what was just undone, so the same entry then
    // serves Redo. Perform does not touch m_undo, so the reference stays valid.
    Event& event = m_undo[std::size_t(m_undoPos)];
    event = Perform(event);
    --m_undoPos;
}

void CChainElementsEdit::Redo()
{
    if (!CanRedo())
        return;
    // The position names the last event that can be undone, so Redo steps forward before
    // performing and Undo steps back after.
    ++m_undoPos;
    Event& event = m_undo[std::size_t(m_undoPos)];
    event = Perform(event);
}

CChainElementsEdit::Event CChainElementsEdit::Perform(const Event& event)
{
    const int count = GetCount();
    const int type = event.type;
    if (type == NoEvent || (type == DeleteEvent && count <= 1))
        return {};
    const bool insert = type == InsertEvent;
    if (!insert && (event.index < 0 || event.index >= count))
        return {};
    // The element is held here before RemoveObject takes it out of the list, so that it can be
    // inserted again or kept for undo.
    CPtr<CBaseDo> element = insert ? event.element : m_list->GetObjects()[std::size_t(event.index)];
    if (!element)
        return {};
    const int target = type == ShiftLeftEvent ? event.index - 1 : type == ShiftRightEvent ? event.index + 1 : event.index;
    if (!insert && type != DeleteEvent && (target < 0 || target >= count))
        return {};
    if (insert) {
        const auto kept = std::find(m_deleted.begin(), m_deleted.end(), element);
        if (kept != m_deleted.end())
            m_deleted.erase(kept);
    } else {
        m_list->RemoveObject(event.index);
    }
    if (type != DeleteEvent && !m_list->InsertObject(target, element)) {
        // Refused (cannot happen for an element that was in the list): nothing to undo.
        if (insert)
            m_deleted.push_back(element);
        return {};
    }
    if (type == DeleteEvent) {
        m_deleted.push_back(element);
        // The only element shown on the last page went: the page before is shown, from its first slot.
        if (m_slot == 0 && event.index == GetCount())
            m_first = std::max(0, m_first - std::min(kShown, GetCount()));
    } else if (!insert) {
        // The selection follows the shifted element, and the view scrolls when it leaves the four
        // slots. With first 2 and slot 0, a shift left gives target 1 and slot -1, so first
        // becomes 1 and slot 0.
        m_slot = target - m_first;
        if (m_slot < 0) {
            m_first += m_slot;
            m_slot = 0;
        } else if (m_slot >= kShown) {
            m_first += m_slot - (kShown - 1);
            m_slot = kShown - 1;
        }
    }
    m_first = std::clamp(m_first, 0, std::max(0, GetCount() - 1));
    settle();
    // Every event is undone by its mirror: shift left by shift right, delete by insert.
    return {5 - type, target, element};
}

void CChainElementsEdit::record(Event inverse)
{
    if (inverse.type == NoEvent)
        return;
    ++m_undoPos;
    // A new command drops the events that could have been redone. With position 1 of four entries,
    // the position becomes 2, entries 0 and 1 stay and the new one lands at index 2.
    m_undo.resize(std::size_t(m_undoPos));
    m_undo.push_back(std::move(inverse));
}

void CChainElementsEdit::settle()
{
    if (!GetShown(m_slot))
        m_slot = 0;
}

void CChainElementsEdit::WriteElementsTo(CDisplayList& chain) const
{
    // Clones are handed over, so the target chain shares no element with this copy or its undo
    // list.
    chain.Clear();
    for (const CPtr<CBaseDo>& element : m_list->GetObjects())
        if (element)
            chain.AppendObject(element->Clone());
}
