#pragma once
// OrvexUiGdi::ColourControl: the base of the colour editing controls (models of the colour selector, swatches,
// the screen picker). A control holds one colour of its own; the user's edits replace it and raise
// OnColourChanged, also while a drag goes on (IsDragging tells the two apart) and once more when it ends.
#include "platform/ui/OUIControl.h"
#include "platform/win/WinTypes.h"

#include <boost/signals2/signal.hpp>

#include <QColor>
#include <QString>

#include <memory>

namespace OrvexGDI {
class CColour;
}

class QPainter;

namespace OrvexUiGdi {

class ColourControl : public OUIControl {
public:
    ~ColourControl() override;

    // Colour
    // The colour held; null before the first one.
    const OrvexGDI::CColour* GetColour() const { return m_colour.get(); }
    // Takes colour (null: none) and shows it; no change notification.
    virtual void SetNewColour(std::unique_ptr<OrvexGDI::CColour> colour);
    void SetNewColour(OrvexGDI::CColour* colour);
    // Shows that there is no single colour (a mixed selection) until the next colour.
    void SetUnknownColour();
    bool IsUnknownColour() const { return m_unknown; }

    // State
    // Whether the user is dragging inside the control.
    bool IsDragging() const { return m_dragging; }
    void SetDisabled(bool disabled);
    bool IsDisabled() const { return m_disabled; }
    // Moves the focus between the control's own fields; false when the Tab leaves the control.
    virtual bool HandleTab(bool shift);
    // The control's name for lists of colour models.
    virtual QString GetDescription() const = 0;

    // Raised by every change the user makes.
    boost::signals2::signal<void()> OnColourChanged;

protected:
    explicit ColourControl(QWidget* parent = nullptr);

    // Paints the control; default: the background only.
    virtual void OnDraw(QPainter& painter);
    // The held colour changed (or became unknown); refresh the fields.
    virtual void OnNewColour() {}
    // The user made colour: hold it and raise OnColourChanged.
    void ChangeColour(std::unique_ptr<OrvexGDI::CColour> colour);
    // Only raise OnColourChanged (the held colour stays).
    void NotifyChanged() { OnColourChanged(); }
    void SetDragging(bool dragging) { m_dragging = dragging; }
    // The name and alpha that an edited colour keeps from the held one.
    QString KeptName() const;
    unsigned char KeptAlpha() const;

    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<OrvexGDI::CColour> m_colour;
    bool m_unknown = false;
    bool m_dragging = false;
    bool m_disabled = false;
};

// Fills rect with colour over a chequer board where it is not opaque.
void PaintColourSample(QPainter& painter, const QRect& rect, const OrvexGDI::CColour& colour);
// The COLORREF 0x00BBGGRR value as a Qt colour.
QColor ToQColor(COLORREF value, int alpha = 255);
// A Qt colour as COLORREF.
COLORREF FromQColor(const QColor& colour);

} // namespace OrvexUiGdi
