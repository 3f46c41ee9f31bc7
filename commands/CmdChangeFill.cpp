#include "commands/CmdChangeFill.h"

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

CCmdChangeFill::CCmdChangeFill(const CCmdChangeFill& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_fill(CopyOfFill(other.m_fill.get())), m_toText(other.m_toText),
      m_parts(other.m_parts)
{
    m_oldFills.reserve(other.m_oldFills.size());
    for (const OldFills& old : other.m_oldFills)
        m_oldFills.push_back({CopyOfFill(old.brush.get()), CopyOfFill(old.pen.get())});
}

CCmdChangeFill::~CCmdChangeFill() = default;

QString CCmdChangeFill::GetDescription(int) const
{
    QString text = LoadResString(kChangeFillText);
    const OrvexGDI::CColour* colour = m_fill && m_fill->IsSolid() ? m_fill->GetLastColour() : nullptr;
    // A colour without a name would leave empty parentheses.
    if (colour && !colour->GetName().isEmpty())
        text += QStringLiteral(" (") + colour->GetName() + QLatin1Char(')');
    return text;
}

bool CCmdChangeFill::CanUndo() const { return true; }

CPtr<OCCmd> CCmdChangeFill::Clone() const { return MakePtr<CCmdChangeFill>(*this); }

// The replaced fills are handed over by the objects rather than copied, and handed back by undo; each do takes
// them again, so after undo and redo the command holds exactly the fills the first do replaced.
void CCmdChangeFill::InnerDo(CSelection& selection)
{
    const bool brush = (m_parts & kBrushPart) != 0;
    const bool pen = (m_parts & kPenPart) != 0;
    const bool toText = m_toText != 0;
    m_oldFills.clear();
    m_oldFills.reserve(selection.GetObjects().size());
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (!filled)
            continue;
        OldFills& old = m_oldFills.emplace_back();
        if (brush && toText) {
            old.brush = CopyOfFill(filled->GetBrushFill(true, true));
            filled->SetBrushFill(m_fill.get(), true, true);
        } else if (brush) {
            old.brush = filled->ExchangeBrushFill(CopyOfFill(m_fill.get()));
        }
        if (pen)
            old.pen = filled->ExchangePenFill(CopyOfFill(m_fill.get()));
    }
}

void CCmdChangeFill::InnerUndo(CSelection& selection)
{
    const bool toText = m_toText != 0;
    size_t next = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (!filled)
            continue;
        if (next >= m_oldFills.size())
            return;
        OldFills& old = m_oldFills[next++];
        if (old.brush && toText)
            filled->SetBrushFill(old.brush.get(), true, true);
        else if (old.brush)
            filled->ExchangeBrushFill(std::move(old.brush));
        if (old.pen)
            filled->ExchangePenFill(std::move(old.pen));
    }
}
