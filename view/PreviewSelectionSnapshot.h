#pragma once
// CPreviewSelectionSnapshot: the selection a tool's preview worker reads. The user-interface thread takes a
// copy of the live selection before it starts a pass; each pass holds its own reference to that copy for as
// long as it runs, so a later copy, a change of the live selection or the tool letting go can never pull it
// away from under the worker. While a pass runs, Current answers that copy on the worker's thread.
//
// Threads: Take and Clear on the user-interface thread; Pass on the worker. m_lock guards m_next.
#include <memory>
#include <mutex>

class CSelection;

class CPreviewSelectionSnapshot {
public:
    // Copies selection (null: no selection) for the passes that start from now on.
    void Take(const CSelection* selection);
    void Clear();

    // One pass's hold on the copy that was current when it began.
    class Pass {
    public:
        explicit Pass(const CPreviewSelectionSnapshot& snapshot);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        CSelection* Get() const { return m_selection.get(); }

    private:
        std::shared_ptr<CSelection> m_selection;
        CSelection* m_outer;
    };

    // The copy of the pass running on this thread; null outside a pass.
    static CSelection* Current();

private:
    mutable std::mutex m_lock;
    std::shared_ptr<CSelection> m_next;
};
