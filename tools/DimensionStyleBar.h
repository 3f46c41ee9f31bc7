#pragma once
// CDimensionStyleBar: the dimension-style controls that the Dimension tool and the node tool put on the context
// bar (text alignment, units, precision, Show Units). It fills the combos, shows a style in them and makes a
// choice one undo step on a dimension line, so both tools offer the same controls with the same effect.
#include "platform/win/WinMessages.h"

#include <vector>

class CCmdUI;
class CDimensionLineDo;
class CDsBase;
class CVantilDoc;

class CDimensionStyleBar {
public:
    static constexpr int kAlignCombo = 2032;
    static constexpr int kUnitsCombo = 2035;
    static constexpr int kPrecisionCombo = 2036;
    static constexpr int kShowUnitsCommand = 33458;
    // The controls after the line controls: Show Units, then each combo behind its caption.
    static constexpr int kControls[] = {kShowUnitsCommand, 0, 2034, kAlignCombo, 2037, kUnitsCombo, 2038,
                                        kPrecisionCombo};

    // The item chosen in the combo that sent the notice, -1 for none.
    static int ChosenIndex(NMHDR* header);
    // Fill the combo once and show the style's value, unless the person is working in the combo.
    static void ShowAlign(CCmdUI* cmdUI, const CDsBase* style, bool enable);
    static void ShowPrecision(CCmdUI* cmdUI, const CDsBase* style, bool enable);
    // Lists the units (rebuilt when they differ from those listed) and shows the style's.
    static void ShowUnits(CCmdUI* cmdUI, const std::vector<int>& units, const CDsBase* style);
    // The line's style takes the fields of style under mask, as one undo step; nothing when they are already so.
    static bool ApplyToLine(CVantilDoc& document, int spread, CDimensionLineDo& line, const CDsBase& style, int mask);
    // Show Units of the line turned over, as one undo step.
    static bool ToggleUnitsShown(CVantilDoc& document, int spread, CDimensionLineDo& line);
};
