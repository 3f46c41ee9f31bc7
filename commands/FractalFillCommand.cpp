#include "commands/FractalFillCommand.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillFractal.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kPlasmaFillText = 650;   // "Plasma Fill"

void NotifyFractalEdit(CSelection& selection, int code)
{
    if (CVantilDoc* document = selection.GetDocument())
        document->BroadcastHint(code, &selection);
}

// Sets on a copy of fractal each value given, and returns the copy.
std::unique_ptr<OrvexGDI::CFill> WithFractalValues(const OrvexGDI::CFillFractal& fractal, std::optional<int> grain,
                                                   std::optional<int> resolution, std::optional<int> seed)
{
    std::unique_ptr<OrvexGDI::CFill> copy = fractal.Clone();
    auto* changed = dynamic_cast<OrvexGDI::CFillFractal*>(copy.get());
    if (!OC_VERIFY(changed))
        return copy;
    if (grain)
        changed->SetGrain(*grain);
    if (resolution)
        changed->SetResolution(*resolution);
    if (seed)
        changed->SetSeed(*seed);
    return copy;
}

} // namespace

FractalFillCommand::FractalFillCommand(const CSelection& selection, int kind) : FillCommand(selection, kind) {}

QString FractalFillCommand::GetDescription(int) const
{
    static const QString text = LoadResString(kPlasmaFillText);
    return text;
}

bool FractalFillCommand::CanMerge(const OCCmd*) const { return false; }
bool FractalFillCommand::CanClone() const { return false; }

bool FractalFillCommand::Merge(OCCmd* next)
{
    auto* other = dynamic_cast<FractalFillCommand*>(next);
    if (!OC_VERIFY(other))
        return false;
    m_grain = other->m_grain;
    m_resolution = other->m_resolution;
    m_seed = other->m_seed;
    return true;
}

bool FractalFillCommand::CanDo(IOCCmdTarget*) const
{
    return !GetSelection().IsEmpty() && (m_grain || m_resolution || m_seed);
}

bool FractalFillCommand::Do(IOCCmdTarget* target)
{
    if (!CanDo(target))
        return false;
    return Redo();
}

bool FractalFillCommand::Redo()
{
    CSelection& selection = GetSelection();
    m_oldGrains.clear();
    m_oldResolutions.clear();
    m_oldSeeds.clear();
    NotifyFractalEdit(selection, Broadcast::ObjectsEditing);
    ForEachObject([&](const CPtr<CBaseDo>& object) {
        const auto* fractal = object ? dynamic_cast<const OrvexGDI::CFillFractal*>(GetFill(*object)) : nullptr;
        if (!fractal) {
            m_oldGrains.emplace_back();
            m_oldResolutions.emplace_back();
            m_oldSeeds.emplace_back();
            return;
        }
        m_oldGrains.emplace_back(fractal->GetGrain());
        m_oldResolutions.emplace_back(fractal->GetResolution());
        m_oldSeeds.emplace_back(fractal->GetSeed());
        const std::unique_ptr<OrvexGDI::CFill> changed = WithFractalValues(*fractal, m_grain, m_resolution, m_seed);
        SetFill(*object, changed.get());
    });
    NotifyFractalEdit(selection, Broadcast::ObjectsEdited);
    return true;
}

bool FractalFillCommand::Undo()
{
    CSelection& selection = GetSelection();
    NotifyFractalEdit(selection, Broadcast::ObjectsEditing);
    size_t next = 0;
    ForEachObject([&](const CPtr<CBaseDo>& object) {
        if (next >= m_oldGrains.size() || next >= m_oldResolutions.size() || next >= m_oldSeeds.size())
            return;
        const size_t at = next++;
        const auto* fractal = object ? dynamic_cast<const OrvexGDI::CFillFractal*>(GetFill(*object)) : nullptr;
        if (!fractal)
            return;
        const std::unique_ptr<OrvexGDI::CFill> restored =
            WithFractalValues(*fractal, m_oldGrains[at], m_oldResolutions[at], m_oldSeeds[at]);
        SetFill(*object, restored.get());
    });
    NotifyFractalEdit(selection, Broadcast::ObjectsEdited);
    return true;
}
