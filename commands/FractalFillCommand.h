#pragma once
// FractalFillCommand: changes the grain, resolution or seed of the fractal ("plasma") fills of one kind on the
// objects of its selection. Values it does not carry stay as they are. The fractal fill tool marks the step
// temporary while a slider moves, so that each new step replaces it.
#include "commands/FillCommand.h"

#include <optional>
#include <vector>

class FractalFillCommand : public FillCommand {
public:
    FractalFillCommand(const CSelection& selection, int kind);

    void SetGrain(std::optional<int> grain) { m_grain = grain; }
    void SetResolution(std::optional<int> resolution) { m_resolution = resolution; }
    void SetSeed(std::optional<int> seed) { m_seed = seed; }

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    // Takes over the other's grain, resolution and seed (an empty one empties this one).
    bool Merge(OCCmd* next) override;
    bool Undo() override;
    bool Redo() override;

    // ---- Command ----
    // Needs objects and at least one value to set.
    bool CanDo(IOCCmdTarget* target) const override;
    bool Do(IOCCmdTarget* target) override;

private:
    std::optional<int> m_grain;
    std::optional<int> m_resolution;
    std::optional<int> m_seed;
    // One entry per object of the selection in order; all three empty for an object without a fractal fill.
    std::vector<std::optional<int>> m_oldGrains;
    std::vector<std::optional<int>> m_oldResolutions;
    std::vector<std::optional<int>> m_oldSeeds;
};
