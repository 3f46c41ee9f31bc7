#pragma once
// DesignerCell: heads a designer's online packs in the pack grid grouped by designer: the designer's name,
// underlined and in the designer's colour, under the picture that stands for the logo.
#include "platform/ui/GridCategoryCtrl.h"

#include <memory>

class AssetPackDesigner;

class DesignerCell : public OrvexUiGdi::CBitmapCell {
public:
    DesignerCell(std::shared_ptr<const AssetPackDesigner> designer, const QImage& picture);

    const AssetPackDesigner& GetDesigner() const { return *m_designer; }
    // The designer's colour (its logo text colour).
    QColor GetTextColour() const;

    void Draw(QPainter& painter, const QRect& rect, int state) override;

private:
    std::shared_ptr<const AssetPackDesigner> m_designer;
};
