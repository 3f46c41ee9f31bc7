#pragma once
// FlexiDlgButton: the small flat button of panes and dialogs. It shows one picture of a strip, a text, or a
// picture or a text with a drop-down arrow beside it (split, or text and split together), or stands as a
// separator line. A click sends WM_COMMAND
// (its id, BN_CLICKED) to the nearest window above it; for a split button WasMenuPressed tells whether the click
// was on the arrow.
#include <QAbstractButton>
#include <QImage>

class FlexiDlgButton : public QAbstractButton {
public:
    enum Style { kImage = 0, kSplit = 2, kSeparator = 4, kText = 0xA00, kTextSplit = kText | kSplit };
    // Width of the arrow part of a split button, in pixels.
    static constexpr int kSplitArrowWidth = 12;

    explicit FlexiDlgButton(int style = kImage, QWidget* parent = nullptr);

    // Takes the place of the static with that id in parent (its rectangle, id and tab order).
    bool CreateFromStatic(QWidget* parent, int staticId);
    // A visible child of parent with id in rect (an empty rect keeps the present geometry).
    bool FastCreate(int id, QWidget* parent, const QRect& rect = QRect());

    int GetStyle() const { return m_style; }
    void SetStyle(int style);
    // Shows cell index of a strip of equal cells laid side by side; cellSize -1 takes square cells as high as
    // the strip. False (the picture unchanged) when the cell lies outside the strip.
    bool SetBitmap(const QImage& strip, int index, int cellSize = -1);
    const QImage& GetBitmap() const { return m_picture; }
    // The tooltips of the button and, for a split button, of its arrow.
    void SetTooltips(const QString& button, const QString& menu = QString());
    // Shows the tooltip of the part under the pointer (after the texts or the style changed).
    void UpdateToolTips();
    bool WasMenuPressed() const { return m_menuPressed; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool isSplit() const { return (m_style & kSplit) != 0; }
    bool isText() const { return (m_style & kText) == kText; }
    bool isOnArrow(const QPoint& point) const;
    QRect arrowRect() const;
    void sendCommand();

    int m_style = kImage;
    QImage m_picture;
    QString m_tooltip;
    QString m_menuTooltip;
    bool m_menuPressed = false;
};
