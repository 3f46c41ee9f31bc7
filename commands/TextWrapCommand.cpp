/*
 * Gives the selected objects a wrap outline and can put the former ones back. The first run
 * records one state per object and repeats the wanted outline as often; swapStates then applies
 * m_new and exchanges the two lists, so one routine serves do, undo and redo. States and objects
 * are matched by position, so each run needs a selection with the same objects in the same order.
 */
#include "commands/TextWrapCommand.h"

#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "document/Selection.h"

namespace {
constexpr unsigned kTextWrapText = 2238;
} // namespace

TextWrapCommand::TextWrapCommand(const WrapOutline& outline)
{
    WrapState state;
    state.outline = outline;
    m_new.push_back(state);
}

// The reference count is not copied: the new command starts with its own.
TextWrapCommand::TextWrapCommand(const TextWrapCommand& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_new(other.m_new), m_old(other.m_old), m_captured(other.m_captured)
{
}

QString TextWrapCommand::GetDescription(int) const
{
    return LoadResString(kTextWrapText);
}

CPtr<OCCmd> TextWrapCommand::Clone() const
{
    return MakePtr<TextWrapCommand>(*this);
}

void TextWrapCommand::InnerDo(CSelection& selection)
{
    captureStates(selection);
    swapStates(selection);
}

void TextWrapCommand::InnerUndo(CSelection& selection)
{
    swapStates(selection);
}

void TextWrapCommand::captureStates(CSelection& selection)
{
    // Capturing happens once. After an undo the lists have been swapped back, so m_new holds the
    // wanted outlines again and a redo needs no new capture.
    if (m_captured || m_new.empty())
        return;
    m_captured = true;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        WrapState state;
        if (object) {
            state.custom = object->IsCustomWrapOutline();
            state.outline = object->GetWrapOutlineRecord();
        }
        // A null object still gets an entry, which keeps the positions aligned.
        m_old.push_back(state);
    }
    // Copied out first, because assign must not be given a reference to an element of the vector
    // it overwrites.
    const WrapState wanted = m_new.front();
    m_new.assign(m_old.size(), wanted);
}

void TextWrapCommand::swapStates(CSelection& selection)
{
    const std::vector<CPtr<CBaseDo>>& objects = selection.GetObjects();
    // On a mismatch no object is touched and the lists are not exchanged.
    if (m_new.size() != m_old.size() || m_new.size() != objects.size())
        return;
    for (size_t i = 0; i < objects.size(); ++i) {
        const CPtr<CBaseDo>& object = objects[i];
        if (!object)
            continue;
        const WrapState& state = m_new[i];
        object->SetWrapOutline(state.outline.GetBorders(), state.outline.GetStyle(), state.outline.GetWrapToSide());
        if (state.custom)
            object->SetCustomWrapOutline(state.outline);
    }
    std::swap(m_new, m_old);
    // Frame text flows around the new outlines.
    selection.UpdateObjectSpreads(true);
}
