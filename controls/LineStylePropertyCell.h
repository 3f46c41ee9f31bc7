#pragma once
// CLineStylePropertyCell: a property-grid row that shows a line style as a short sample (its dashes, its double
// lines, at one readable width for its kind and without its ends) on a button; pressing it runs the owner's action (the line style editor), which gives the row
// its new style. Its check mark says whether the style belongs to what the grid edits.
#include "platform/ui/PropertyGrid.h"

#include <QPointer>

#include <functional>
#include <memory>

class QToolButton;
namespace OrvexGDI {
class CLineStyle;
}

class CLineStylePropertyCell : public OrvexUiGdi::CPropertyCell {
public:
    CLineStylePropertyCell(int id, const QString& label, const OrvexGDI::CLineStyle& style);
    ~CLineStylePropertyCell() override;

    const OrvexGDI::CLineStyle& GetLineStyle() const { return *m_style; }
    // What the sample draws: the style at 300 units wide when it lies to one side of the path, 2000 for a brush
    // stroke, else 200, without line ends.
    const OrvexGDI::CLineStyle& GetPreviewStyle() const { return *m_preview; }
    // Shows a copy of style; no one is told.
    void SetLineStyle(const OrvexGDI::CLineStyle& style);
    void SetPressedHandler(std::function<void()> pressed) { m_pressed = std::move(pressed); }
    // As a person presses the row's button.
    void Press();
    // The value is a picture, never text.
    QString GetText() const override { return QString(); }

protected:
    QWidget* createEditor() override;

private:
    void showStyle();

    std::unique_ptr<OrvexGDI::CLineStyle> m_style;
    std::unique_ptr<OrvexGDI::CLineStyle> m_preview;
    QPointer<QToolButton> m_sample;
    std::function<void()> m_pressed;
};
