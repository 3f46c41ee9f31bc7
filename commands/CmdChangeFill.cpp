/*
 * Sets one fill as brush, pen or both on the filled objects of a selection and remembers the look
 * each had before. InnerDo and InnerUndo walk the selection in the same order and skip the same
 * objects, since the saved looks are matched to objects by position alone.
 */
#include "commands/CmdChangeFill.h"

#include "attributes/ObjectLook.h"
#include "objects/FilledDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kChangeFillText = 427;   // "Fill"

std::unique_ptr<OrvexGDI::CFill> CopyOfFill(const OrvexGDI::CFill* fill)
{
    return fill ? fill->Clone() : nullptr;
}

} // namespace

CCmdChangeFill::CCmdChangeFill(unsigned parts, const OrvexGDI::CFill* fill, bool toText)
    : m_fill(CopyOfFill(fill)), m_toText(toText ? 1 : 0), m_parts(parts)
{
}

// The virtual base is named so that the copy starts a reference count of its own. The fill is
// cloned because each command owns its fill alone.
CCmdChangeFill::CCmdChangeFill(const CCmdChangeFill& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_fill(CopyOfFill(other.m_fill.get())), m_toText(other.m_toText),
      m_parts(other.m_parts), m_oldLooks(other.m_oldLooks)
{
}

CCmdChangeFill::~CCmdChangeFill() = default;

QString CCmdChangeFill::UndoText(const OrvexGDI::CColour* colour)
{
    QString text = LoadResString(kChangeFillText);
    // A colour without a name would leave empty parentheses.
    if (colour && !colour->GetName().isEmpty())
        text += QStringLiteral(" (") + colour->GetName() + QLatin1Char(')');
    return text;
}

QString CCmdChangeFill::GetDescription(int) const
{
    // No fill, or one that is not solid, passes null and gives the plain text.
    return UndoText(m_fill && m_fill->IsSolid() ? m_fill->GetLastColour() : nullptr);
}

bool CCmdChangeFill::CanUndo() const { return true; }

CPtr<OCCmd> CCmdChangeFill::Clone() const { return MakePtr<CCmdChangeFill>(*this); }

LookFlags CCmdChangeFill::lookFlags() const
{
    return m_toText != 0 ? LookFlags(LookFlag::ToText) | LookFlag::SelectionOnly : LookFlags();
}

// With both part bits set and toText off, a text object gets only PenFill, while another object
// gets BrushFill and PenFill.
LookMask CCmdChangeFill::changedParts(const CBaseDo& object) const
{
    LookMask parts;
    // A text object's brush is its text's: only a fill meant for the text changes it.
    if ((m_parts & kBrushPart) && (m_toText != 0 || !object.IsTextObject()))
        parts |= LookPart::BrushFill;
    if (m_parts & kPenPart)
        parts |= LookPart::PenFill;
    return parts;
}

void CCmdChangeFill::InnerDo(CSelection& selection)
{
    CObjectLook look;
    look.SetBrushFill(CObjectLook::Borrow(m_fill.get()));
    look.SetPenFill(CObjectLook::Borrow(m_fill.get()));
    m_oldLooks.clear();
    m_oldLooks.reserve(selection.GetObjects().size());
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (!filled)
            continue;
        const LookMask parts = changedParts(*filled);
        // Saved before the new look goes on, and saved even when no part changes: leaving an entry
        // out would shift the looks of all later objects in undo.
        m_oldLooks.push_back(filled->GetLook(parts, lookFlags()));
        filled->ApplyLook(look, parts, lookFlags());
    }
}

void CCmdChangeFill::InnerUndo(CSelection& selection)
{
    size_t next = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (!filled)
            continue;
        if (next >= m_oldLooks.size())
            return;
        const CObjectLook& old = m_oldLooks[next++];
        // The parts come from the saved look, so undo touches just what was captured for this
        // object.
        filled->ApplyLook(old, old.GetParts(), lookFlags());
    }
}
