#pragma once
// OUIColourButton: a push button that shows a colour (or none) as a swatch in its face. It takes the place of
// a template's button with the same id; a click is the button's own clicked signal, which the page handles
// (usually by opening a colour flyout and setting the colour chosen there).
#include "platform/win/WinTypes.h"

#include <QPushButton>

class OUIColourButton : public QPushButton {
public:
    explicit OUIColourButton(QWidget* parent = nullptr);

    // Replaces the descendant of parent with that id (keeping its place, tab order and text); false when
    // there is none.
    bool CreateFromButton(QWidget* parent, int id);

    // The colour shown, COLORREF; black while none is shown.
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour);
    // Shows no colour (a crossed face) until the next SetColour.
    void SetColourNone();
    bool IsColourNone() const { return m_none; }
    // A flat button draws no frame until hovered.
    void SetFlat(bool flat);

    // Editors set this before showing a colour of a fill, so the swatch fills the whole face.
    int m_bOption = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_colour = 0;
    bool m_none = false;
};

class CDataExchange;

// Moves a colour between a colour button and a COLORREF member: loading sets the button's colour, saving
// reads it back.
void DDX_ColourButton(CDataExchange* dx, int id, COLORREF& colour);
