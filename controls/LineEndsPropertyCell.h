#pragma once
// CLineEndsPropertyCell: a property-grid row that shows a line end (an arrowhead) at the start (mask 16) or the
// end (mask 32) of a line. A click on the value opens the line-end flyout under the row; a choice becomes the
// row's value and the grid hears of it, a flyout closed without one changes nothing.
#include "platform/ui/LineStylesControl.h"
#include "platform/ui/PropertyGrid.h"

class CLineEndsPropertyCell : public OrvexUiGdi::CPropertyCell, public OrvexUiGdi::CLineStylesControl {
public:
    static constexpr int kFlyoutWidth = 220;
    static constexpr int kFlyoutHeight = 170;

    // lineEnd is a LineEnd::Type; one the list does not offer leaves no entry chosen.
    CLineEndsPropertyCell(int id, const QString& label, int lineEnd, int endMask);

    // The end of the chosen entry at the masked end of the line; LineEnd::None when none is chosen.
    int GetLineEnd() const;
    // The value is a picture, never text.
    QString GetText() const override { return QString(); }

    // Opens the flyout under the row and waits for it; nothing while it is open already.
    void ShowFlyout();
    bool IsFlyoutShowing() const { return m_flyoutShowing; }

protected:
    QWidget* createEditor() override;
    void OnContentChanged() override;

private:
    bool m_flyoutShowing = false;
};
