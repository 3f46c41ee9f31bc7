#pragma once
// Typing through an input method: the drawing view's viewport takes the method's committed text as typed
// characters, and tells it whether text is taken and where the caret stands, so that the method's candidate
// window opens beside the text being edited.
#include <QObject>

class CVantilView;
class QWidget;

class CViewInputMethod final : public QObject {
public:
    // Watches viewport, whose child it becomes.
    CViewInputMethod(CVantilView& view, QWidget& viewport);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takesText() const;

    CVantilView& m_view;
    QWidget& m_viewport;
};
