#pragma once
// CAlphaPane: a small window that draws one cell of a picture strip, centred, at full strength when enabled
// and faded when not; the Align dialog shows one beside each of its choices.
#include <QImage>
#include <QWidget>

class CAlphaPane : public QWidget {
public:
    // Opacity of the disabled drawing, out of 255.
    static constexpr int kDisabledOpacity = 64;

    explicit CAlphaPane(QWidget* parent = nullptr);

    // A null strip leaves the pane blank. cellWidth -1: cells as wide as the strip is high.
    void SetStrip(const QImage& strip, int cellWidth, int cell);
    int GetCell() const { return m_cell; }
    // The rectangle of the strip drawn (empty without a strip).
    QRect SourceRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QImage m_strip;
    QImage m_disabled;
    int m_cellWidth = -1;
    int m_cell = 0;
};
