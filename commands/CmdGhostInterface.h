#pragma once
// CCmdGhostInterface: what a command needs to edit ghosts of keyframe documents. Editing an object inside a
// ghost turns its outermost container into an ordinary object; undo turns it back. Objects are found again by
// their ids, so the list stays valid while the objects are taken out and put back.
#include <QtGlobal>

#include <memory>
#include <vector>

class CSelection;

class CCmdGhostInterface {
public:
    CCmdGhostInterface();
    // Copies the id list and takes its own copy of the captured selection.
    CCmdGhostInterface(const CCmdGhostInterface& other);
    CCmdGhostInterface& operator=(const CCmdGhostInterface&) = delete;
    virtual ~CCmdGhostInterface();

    // Clears the ghost flag of the outermost container of each object when it is set. The ids are recorded
    // only while the list is empty at the start, so a redo does not add them again.
    void UnghostObjects(const CSelection& selection);
    // Sets the ghost flag again on every recorded object.
    void ReghostObjects(const CSelection& selection);
    const std::vector<quint32>& GetGhostIds() const { return m_ghostIds; }

    // The selection kept by older undo events: a copy of the given one (same objects).
    void CaptureSelection(const CSelection& selection);
    CSelection* GetCapturedSelection() const { return m_captured.get(); }

private:
    std::unique_ptr<CSelection> m_captured;
    std::vector<quint32> m_ghostIds;
};
