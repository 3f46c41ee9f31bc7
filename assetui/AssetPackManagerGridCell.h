#pragma once
// CAssetPackManagerGridCell: an item cell of the pack manager's grid. In check mode a chosen item carries a
// tick in its top-right corner, so that the user sees which items the project holds.
#include "assetui/ManagedAssetCell.h"

class CAssetPackManagerGridCell : public CManagedAssetCell {
public:
    CAssetPackManagerGridCell(AssetPack* pack, int type, int index, int flag,
                              OrvexUiGdi::CManagedBitmapCellController* controller, int checkMode, const QImage& tick);

    void Draw(QPainter& painter, const QRect& rect, int state) override;
    QString GetToolTip() const override;
    int GetCheckMode() const { return m_checkMode; }

private:
    int m_checkMode;
    QImage m_tick;
};
