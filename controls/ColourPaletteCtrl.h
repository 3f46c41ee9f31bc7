#pragma once
// CColourPaletteCtrl: the "Palettes" model of the colour selector: a drop-down list of palettes (the active
// document's first, then the application's) above a grid of the chosen palette's solid colours; a click on a
// cell picks its colour.
#include "platform/ui/ColourControl.h"

#include <functional>
#include <memory>
#include <vector>

class CFillTableBase;
class QComboBox;
namespace OrvexUiGdi {
class CGridCategoryCtrl;
}

class CColourPaletteCtrl : public OrvexUiGdi::ColourControl {
public:
    static constexpr int kGridId = 1090;
    static constexpr int kListId = 33356;

    explicit CColourPaletteCtrl(QWidget* parent = nullptr);
    ~CColourPaletteCtrl() override;

    // "Palettes"
    QString GetDescription() const override;
    // The base's SetNewColour.
    void SetColour(std::unique_ptr<OrvexGDI::CColour> colour);

    // Where the active document's palette comes from; the application installs it. Without one (or without
    // an active document) the "Document" entry shows nothing.
    using DocumentPaletteSource = std::function<CFillTableBase*()>;
    static DocumentPaletteSource SetDocumentPaletteSource(DocumentPaletteSource source);

    // Inspect (the palette shown)
    int GetCellCount() const;
    // Picks the colour of cell index as a click does.
    void ClickCell(int index);
    // The swatch grid (control id 1090).
    OrvexUiGdi::CGridCategoryCtrl* GetGrid() const { return m_grid; }
    // Shows list entry index: 0 the document's palette, n the application's palette n - 1.
    void SelectPalette(int index);

protected:
    void OnDraw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPalette(CFillTableBase* palette);
    void addCells(CFillTableBase& palette);

    QComboBox* m_list = nullptr;   // children of this control
    OrvexUiGdi::CGridCategoryCtrl* m_grid = nullptr;
    std::vector<std::unique_ptr<OrvexGDI::CColour>> m_cellColours;
};
