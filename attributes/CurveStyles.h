#pragma once
// CCurveStyles: the process-wide list of preset paths for text on a path. Entry 0 is "no preset" and stays
// empty; entries 1 to 15 are built on first use.
#include <memory>
#include <vector>

class O2DPolyCurve;

class CCurveStyles {
public:
    static constexpr int kPresetCount = 16;

    // The list, made on first use and kept for the process.
    static CCurveStyles& Instance();

    // Inspect
    int GetSize() const { return int(m_styles.size()); }
    // The preset path (owned by the list); null for 0 and for an index outside the list.
    const O2DPolyCurve* GetStyle(int index) const;

    // Change
    // Replaces the preset by a copy of curves; 0 and indexes outside the list are ignored.
    void SetStyle(int index, const O2DPolyCurve& curves);
    // Removes count presets from start: a range past the end is cut there ("Verify failed"), a start at or past
    // the end removes nothing.
    void RemoveAt(int start, int count = 1);

    CCurveStyles();
    ~CCurveStyles();
    CCurveStyles(const CCurveStyles&) = delete;
    CCurveStyles& operator=(const CCurveStyles&) = delete;

private:
    std::vector<std::unique_ptr<O2DPolyCurve>> m_styles;
};
