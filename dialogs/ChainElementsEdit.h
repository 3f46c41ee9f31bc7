#pragma once
// CChainElementsEdit: what the chain sheet's Elements page does to its own copy of a chain's elements, apart
// from its windows: four elements shown from the first visible one, one of them selected, shifts and deletes
// with an undo list of their inverses, and the deleted elements kept so that an undo can put the same object
// back. The last element cannot be deleted.
#include "document/DisplayList.h"
#include "platform/kernel/Ptr.h"

#include <memory>
#include <vector>

class CBaseDo;

class CChainElementsEdit {
public:
    static constexpr int kShown = 4;

    enum EventType { NoEvent = 0, ShiftLeftEvent = 1, DeleteEvent = 2, InsertEvent = 3, ShiftRightEvent = 4 };
    struct Event {
        int type = NoEvent;
        int index = 0;
        CPtr<CBaseDo> element;
    };

    // Works on a copy of chain's elements (and settings).
    explicit CChainElementsEdit(const CDisplayList& chain);
    ~CChainElementsEdit();

    const CDisplayList& GetList() const { return *m_list; }
    int GetCount() const { return m_list->GetCount(); }
    int GetFirstVisible() const { return m_first; }
    int GetSelectedSlot() const { return m_slot; }
    // The element shown in slot (0-3); null for an empty slot.
    CPtr<CBaseDo> GetShown(int slot) const;
    // The highest first visible element the scroll bar offers.
    int GetScrollLimit() const;

    // The user's moves: a scroll to position (kept inside 0 and the limit), a click on slot.
    void ScrollTo(int position);
    void SelectSlot(int slot);

    bool CanShiftLeft() const;
    bool CanShiftRight() const;
    bool CanDelete() const { return GetCount() != 1; }
    bool CanUndo() const { return m_undoPos >= 0 && !m_undo.empty(); }
    bool CanRedo() const { return !m_undo.empty() && m_undoPos < int(m_undo.size()) - 1; }

    // On the selected element; each records its inverse for undo.
    void ShiftLeft();
    void ShiftRight();
    void Delete();
    void Undo();
    void Redo();

    // Does event and gives its inverse (the no-event when nothing was done).
    Event Perform(const Event& event);

    // Empties chain's elements and gives it a clone of every element here, in order.
    void WriteElementsTo(CDisplayList& chain) const;

private:
    int selectedIndex() const { return m_first + m_slot; }
    void record(Event inverse);
    // An empty selected slot gives way to the first.
    void settle();

    std::unique_ptr<CDisplayList> m_list;
    int m_first = 0;
    int m_slot = 0;
    std::vector<Event> m_undo;
    int m_undoPos = -1;
    std::vector<CPtr<CBaseDo>> m_deleted;
};
