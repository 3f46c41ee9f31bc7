#pragma once
// MivoPagePropertiesGrid: the properties of a custom page type (paper and units, fold and facing pages,
// margins) on the grid's own copies of a page model, print settings and drawing scale. Lengths are held in
// 1/72000 inch and shown in the drawing scale's world unit; Apply writes the cells into the copies, which the
// owner then takes.
#include "platform/ui/PropertyGrid.h"
#include "platform/win/Rect.h"

#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

class CDrawingScale;
class CVnDocModel;
class CVnDocPrintInfo;

class MivoPagePropertiesGrid : public OrvexUiGdi::CPropertyGrid {
public:
    // Label ids of the cells and headings.
    enum CellId {
        kPaperHeading = 35154, kFoldingHeading = 35155, kMarginsHeading = 35156, kUnits = 35158,
        kPaperSize = 35159, kWidth = 35160, kHeight = 35161, kOrientation = 35162, kType = 35163,
        kFacingPages = 3020, kLeft = 35164, kTop = 35165, kRight = 35166, kBottom = 35167
    };
    static constexpr int kCustomPaperId = 256;

    explicit MivoPagePropertiesGrid(QWidget* parent = nullptr);
    ~MivoPagePropertiesGrid() override;

    bool hideType = false;

    // Takes copies of the three objects and rebuilds the cells.
    void SetDocument(const CVnDocModel* model, const CVnDocPrintInfo* printInfo, const CDrawingScale* scale);
    // Writes the cells into the copies (made with their defaults when missing).
    void Apply();
    std::unique_ptr<CVnDocModel> TakeDocModel();
    std::unique_ptr<CVnDocPrintInfo> TakePrintInfo();
    std::unique_ptr<CDrawingScale> TakeDrawingScale();
    const CDrawingScale* GetDrawingScale() const { return m_drawingScale.get(); }

    // The cell of a label id; null when it is not shown.
    OrvexUiGdi::CComboPropertyCell* GetCombo(int id) const;
    OrvexUiGdi::COCUnitPropertyCell* GetLength(int id) const;

    // Page-model type and Type position, both ways (0 for a position outside the table).
    static int TypeForPosition(int position);
    static int PositionForType(int type);
    // The OCUnit type of a Units position, and back (-1 when the unit is not listed).
    static int UnitForPosition(int position);
    static int PositionForUnit(int unitType);

protected:
    long OnValueChanged(OrvexUiGdi::CPropertyCell* cell) override;
    long OnCategoryButton(OrvexUiGdi::CPropertyCategory* category) override;

private:
    void ensureObjects();
    void rebuild();
    void addPaperCells();
    void addFoldingCells();
    void addMarginCells();
    void readPrinterPapers();
    OrvexUiGdi::COCUnitPropertyCell* addLength(OrvexUiGdi::CPropertyCategory* category, int id, double value);
    void unitsChanged(int position);
    void typeChanged(int position);
    void getMarginsFromPrinter();
    int currentType() const;
    CRect marginRect() const;
    void applyToPageModel();
    void applyToPrintInfo();

    std::unique_ptr<CVnDocModel> m_docModel;
    std::unique_ptr<CVnDocPrintInfo> m_printInfo;
    std::unique_ptr<CDrawingScale> m_drawingScale;
    std::vector<OrvexUiGdi::COCUnitPropertyCell*> m_unitCells;
    QStringList m_paperNames;
    std::vector<qint16> m_paperIds;
    std::vector<QSize> m_paperSizes;
    int m_customPaperIndex = -1;
    int m_orientationIndex = 0;
};
