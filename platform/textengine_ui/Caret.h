#pragma once
// CCaret: the text caret of one view. The view owns it and draws it over what it presents, never onto the window
// directly; the caret blinks at the platform's cursor flash time and asks its locator, at every paint, where it
// stands (device pixels), so that it follows the text through edits, zooms and scrolls.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Rect.h"

#include <QLineF>
#include <QTimer>

#include <functional>
#include <optional>

class QPainter;

namespace Lettrix {
class CLayPos;
}

namespace OuiLettrix {

class CCaret {
public:
    // Modes: hidden, or shown (blinking).
    static constexpr int kHidden = 0;
    static constexpr int kShown = 2;
    // The caret's line from top to bottom in device pixels; none when no caret is to be drawn now.
    using Locator = std::function<std::optional<QLineF>()>;

    // repaint asks the owner to present again (a blink, a mode change).
    explicit CCaret(std::function<void()> repaint);
    ~CCaret();
    CCaret(const CCaret&) = delete;
    CCaret& operator=(const CCaret&) = delete;

    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    void SetLocator(Locator locator);
    // Shows the caret solid again (after it moved), the blink starting over.
    void Restart();
    // Whether the blink is in its visible half.
    bool IsBlinkOn() const { return m_on; }
    // Where the caret would be drawn now; none when hidden or nowhere.
    std::optional<QLineF> GetLine() const;
    void Paint(QPainter& painter) const;

    // The caret of a position (the caller holds the story's root lock): from the top to the bottom of its line
    // at the glyph's origin, through columnToDevice; none for a position that is not composed.
    static std::optional<QLineF> GetPositionAsLine(const Lettrix::CLayPos& position, const O2DLtGeneral& columnToDevice);
    // The bounds of that line, at least one pixel wide; empty for none.
    static CRect GetPositionAsRect(const Lettrix::CLayPos& position, const O2DLtGeneral& columnToDevice);

private:
    void blink();

    std::function<void()> m_repaint;
    Locator m_locator;
    QTimer m_timer;
    int m_mode = kHidden;
    bool m_on = true;
};

} // namespace OuiLettrix
