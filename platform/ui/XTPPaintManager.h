#pragma once
// CXTPPaintManager: the measures of the command bars' items as the bars' style draws them, for controls that draw
// items of their own and must line up with the plain ones.
class QMenu;
class QString;

class CXTPPaintManager {
public:
    // Where a popup's plain items start their caption, in pixels from an item's left edge: the gap the popup
    // keeps before its text (for check marks and icons) and the text offset after it.
    static int GetPopupBarGap(const QMenu& menu);
    // The text offset alone: the margin the style keeps inside an item.
    static int GetPopupBarTextOffset(const QMenu& menu);
    // The height of a plain item of the popup with caption.
    static int GetPopupBarItemHeight(const QMenu& menu, const QString& caption);
};
