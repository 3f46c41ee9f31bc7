#pragma once
// OrvexUiGdi::CColourControlFlyout: the colour flyout of the fill editors and option pages. It holds one fill
// (a solid colour as a rule) and shows a colour wheel on it, a "More Colours..." button and a grid of swatches
// that its owner fills from a palette. Turning the wheel or picking a swatch changes the fill; a swatch choice
// closes the flyout. After tracking, the caller reads the fill (unless GetLBPressed: then nothing was chosen).
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OUIFlyout.h"

#include "platform/ui/ColourTriangleCtrl.h"

#include <QPushButton>
#include <boost/signals2/signal.hpp>

#include <QPointer>

#include <memory>

namespace OrvexGDI {
class CFill;
}

namespace OrvexUiGdi {

// A swatch of the flyout's grid: one fill, drawn as its colour.
class CFillCell : public CGridCategoryCell {
public:
    // colourSwatch: the cell stands for a plain colour (the tooltip names it).
    explicit CFillCell(const OrvexGDI::CFill& fill, bool colourSwatch = true);
    ~CFillCell() override;

    const OrvexGDI::CFill& GetFill() const { return *m_fill; }
    // The swatch's own name (a palette entry's); shown as the tooltip in place of the colour's name.
    const QString& GetText() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }
    void Draw(QPainter& painter, const QRect& rect, int state) override;
    QString GetToolTip() const override;

private:
    std::unique_ptr<OrvexGDI::CFill> m_fill;
    bool m_colourSwatch;
    QString m_text;
};

class CColourControlFlyout : public OUIFlyout {
public:
    static constexpr int kSwatchSize = 16;
    static constexpr int kMoreButtonId = 2935;

    // The flyout starts on a copy of fill.
    explicit CColourControlFlyout(const OrvexGDI::CFill& fill);
    ~CColourControlFlyout() override;

    // The fill held: the one it started on, or the user's choice.
    const OrvexGDI::CFill* GetFill() const { return m_fill.get(); }
    // Replaces the fill held (the wheel follows while the flyout is open).
    void SetFill(std::unique_ptr<OrvexGDI::CFill> fill);
    void SetFill(const OrvexGDI::CFill& fill);

    // While open: the parts (null otherwise).
    ColourTriangleCtrl* GetWheel() const { return m_wheel; }
    CGridCategoryCtrl* GetGrid() const { return m_grid; }
    QPushButton* GetMoreButton() const { return m_more; }
    // Chooses the swatch as a click does: the fill becomes the swatch's and the flyout closes.
    void ChooseCell(const CFillCell& cell);

    // Raised as the flyout opens: add CFillCell swatches to the grid.
    boost::signals2::signal<void(CGridCategoryCtrl& grid)> OnPopulatePalette;
    // "More Colours..." was clicked: the owner may open a colour selector and SetFill its answer.
    boost::signals2::signal<void(CColourControlFlyout& flyout)> OnMoreClicked;
    // The wheel changed the fill; dragging while the user still drags.
    boost::signals2::signal<void(const OrvexGDI::CFill& fill, bool dragging)> OnWheelChanged;

protected:
    BOOL Flyout(CPoint point, CWnd* parent) override;

private:
    void buildChildren(QWidget& window);
    void showFillOnWheel();
    void wheelChanged();
    void moreClicked();

    std::unique_ptr<OrvexGDI::CFill> m_fill;
    // Children of the window, gone with it.
    QPointer<ColourTriangleCtrl> m_wheel;
    QPointer<CGridCategoryCtrl> m_grid;
    QPointer<QPushButton> m_more;
};

} // namespace OrvexUiGdi
