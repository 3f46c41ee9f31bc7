#pragma once
// OUITextButton: a text drawn over its parent's picture that acts as a button: no frame of its own, underlined
// while the pointer is over it, sized to its text.
#include <QAbstractButton>

class OUITextButton : public QAbstractButton {
public:
    explicit OUITextButton(QWidget* parent = nullptr);

    // Takes the place, text and id of the (hidden) template button with that object name; false without one.
    bool CreateFromPlaceholder(QWidget* parent, const QString& placeholderName);
    // Moves the button to point, sized to its text.
    void MoveAutoFit(const QPoint& point);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
