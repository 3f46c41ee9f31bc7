#pragma once
// StaticIndicator: a read-only two-state display, a picture from a strip and a line of text per state. It is a
// checkable control that no click changes, so that the command-update mechanism drives it by its id: a checked
// indicator shows state 1 (in bold red), an unchecked one state 0.
#include <QAbstractButton>
#include <QImage>
#include <QString>

#include <array>

namespace OrvexUiGdi {

class StaticIndicator : public QAbstractButton {
public:
    struct State {
        int image = -1;   // cell of the strip; -1 for none
        QString text;
    };

    StaticIndicator(int id, QWidget* parent);

    // The strip's cells are square, as high as the strip.
    void SetImages(const QImage& strip);
    void SetState(int state, const State& look);
    // Shows state 1 (true) or 0 at once.
    void SetIndicatorState(bool on);
    int GetIndicatorState() const { return isChecked() ? 1 : 0; }
    const State& GetStateLook(int state) const { return m_states[state ? 1 : 0]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint&) const override { return false; }

private:
    QImage m_strip;
    std::array<State, 2> m_states;
};

} // namespace OrvexUiGdi
