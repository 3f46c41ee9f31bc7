/*
 * Chooses a fixed list of control ids from the line style of the given object and adds it behind
 * whatever the caller's list already holds.
 */
#include "tools/LineBarControls.h"

#include "objects/FilledDo.h"
#include "platform/gdi/LineStyleStroke.h"

namespace {

constexpr int kPlainLineControls[] = {1199, 183, 1748, 0, 184, 0, 1747};
constexpr int kBrushLineControls[] = {1872, 0, 1199, 0, 1879, 0, 1877};
constexpr int kSprayFlowControls[] = {0, 2687};

} // namespace

void AppendLineBarControls(const CBaseDo* first, std::vector<int>& commands)
{
    // A null object, one that is no CFilledDo and one whose line style is of another class all
    // leave stroke null, so they share the plain list.
    const auto* filled = dynamic_cast<const CFilledDo*>(first);
    const auto* stroke = filled ? dynamic_cast<const OrvexGDI::CLineStyleStroke*>(filled->GetLineStyle()) : nullptr;
    if (!stroke) {
        commands.insert(commands.end(), std::begin(kPlainLineControls), std::end(kPlainLineControls));
        return;
    }
    commands.insert(commands.end(), std::begin(kBrushLineControls), std::end(kBrushLineControls));
    if (stroke->GetStroke().IsSpray())
        commands.insert(commands.end(), std::begin(kSprayFlowControls), std::end(kSprayFlowControls));
}
