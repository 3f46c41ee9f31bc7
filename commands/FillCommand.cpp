#include "commands/FillCommand.h"

#include "objects/DoContainer.h"
#include "objects/FilledDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Fill.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kFillCommandText = 427;   // "Fill"

CFilledDo* FirstFilledObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return nullptr;
    if (auto* filled = dynamic_cast<CFilledDo*>(object.get()))
        return filled;
    auto* children = dynamic_cast<CDoContainer*>(object.get());
    if (!children)
        return nullptr;
    for (int i = 0; i < children->GetCount(); ++i) {
        if (CFilledDo* found = FirstFilledObject(children->GetChild(i)))
            return found;
    }
    return nullptr;
}

} // namespace

FillCommand::FillCommand(const CSelection& selection, int kind) : SelectionCommand(selection), m_kind(kind) {}

FillCommand::FillCommand(const FillCommand& other)
    : Kernel::CRefCount(), SelectionCommand(other), m_kind(other.m_kind)
{
}

QString FillCommand::GetDescription(int) const
{
    static const QString text = LoadResString(kFillCommandText);
    return text;
}

bool FillCommand::CanUndo() const { return true; }

const OrvexGDI::CFill* FillCommand::GetFill(CBaseDo& object) const
{
    auto* filled = dynamic_cast<CFilledDo*>(&object);
    if (!filled)
        return nullptr;
    switch (m_kind) {
    case BrushFill:
        return filled->GetBrushFill(false, true);
    case TextBrushFill:
        return filled->GetBrushFill(true, true);
    case PenFill:
        return filled->GetPenFill();
    case Transparency:
        return filled->GetTransparency();
    default:
        return nullptr;
    }
}

void FillCommand::SetFill(CBaseDo& object, const OrvexGDI::CFill* fill) const
{
    auto* filled = dynamic_cast<CFilledDo*>(&object);
    if (!filled)
        return;
    switch (m_kind) {
    case BrushFill:
        filled->SetBrushFill(fill, false, false);
        break;
    case TextBrushFill:
        filled->SetBrushFill(fill, true, true);
        break;
    case PenFill:
        filled->SetPenFill(fill);
        break;
    case Transparency:
        filled->SetTransparency(fill);
        break;
    default:
        break;
    }
}

bool FillCommand::GetCurrentFill(std::unique_ptr<OrvexGDI::CFill>& fill) const
{
    for (const CPtr<CBaseDo>& object : GetSelection().GetObjects()) {
        CFilledDo* filled = FirstFilledObject(object);
        if (!filled)
            continue;
        const OrvexGDI::CFill* current = GetFill(*filled);
        if (!current)
            return false;
        fill = current->Clone();
        return true;
    }
    return false;
}
