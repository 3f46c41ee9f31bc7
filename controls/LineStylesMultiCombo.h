#pragma once
// CLineStylesMultiCombo: the list of double and multiple lines (settings 4, 3, 1 and 2, in that order; the first
// alone with the first-only style).
#include "platform/ui/LineStylesCombo.h"

class CLineStylesMultiCombo : public OrvexUiGdi::CLineStylesCombo {
public:
    CLineStylesMultiCombo(int mask, int width, QWidget* parent = nullptr);
    void AddStyles() override;
    // The first entry with the multiple-line setting, or -1.
    int FindMultiLine(int setting) const;
};
