#pragma once
// ColourPanel: a window that shows one colour, framed, and from which the colour can be dragged: a press starts a
// transfer in its store with the colour under the point, moves show the colour cursor, the release drops it at that
// screen point.
#include "platform/win/WinTypes.h"

#include <QWidget>

class BaseColourTransferStore;

class ColourPanel : public QWidget {
public:
    ColourPanel(BaseColourTransferStore& store, int source, QWidget* parent = nullptr);

    // The colour shown; the same at every point of the panel.
    virtual COLORREF GetColourAt(const QPoint& point) const;
    COLORREF GetColour() const { return m_colour; }
    // Shows colour (nothing is told).
    void ShowColour(COLORREF colour);
    // Hands colour to the store's owner, then shows it.
    void SetColour(COLORREF colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    BaseColourTransferStore& Store() const { return m_store; }

private:
    BaseColourTransferStore& m_store;
    int m_source;
    COLORREF m_colour = 0;
};
