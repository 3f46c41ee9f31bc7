#pragma once
// OUIControl: the base of the program's own controls. A control either takes the place of a static in a
// dialog template (its rectangle, id and place in the tab order; the static is deleted) or is made at once as
// a child with an id.
#include <QRect>
#include <QWidget>

class OUIControl : public QWidget {
public:
    explicit OUIControl(QWidget* parent = nullptr) : QWidget(parent) {}

    // Replaces the descendant of parent with id staticId; false (nothing changed) when there is none.
    bool CreateFromStatic(QWidget* parent, int staticId);
    // A visible child of parent with id in rect (an empty rect keeps the present geometry).
    bool FastCreate(int id, QWidget* parent, const QRect& rect = QRect());
};
