#pragma once
// CChangeSession: a batch of direct edits of a story (through CStory's building blocks, not commands) that
// the story's listeners hear of once: Complete, or the end of the session, raises the text-changed event of
// its kind and then, for the current selection, the selection event. Layouts compose again on their own, as
// the story's change count moved. Callers hold the root's lock for the session.
#include "platform/kernel/Ptr.h"

#include <cstdint>

namespace Lettrix {

class CSelection;
class CStory;

class CChangeSession {
public:
    // kind: ChangeKind (3 formats).
    CChangeSession(CSelection& sel, int kind);
    ~CChangeSession();
    CChangeSession(const CChangeSession&) = delete;
    CChangeSession& operator=(const CChangeSession&) = delete;

    CStory* GetStory() const { return m_story.get(); }
    // Tells the listeners, once; later calls do nothing. Nothing is told when the story did not change.
    void Complete();
    bool IsComplete() const { return m_complete; }

private:
    CPtr<CSelection> m_selection;
    CPtr<CStory> m_story;
    int m_kind;
    std::uint64_t m_changesBefore = 0;
    bool m_complete = false;
};

} // namespace Lettrix
