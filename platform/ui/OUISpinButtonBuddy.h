#pragma once
// OUISpinButtonBuddy: the small up-and-down button beside an edit field. A press on its upper half steps up
// (scroll code 0), on its lower half down (code 1), repeating while held; the release ends the sequence (code 8).
// The codes go to the buddy's handler, as vertical scroll messages go to the edit it is attached to.
#include <QWidget>

#include <functional>

class QTimer;

class OUISpinButtonBuddy : public QWidget {
public:
    static constexpr int kLineUp = 0;
    static constexpr int kLineDown = 1;
    static constexpr int kEndScroll = 8;

    explicit OUISpinButtonBuddy(QWidget* parent = nullptr);

    using ScrollHandler = std::function<void(int code)>;
    void SetScrollHandler(ScrollHandler handler) { m_handler = std::move(handler); }
    // The edit the button follows: enabled, shown and moved with it. Null detaches.
    void AttachTo(QWidget* edit);
    QWidget* GetBuddy() const { return m_buddy; }

    QSize sizeHint() const override { return {16, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scroll(int code);

    ScrollHandler m_handler;
    QWidget* m_buddy = nullptr;
    QTimer* m_repeat = nullptr;   // child
    int m_held = -1;              // the code repeated while the button is held, -1 when none
};
