#pragma once
// CLineStylePropertyCell: a property-grid row that shows a line style as a short sample (its dashes, its double
// lines, its ends). The row only shows the style; its check mark says whether the style belongs to what the grid
// edits.
#include "platform/ui/PropertyGrid.h"

#include <QPointer>

#include <memory>

class QLabel;
namespace OrvexGDI {
class CLineStyle;
}

class CLineStylePropertyCell : public OrvexUiGdi::CPropertyCell {
public:
    CLineStylePropertyCell(int id, const QString& label, const OrvexGDI::CLineStyle& style);
    ~CLineStylePropertyCell() override;

    const OrvexGDI::CLineStyle& GetLineStyle() const { return *m_style; }
    // Shows a copy of style; no one is told.
    void SetLineStyle(const OrvexGDI::CLineStyle& style);
    // The value is a picture, never text.
    QString GetText() const override { return QString(); }

protected:
    QWidget* createEditor() override;

private:
    void showStyle();

    std::unique_ptr<OrvexGDI::CLineStyle> m_style;
    QPointer<QLabel> m_sample;
};
