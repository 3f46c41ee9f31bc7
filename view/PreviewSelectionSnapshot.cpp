/*
 * Hands a copied selection to worker passes through a shared pointer under a mutex, and shows each
 * pass's copy to its own thread through a thread-local pointer.
 */
#include "view/PreviewSelectionSnapshot.h"

#include "document/Selection.h"

namespace {

thread_local CSelection* t_previewSnapshotOfPass = nullptr;

} // namespace

void CPreviewSelectionSnapshot::Take(const CSelection* selection)
{
    // The copying is done before locking, so a starting pass waits only for a pointer move.
    std::shared_ptr<CSelection> copy = selection ? std::make_shared<CSelection>(*selection) : nullptr;
    std::lock_guard lock(m_lock);
    m_next = std::move(copy);
}

void CPreviewSelectionSnapshot::Clear()
{
    std::lock_guard lock(m_lock);
    m_next.reset();
}

CPreviewSelectionSnapshot::Pass::Pass(const CPreviewSelectionSnapshot& snapshot) : m_outer(t_previewSnapshotOfPass)
{
    {
        std::lock_guard lock(snapshot.m_lock);
        m_selection = snapshot.m_next;
    }
    t_previewSnapshotOfPass = m_selection.get();
}

CPreviewSelectionSnapshot::Pass::~Pass()
{
    // Putting the outer pass's copy back lets passes nest on one thread, provided they end in
    // reverse order.
    t_previewSnapshotOfPass = m_outer;
}

CSelection* CPreviewSelectionSnapshot::Current()
{
    return t_previewSnapshotOfPass;
}
