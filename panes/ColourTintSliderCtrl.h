#pragma once
// ColourTintSliderCtrl: the tinting model of the colour pane. It edits the tint of the held colour, from -100
// (shaded to black) through 0 (the swatch itself) to 100 (tinted to white); spot colours only tint, 0 to 100.
// A slider, a percentage field and a tint bar set it; the control names the colour and shows its value beside
// the swatch's.
#include "platform/ui/ColourControl.h"

#include <QRect>

class QLineEdit;
class QPushButton;
class QSlider;

class ColourTintSliderCtrl : public OrvexUiGdi::ColourControl {
public:
    explicit ColourTintSliderCtrl(QWidget* parent = nullptr);
    ~ColourTintSliderCtrl() override;

    QString GetDescription() const override;
    void SetNewColour(std::unique_ptr<OrvexGDI::CColour> colour) override;
    using ColourControl::SetNewColour;

    // Holds a copy of the colour (black without one) tinted as the bar's point says; no change is reported.
    void SetTintAtPoint(const QPoint& point);
    bool IsSpotMode() const { return m_spot; }
    QRect GetTintBar() const { return m_bar; }
    QSlider* GetSlider() const { return m_slider; }
    QLineEdit* GetField() const { return m_field; }

protected:
    void OnDraw(QPainter& painter) override;
    void OnNewColour() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setSpotMode(bool spot);
    void applyTint(int tint);
    void onSliderMoved(int value);
    void onFieldEdited(const QString& text);
    void layoutRows();

    QSlider* m_slider;   // children of the control
    QLineEdit* m_field;
    QPushButton* m_edit;
    QRect m_bar;
    QRect m_nameRow;
    bool m_spot = false;
    bool m_committing = false;
    bool m_refreshing = false;
    bool m_barDragging = false;
};
