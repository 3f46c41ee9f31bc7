#pragma once
// OUIControl: the base of the program's own controls. A control either takes the place of a static in a
// dialog template (its rectangle, id and place in the tab order; the static is deleted) or is made at once as
// a child with an id.
#include <QRect>
#include <QWidget>

// The placement both ways, for controls that derive from another widget class.
// Replaces the descendant of parent with id staticId by control; false (nothing changed) when there is none.
bool OUIPlaceInsteadOfStatic(QWidget& control, QWidget* parent, int staticId);
// Makes control a visible child of parent with id in rect (an empty rect keeps the present geometry).
bool OUIPlaceAsChild(QWidget& control, int id, QWidget* parent, const QRect& rect);

class OUIControl : public QWidget {
public:
    explicit OUIControl(QWidget* parent = nullptr) : QWidget(parent) {}

    bool CreateFromStatic(QWidget* parent, int staticId) { return OUIPlaceInsteadOfStatic(*this, parent, staticId); }
    bool FastCreate(int id, QWidget* parent, const QRect& rect = QRect())
    {
        return OUIPlaceAsChild(*this, id, parent, rect);
    }
};
