#pragma once
// OrvexUiGdi::FillCellButton: a framed cell that shows a fill (a texture, a gradient, a colour) over a chequer
// board, as the layer dialog's paper-texture button does; without a fill it shows the chequer board alone.
#include "platform/ui/ColourControl.h"

#include <memory>

namespace OrvexGDI {
class CFill;
}

namespace OrvexUiGdi {

// Draws the fill's default control rectangle scaled into inside (the fill's own look, as swatches show it).
void DrawFillInRect(QPainter& painter, const OrvexGDI::CFill& fill, const QRect& inside);

class FillCellButton : public ColourControl {
public:
    // text: the cell's tooltip; width, height: a fixed size, 0 to keep the size it is given.
    FillCellButton(const QString& text, int width, int height, QWidget* parent = nullptr);
    ~FillCellButton() override;

    // Shows a copy of fill; null shows none.
    void SetFill(const OrvexGDI::CFill* fill);
    const OrvexGDI::CFill* GetFill() const { return m_fill.get(); }
    QString GetDescription() const override { return m_text; }

protected:
    void OnDraw(QPainter& painter) override;

private:
    QString m_text;
    std::unique_ptr<OrvexGDI::CFill> m_fill;
};

} // namespace OrvexUiGdi
