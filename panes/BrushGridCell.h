#pragma once
// BrushGridCell: a row of the brush grid. It shows one stroke brush (its preview and label, the label also as
// tool tip) and keeps the brush and, for a brush of the project's pack, the asset it stands for (not owned), so
// that the pane can tell which asset a chosen row means.
#include "platform/kernel/Ptr.h"

#include <QListWidgetItem>

class CAssetBrush;
class QListWidget;
namespace OrvexGDI {
class CStroke_Brush;
}

class BrushGridCell : public QListWidgetItem {
public:
    static constexpr int kRowHeight = 40;

    // Appends itself to grid, whose icon size the preview takes.
    BrushGridCell(QListWidget* grid, const CPtr<OrvexGDI::CStroke_Brush>& brush, CAssetBrush* asset = nullptr);
    ~BrushGridCell() override;

    OrvexGDI::CStroke_Brush* GetBrush() const { return m_brush.get(); }
    CAssetBrush* GetAsset() const { return m_asset; }

private:
    CPtr<OrvexGDI::CStroke_Brush> m_brush;
    CAssetBrush* m_asset;
};
