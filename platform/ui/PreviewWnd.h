#pragma once
// CPreviewWnd: a window that shows a picture drawn into its back buffer (a QImage of its client size). Derived
// windows draw in Draw; UpdatePreview redraws the buffer and the window.
#include <QImage>
#include <QWidget>

namespace OrvexUiGdi {

class CPreviewWnd : public QWidget {
public:
    explicit CPreviewWnd(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CPreviewWnd() override;

    // Makes the back buffer for the present size.
    void Init();
    // Redraws the back buffer through Draw and repaints the window at once.
    void UpdatePreview();
    const QImage& GetBackBuffer() const { return m_buffer; }
    // The area pictures are fitted into: the client area.
    QRect GetFillRect() const { return rect(); }
    bool IsMonochrome() const { return m_monochrome; }
    void SetMonochrome(bool on) { m_monochrome = on; }

protected:
    // Draws the picture; the base clears to white.
    virtual void Draw(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Draws the back buffer for the present size.
    void redraw();

    QImage m_buffer;
    bool m_monochrome = false;
};

} // namespace OrvexUiGdi
