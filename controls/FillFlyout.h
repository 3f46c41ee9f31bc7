#pragma once
// CFillFlyout: a pop-up grid of fills in categories with one button under it, opened by a property-grid row.
// The row fills the grid (Populate), hears of a click on a fill (OnCellChosen) and of the button (OnButton);
// the flyout holds the fill the row chose, or none when it closed without a choice.
#include "platform/ui/OUIFlyout.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>

class QPushButton;
namespace OrvexGDI {
class CFill;
}
namespace OrvexUiGdi {
class CFillCell;
class CGridCategoryCtrl;
}

class CFillFlyout;

// What a row that opens a fill flyout does for it, in the order the flyout calls it.
class CFillFlyoutInterface {
public:
    virtual ~CFillFlyoutInterface() = default;
    virtual void Populate(OrvexUiGdi::CGridCategoryCtrl& grid) = 0;
    virtual void OnCellChosen(CFillFlyout& flyout, const OrvexGDI::CFill& fill) = 0;
    virtual void OnButton(CFillFlyout& flyout) = 0;
};

class CFillFlyout : public OUIFlyout {
public:
    static constexpr int kGridId = 1985;
    static constexpr int kButtonId = 1986;
    static constexpr int kMargin = 4;

    CFillFlyout(CFillFlyoutInterface& owner, const QString& buttonText, const QImage& buttonImage = QImage());
    ~CFillFlyout() override;

    // While open: the grid and the button (null otherwise).
    OrvexUiGdi::CGridCategoryCtrl* GetGrid() const;
    QPushButton* GetButton() const;

    // Holds a copy of fill and closes the flyout with it chosen.
    void Choose(const OrvexGDI::CFill& fill);
    // As a click on the fill cell at index of the category titled title; false when there is none.
    bool ClickCell(const QString& title, int index);
    // A button that has nothing to act on is shown disabled, and a press of it does nothing.
    void SetButtonEnabled(bool enabled) { m_buttonEnabled = enabled; }
    // As a press of the button.
    void PressButton();
    // The fill chosen; null when none was.
    const OrvexGDI::CFill* GetChosenFill() const { return m_chosen.get(); }
    // While the owner hears of a click on a cell: that cell (its data says which preset it stands for).
    const OrvexUiGdi::CFillCell* GetClickedCell() const { return m_clicked; }

protected:
    BOOL Flyout(CPoint point, CWnd* parent) override;

private:
    void cellClicked(const OrvexUiGdi::CFillCell& cell);

    CFillFlyoutInterface& m_owner;
    QString m_buttonText;
    QImage m_buttonImage;
    std::unique_ptr<OrvexGDI::CFill> m_chosen;
    const OrvexUiGdi::CFillCell* m_clicked = nullptr;
    bool m_buttonEnabled = true;
    QPointer<OrvexUiGdi::CGridCategoryCtrl> m_grid;
    QPointer<QPushButton> m_button;
};
