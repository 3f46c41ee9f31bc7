/*
 * Swaps one number of a run of curved text with the number held in the command. A kind selects the
 * number, once in the switch that reads it and again in the one that writes it, so a new kind
 * needs a case in both. BaseDo sets the swap between two document hints, while Undo and Redo make
 * the swap alone.
 */
#include "commands/CmdCurveTextEdit.h"

#include "document/VantilDoc.h"
#include "objects/CurveTextDo.h"
#include "platform/kernel/Verify.h"

namespace {

constexpr int kCurveTextEditBeforeHint = 6;
constexpr int kCurveTextEditAfterHint = 7;

std::optional<double> CurveTextValue(const CCurveTextDo& object, int kind, int curve)
{
    // A missing run and an unknown kind both give no value, which lets Exchange refuse before it
    // has written anything.
    const auto record = object.GetTextCurve(curve);
    if (!record)
        return std::nullopt;
    switch (kind) {
    case CCmdCurveTextEdit::kStartPosition:
        return record->StartOffset;
    case CCmdCurveTextEdit::kEndPosition:
        return record->EndOffset;
    case CCmdCurveTextEdit::kVerticalAdjust:
        return record->VerticalAdjust;
    default:
        return std::nullopt;
    }
}

} // namespace

void SetCurveTextValue(int kind, double value, CBaseDo* object, int curve)
{
    // The cast gives null for a null object as well as for one of another type, so both end here.
    auto* curved = dynamic_cast<CCurveTextDo*>(object);
    if (!curved)
        return;
    switch (kind) {
    case CCmdCurveTextEdit::kStartPosition:
        curved->SetStartOffset(value, curve);
        break;
    case CCmdCurveTextEdit::kEndPosition:
        curved->SetEndOffset(value, curve);
        break;
    case CCmdCurveTextEdit::kVerticalAdjust:
        curved->SetVerticalAdjust(value, curve);
        break;
    default:
        break;
    }
}

CCmdCurveTextEdit::CCmdCurveTextEdit(int kind, double value, const CPtr<CBaseDo>& object, int curve, QString description)
    : m_description(std::move(description)), m_object(object), m_value(value), m_kind(kind), m_curve(curve)
{
}

QString CCmdCurveTextEdit::GetDescription(int) const { return m_description; }
bool CCmdCurveTextEdit::CanRepeat(IOCCmdTarget*) const { return false; }

CPtr<OCCmd> CCmdCurveTextEdit::Clone() const
{
    return MakePtr<CCmdCurveTextEdit>(m_kind, m_value, m_object, m_curve, m_description);
}

bool CCmdCurveTextEdit::Exchange()
{
    auto* curved = dynamic_cast<CCurveTextDo*>(m_object.get());
    // The cast result is tested first, as the run count is asked of the object itself; valid runs
    // go from 0 to the count less one.
    if (!OC_VERIFY(curved && m_curve >= 0 && m_curve < curved->GetTextCurveCount()))
        return false;
    const std::optional<double> current = CurveTextValue(*curved, m_kind, m_curve);
    if (!OC_VERIFY(current))
        return false;
    // The old value was read above, before this overwrites it. With 10 on the object and 25 in the
    // command, the first swap leaves 25 and 10, the next 10 and 25 again.
    SetCurveTextValue(m_kind, m_value, curved, m_curve);
    m_value = *current;
    return true;
}

bool CCmdCurveTextEdit::BaseDo(IOCCmdTarget*)
{
    CVantilDoc* document = m_object ? m_object->GetDocument() : nullptr;
    if (document)
        document->BroadcastHint(kCurveTextEditBeforeHint);
    const bool done = Exchange();
    // Sent even when the exchange was refused, so that each before hint is followed by its after
    // hint.
    if (document)
        document->BroadcastHint(kCurveTextEditAfterHint);
    return done;
}

bool CCmdCurveTextEdit::Undo() { return Exchange(); }
bool CCmdCurveTextEdit::Redo() { return Exchange(); }
