#pragma once
// FillCell: a grid cell that shows one fill as a swatch, alone as a tile or as a list row with the swatch and the
// fill's name. A colour that stands for another (a palette colour) carries a white corner; the registration
// colour shows its target mark.
#include "platform/ui/GridCategoryCtrl.h"

#include <memory>

namespace OrvexGDI {
class CFill;
}

class FillCell : public OrvexUiGdi::CGridCategoryCell {
public:
    explicit FillCell(const OrvexGDI::CFill& source);
    ~FillCell() override;

    void SetListMode(bool listMode) { m_listMode = listMode; }
    bool IsListMode() const { return m_listMode; }
    const OrvexGDI::CFill* GetFill() const { return m_fill.get(); }

    void Draw(QPainter& painter, const QRect& rect, int state) override;
    void DrawList(QPainter& painter, const QRect& rect, int state) override;
    // The swatch alone.
    void DrawCell(QPainter& painter, const QRect& rect) const;
    QString GetToolTip() const override { return m_name; }
    // A solid colour's name, with the palette colour it stands for in brackets; empty for other fills.
    const QString& GetName();

private:
    bool m_listMode = false;
    QString m_name;
    std::unique_ptr<OrvexGDI::CFill> m_fill;
};
