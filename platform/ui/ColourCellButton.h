#pragma once
// OrvexUiGdi::ColourCellButton: a framed cell that shows one colour (a chequer board behind a transparent one).
#include "platform/ui/ColourControl.h"

namespace OrvexUiGdi {

class ColourCellButton : public ColourControl {
public:
    // text: the cell's tooltip; width, height: a fixed size, 0 to keep the size it is given.
    ColourCellButton(const QString& text, int width, int height, QWidget* parent = nullptr);

    // The tooltip text.
    QString GetDescription() const override { return m_text; }

protected:
    void OnDraw(QPainter& painter) override;

private:
    QString m_text;
};

} // namespace OrvexUiGdi
