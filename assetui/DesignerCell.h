#pragma once
// DesignerCell: heads a designer's online packs in the pack grid grouped by designer: the designer's name,
// underlined and in the designer's colour, under the picture that stands for the logo.
#include "platform/ui/GridCategoryCtrl.h"

#include <memory>

class AssetPackDesigner;
class CManagedAssetCellController;

class DesignerCell : public OrvexUiGdi::CBitmapCell {
public:
    // With a controller the cell may wait there for its logo's download, and leaves it when it goes.
    DesignerCell(std::shared_ptr<const AssetPackDesigner> designer, const QImage& picture,
                 CManagedAssetCellController* downloads = nullptr);
    ~DesignerCell() override;

    const AssetPackDesigner& GetDesigner() const { return *m_designer; }
    // The designer's colour (its logo text colour).
    QColor GetTextColour() const;

    void Draw(QPainter& painter, const QRect& rect, int state) override;

private:
    std::shared_ptr<const AssetPackDesigner> m_designer;
    CManagedAssetCellController* m_downloads;
};
