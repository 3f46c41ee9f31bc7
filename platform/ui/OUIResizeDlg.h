#pragma once
// OUIResizeDlg: a dialog whose controls follow its size. Each control registered with RzAddControl carries four
// nibbles, from the low one: move right, move down, widen, heighten; in each 1 takes the whole change of the
// dialog's size and 2 half of it (0x11 follows the bottom-right corner, 0x1100 grows both ways). The dialog
// cannot be made smaller than its template. RzLoadPosition puts it where a rectangle the caller keeps says
// (an empty one leaves it centred on its parent) and RzSavePosition fills that rectangle again.
#include "platform/ui/Dialog.h"

#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class OUIResizeDlgUtils {
public:
    static constexpr int kMoveRight = 0x1;
    static constexpr int kMoveDown = 0x10;
    static constexpr int kWiden = 0x100;
    static constexpr int kHeighten = 0x1000;

    OUIResizeDlgUtils() = default;
    virtual ~OUIResizeDlgUtils();
    OUIResizeDlgUtils(const OUIResizeDlgUtils&) = delete;
    OUIResizeDlgUtils& operator=(const OUIResizeDlgUtils&) = delete;

    // Takes the dialog's present size as its template size (and minimum); gripper shows a size grip.
    void RzInit(QWidget* dialog, bool gripper = true);
    // Registers the child with that control id; false when the dialog has none.
    bool RzAddControl(int id, int flags, int reserved = 0);
    bool RzAddWidget(QWidget* control, int flags);
    // Lays the registered controls out for the dialog's present size.
    void RzResize();
    // Restores the rectangle (the factors are not used); an empty one leaves the dialog where it is.
    void RzLoadPosition(const QRect& rect, int factorX = 0, int factorY = 0);
    // The dialog's window rectangle; false (rect untouched) before RzInit.
    bool RzSavePosition(QRect& rect) const;
    // The geometry a control laid out with flags gets when the dialog grows by delta from its template size.
    static QRect RzPlace(const QRect& original, int flags, const QSize& delta);

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect original;
        int flags;
    };
    class Filter;

    QPointer<QWidget> m_dialog;
    QSize m_templateSize;
    std::vector<Control> m_controls;
    Filter* m_filter = nullptr;
};

class OUIResizeDlg : public OCBaseDialog, public OUIResizeDlgUtils {
public:
    using OCBaseDialog::OCBaseDialog;
};
