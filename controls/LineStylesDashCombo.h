#pragma once
// CLineStylesDashCombo: the list of dash patterns: five patterns in steps of the dash unit, then "Custom..."
// for a pattern of the person's own (or the first pattern alone with the first-only style).
#include "platform/ui/LineStylesCombo.h"

class CLineStylesDashCombo : public OrvexUiGdi::CLineStylesCombo {
public:
    CLineStylesDashCombo(int mask, int width, QWidget* parent = nullptr);
    void AddStyles() override;
    QPixmap DrawItem(int index, const QSize& size, const QColor& colour) const override;
    // The entry without a pattern, or -1.
    int GetCustomIndex() const;
};
