/*
 * Swaps the transparency attributes of a single selected picture. The command owns its copies:
 * m_new is cloned on construction, and m_old is filled from the picture by each do step. Both
 * directions look the picture up again in the selection they are given, so undo reaches the right
 * one only if that selection still holds it alone.
 */
#include "commands/CmdTransparencyAtts.h"

#include "objects/NewBitmapDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/TransparencyAttributes.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kTransparencyAttsText = 2029;   // "Transparency Attributes"

// The selection's only object when it is a picture, else null.
CNewBitmapDo* SinglePicture(const CSelection& selection)
{
    // The count is checked before front() is called, which must not happen on an empty list.
    if (selection.GetCount() != 1)
        return nullptr;
    return dynamic_cast<CNewBitmapDo*>(selection.GetObjects().front().get());
}

std::unique_ptr<OrvexGDI::CTransparencyAttributes> CopyTransparencyAtts(const OrvexGDI::CTransparencyAttributes* a)
{
    // Null stays null, because it stands for having no attributes.
    return a ? a->Clone() : nullptr;
}

} // namespace

CCmdTransparencyAtts::CCmdTransparencyAtts(const OrvexGDI::CTransparencyAttributes* attributes)
    : m_new(CopyTransparencyAtts(attributes))
{
}

CCmdTransparencyAtts::CCmdTransparencyAtts(const CCmdTransparencyAtts& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_old(CopyTransparencyAtts(other.m_old.get())),
      m_new(CopyTransparencyAtts(other.m_new.get()))
{
}

CCmdTransparencyAtts::~CCmdTransparencyAtts() = default;

QString CCmdTransparencyAtts::GetDescription(int) const { return LoadResString(kTransparencyAttsText); }
bool CCmdTransparencyAtts::CanUndo() const { return true; }
CPtr<OCCmd> CCmdTransparencyAtts::Clone() const { return MakePtr<CCmdTransparencyAtts>(*this); }

void CCmdTransparencyAtts::InnerDo(CSelection& selection)
{
    CNewBitmapDo* picture = SinglePicture(selection);
    if (!picture)
        return;
    // This must come before the new attributes are set, or undo would have nothing but the new
    // ones to give back.
    m_old = picture->GetTransparencyAttributes();
    picture->SetTransparencyAttributes(m_new.get());
    picture->InvalidateCachedGeometry();
}

void CCmdTransparencyAtts::InnerUndo(CSelection& selection)
{
    CNewBitmapDo* picture = SinglePicture(selection);
    if (!picture)
        return;
    picture->SetTransparencyAttributes(m_old.get());
    picture->InvalidateCachedGeometry();
}
