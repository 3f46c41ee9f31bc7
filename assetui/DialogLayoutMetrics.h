#pragma once
// The standard sizes a dialog lays its controls out with, given in dialog units and turned into pixels through
// the dialog's font: a quarter of the font's average character width across, an eighth of its height down.
#include <QRect>
#include <QSize>

class QWidget;

// The pixel rectangle of a rectangle in the dialog units of the dialog's font.
QRect MapDialogRect(const QWidget& dialog, const QRect& units);

class DialogButtonMetrics {
public:
    static const DialogButtonMetrics& GetInstance();
    // The standard push button, 50 x 14 units.
    QSize GetButtonSize(const QWidget& dialog) const;
};

class DialogSpacingMetrics {
public:
    static const DialogSpacingMetrics& GetInstance();
    // The dialog's margin (7 units), the gap between related controls (4) and the small gap (3), in pixels.
    int GetMargin(const QWidget& dialog) const;
    int GetGap(const QWidget& dialog) const;
    int GetSmallGap(const QWidget& dialog) const;
};
