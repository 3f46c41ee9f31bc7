#pragma once
// SymbolCtrlBase: a grid of symbol cells that turns clicks, drags and focus into a current cell and tells its
// owner (the Insert Symbol dialog) when the current symbol changes and when one is chosen. Cells are drawn
// with Cairo into an image the widget shows.
#include "controls/InsertSymbol.h"

#include <QWidget>

class QImage;
class SymbolCtrlBase;
typedef struct _cairo cairo_t;

// What a symbol control asks of the window around it.
class SymbolCtrlOwner {
public:
    virtual ~SymbolCtrlOwner() = default;
    // The symbol is chosen (double click, Space, Insert).
    virtual void OnSymbolChosen(SymbolCtrlBase& control, const InsertSymbol& symbol) = 0;
    // The current symbol changed, or the control got the focus.
    virtual void OnSymbolInfo(SymbolCtrlBase& control, const InsertSymbol& symbol) = 0;
    virtual void OnSymbolCtrlFocus(SymbolCtrlBase& control) = 0;
    // A control highlights its current cell only while it is the active one.
    virtual bool IsActiveSymbolCtrl(const SymbolCtrlBase& control) const = 0;
};

class SymbolCtrlBase : public QWidget {
public:
    static constexpr int kNotifyChosen = 1900;
    static constexpr int kNotifyInfo = 1901;
    static constexpr int kDefaultCellSize = 36;

    explicit SymbolCtrlBase(QWidget* parent = nullptr);

    void SetOwner(SymbolCtrlOwner* owner) { m_owner = owner; }
    // Chooses the current symbol (notification kNotifyChosen).
    virtual void Activate();
    virtual void SetCurrent(int index) = 0;
    virtual int GetCurrent() const = 0;
    virtual QRect GetCellRect(int index) const = 0;
    // The cell under a point of the control; -1 for none.
    virtual int HitTest(const QPoint& point) const = 0;
    // False when there is no current symbol.
    virtual bool GetSymbol(InsertSymbol& symbol) const = 0;

    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    // Draws the control as it shows into image (benches and tests draw without a screen).
    void RenderTo(QImage& image);

protected:
    // Draws the part of the control inside clip.
    virtual void Draw(cairo_t* cr, const QRect& clip) = 0;
    // Whether the current cell shows highlighted.
    bool IsActive() const;
    // Sends a notification with the current symbol; none without one.
    void Notify(int code);
    void InvalidateCell(int index);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    int m_cellWidth = kDefaultCellSize;
    int m_cellHeight = kDefaultCellSize;

private:
    void pick(const QPoint& point);

    SymbolCtrlOwner* m_owner = nullptr;
};

// Cairo helpers the symbol controls share: a rectangle filled with a colour, dashed grid lines.
void SymbolFillRect(cairo_t* cr, const QRectF& rect, const QColor& colour);
void SymbolDashedLine(cairo_t* cr, double x0, double y0, double x1, double y1, const QColor& colour);
