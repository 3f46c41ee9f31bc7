#pragma once
// Fades a floating window in or out as the program's small modeless windows come and go: a window fading in is
// shown first at no opacity; one fading out is hidden at the end unless keep() then says it is wanted again.
#include <QPropertyAnimation>
#include <QWidget>

#include <functional>

inline void FadeWindow(QWidget* window, double opacity, int milliseconds, bool hideAfter,
                       std::function<bool()> keep = {})
{
    if (!window)
        return;
    if (!hideAfter && !window->isVisible()) {
        window->setWindowOpacity(0.0);
        window->show();
    }
    auto* fade = new QPropertyAnimation(window, "windowOpacity", window);
    fade->setDuration(milliseconds);
    fade->setEndValue(opacity);
    if (hideAfter) {
        QObject::connect(fade, &QPropertyAnimation::finished, window, [window, keep = std::move(keep)] {
            if (!keep || !keep())
                window->hide();
        });
    }
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    window->update();
}
