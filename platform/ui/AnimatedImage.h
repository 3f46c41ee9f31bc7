#pragma once
// CAnimatedImage: a status picture in a dialog. A strip of square frames, stacked or side by side, plays one
// frame after another while the control is shown; any other picture stands still. The picture is drawn centred,
// made smaller to fit when it is larger than the control.
#include "platform/ui/OUIControl.h"

#include <QBasicTimer>
#include <QImage>

namespace OrvexUiGdi {

class CAnimatedImage : public OUIControl {
public:
    explicit CAnimatedImage(QWidget* parent = nullptr);

    // Starts from the first frame; a null image leaves the control empty.
    void SetImage(const QImage& image);
    const QImage& GetImage() const { return m_image; }
    int GetFrameCount() const { return m_frames; }
    int GetFrame() const { return m_frame; }
    // The next frame, after the last the first.
    void Advance();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QRect frameRect() const;
    void updateTimer();

    QImage m_image;
    int m_frames = 1;
    int m_frame = 0;
    QBasicTimer m_timer;
};

} // namespace OrvexUiGdi
