#pragma once
// CAssetPackManagerGridCell: an item cell of the pack manager's grid. In check mode the cell under the pointer
// is framed in green, and a chosen item of an installed pack shows half transparent under the grid's Selected
// mark, so that the user sees which items the project holds. An item of an online pack carries a Free or Shop
// badge in its bottom-right corner, faint until the pointer is over it.
#include "assetui/ManagedAssetCell.h"

class CAssetPackManagerGridCell : public CManagedAssetCell {
public:
    // The badge's size and its place from the cell's bottom-right corner.
    static constexpr int kBadgeWidth = 24;
    static constexpr int kBadgeHeight = 16;
    static constexpr int kBadgeRight = 26;
    static constexpr int kBadgeBottom = 18;
    // The badge's opacity while the pointer is elsewhere (of 255).
    static constexpr int kFaintBadgeAlpha = 32;
    // The frame of the cell under the pointer in check mode.
    static constexpr QRgb kHotFrameColour = 0xFF3AFF30;

    CAssetPackManagerGridCell(AssetPack* pack, int type, int index, int flag,
                              OrvexUiGdi::CManagedBitmapCellController* controller, int checkMode,
                              const QImage& selectedMark);

    void Draw(QPainter& painter, const QRect& rect, int state) override;
    QString GetToolTip() const override;
    int GetCheckMode() const { return m_checkMode; }

    // The badges of online items, drawn by the program (shared by every cell).
    static const QImage& FreeBadge();
    static const QImage& ShopBadge();

private:
    void DrawBadge(QPainter& painter, const QRect& rect, bool free, bool hot) const;

    int m_checkMode;
    QImage m_selectedMark;
};
