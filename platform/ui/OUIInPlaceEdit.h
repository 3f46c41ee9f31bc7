#pragma once
// OUIInPlaceEdit: a one-line label editor laid over a rectangle of its parent. Enter or the loss of focus ends
// it, Escape ends it as cancelled; the end is reported once, after the event that caused it has been handled.
#include <QLineEdit>

#include <functional>

class OUIInPlaceEdit : public QLineEdit {
public:
    // The message number with which the end is reported to the parent's handler.
    static constexpr unsigned kEndEditMessage = 33881;

    explicit OUIInPlaceEdit(QWidget* parent);

    // Shows the editor over rect holding text, all of it selected, with the keyboard focus.
    bool FastCreate(const QRect& rect, const QString& text);
    // Called once when editing ends.
    void SetEndHandler(std::function<void()> handler) { m_onEnd = std::move(handler); }
    bool WasCancelled() const { return m_cancelled; }
    bool HasEnded() const { return m_ended; }
    // Ends the edit as the keyboard would (Enter: committed, Escape: cancelled).
    void End(bool cancelled);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void()> m_onEnd;
    bool m_cancelled = false;
    bool m_ended = false;
};
