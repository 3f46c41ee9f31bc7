#pragma once
// CheckboxBitmapCell: a cell of a grid category control that shows a picture with a check box, and the cell's
// text beside the box, under it. A button released anywhere on the cell ticks or unticks it; owners hear of each
// change through OnChanged (the cell and its new state).
#include "platform/ui/GridCategoryCtrl.h"

#include <boost/signals2/signal.hpp>

class CheckboxBitmapCell : public OrvexUiGdi::CBitmapCell {
public:
    static constexpr int kInset = 8;        // round the picture, and below it
    static constexpr int kCheckSide = 13;   // the check box, and the least height of its row
    static constexpr int kRowGap = 4;       // between the picture and the row
    static constexpr int kTextGap = 8;      // between the box and the text

    CheckboxBitmapCell(bool checked, bool flag);
    ~CheckboxBitmapCell() override;

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }

    void Draw(QPainter& painter, const QRect& rect, int state) override;
    // The cells are drawn as thumbnails only: a list row draws nothing.
    void DrawList(QPainter& painter, const QRect& rect, int state) override;
    // Every release toggles the cell; handled.
    bool OnLButtonUp(const QPoint& point, const QRect& rect) override;
    // Where the picture goes in a cell drawn at rect: above the check-box row.
    QRect GetContentHitRect(const QRect& rect) const;
    // Where the check box goes in a cell drawn at rect.
    QRect GetCheckBoxRect(const QRect& rect) const;

    boost::signals2::signal<void(CheckboxBitmapCell& cell, bool checked)> OnChanged;

protected:
    virtual void NotifyChanged();

private:
    // The height of the check-box row: the text's, at least the box's.
    int rowHeight() const;

    bool m_checked;
};
