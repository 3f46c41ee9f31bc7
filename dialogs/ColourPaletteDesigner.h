#pragma once
// ColourPaletteDesigner: builds palettes from colour schemes. A base colour (triangle, HSL and RGB sliders or
// six hexadecimal digits) and a scheme rule give a few colours, shown in five tints each; single runs of five
// tints or the whole grid go into the palette chosen (the project's palette, its pack's swatches or one of the
// application's palettes), which can be cleared, saved to a palette file and loaded from one. Every change of a
// palette tells the views, so the Colour pane's swatches follow.
#include "controls/BaseColourTransferStore.h"
#include "platform/ui/Dialog.h"

#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class CFillTable;
class ColourPanel;
class FillGrid;
class QObject;
class QPoint;
class CVantilDoc;
class CVantilView;
class IFillTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;
namespace OrvexUiGdi {
class CGridCategoryCtrl;
class ColourTriangleCtrl;
}

// Colours are dragged between its panels and the palette grid: the designer is their transfer store.
class ColourPaletteDesigner : public OCBaseDialog, public BaseColourTransferStore {
public:
    static constexpr UINT IDD = 7045;
    enum ControlId {
        kTriangle = 7046,
        kSpreadPanel = 7047,
        kPaletteGrid = 7048,
        kPaletteSelector = 7051,
        kSpreadList = 7050,
        kAngleSlider = 7061,
        kAngleEdit = 3142,
        kContrastSlider = 7064,
        kContrastEdit = 7053,
        kHexEdit = 7055,
        kBaseColourPanel = 7071,
        kDirectionImage = 7072,
        kPreviousDirection = 7075,
        kNextDirection = 7076,
        kAddRange = 7074,
        kAddAll = 7073,
        kClear = 7077,
        kLoad = 7069,
        kSave = 7070,
    };
    // Palette kinds.
    enum Kind { kDocumentKind = 0, kPackKind = 1, kAppKind = 2 };
    static constexpr const char* kSettingsSection = "ColourSchemeDesigner";

    explicit ColourPaletteDesigner(QWidget* parent = nullptr);
    ~ColourPaletteDesigner() override;

    // Before DoModal.
    void SetDocument(CVantilDoc* document, CVantilView* view);
    // The palette shown first (the project's when none is given or it is not offered).
    void SetPalette(IFillTable* palette) { m_palette = palette; }
    // With the selector off, the palette given is the only one, treated as the pack's swatches.
    void SetSelectorEnabled(bool enabled) { m_selectorEnabled = enabled; }

    // The palette chosen last and its kind.
    IFillTable* GetPalette() const { return m_palette; }
    int GetPaletteKind() const { return m_kind; }
    // Chooses the selector's entry (project palette, pack swatches, application palettes in order).
    void SelectPaletteEntry(int entry);
    int GetPaletteEntryCount() const { return static_cast<int>(m_entries.size()); }

    // The base colour and the scheme.
    void SetBaseColour(COLORREF colour);
    COLORREF GetBaseColour() const { return m_base; }
    void SetSchemeType(int type);
    int GetSchemeType() const { return m_type; }
    void SetAngle(int angle);
    int GetAngle() const { return m_angle; }
    void SetContrast(int contrast);
    int GetContrast() const { return m_contrast; }
    void SetDirection(int direction);
    int GetDirection() const { return m_direction; }
    const std::vector<COLORREF>& GetSchemeColours() const { return m_schemeColours; }
    // A typed hue, saturation, lightness, red, green or blue (edits 0..5); a bad value puts the last one back.
    void TypeChannel(int channel, const QString& text);
    // The base colour typed as six hexadecimal digits; anything else puts the shown colour back.
    void TypeHex(const QString& text);

    // Palette edits; each tells the views.
    void AddRange();
    void AddAll();
    // Asks first; keeps a no-colour and a registration swatch when there were such.
    void ClearPalette();
    // Writes the palette as a palette file at path under the file's name, which joins the application's
    // palettes unless one has that name; false (said to the user) when the file could not be written.
    bool SavePalette(const QString& path);
    // Reads a palette file (or a colour table another program wrote) into a new application palette named
    // after the file and shows it; false when the name is taken or nothing could be read.
    bool LoadPalette(const QString& path);

    // The swatch menu of the palette grid at a point of the grid; the swatch under it is remembered.
    void ShowSwatchMenu(const QPoint& gridPoint);
    void SetSwatchMenuCell(int index) { m_menuSwatch = index; }
    int GetSwatchMenuCell() const { return m_menuSwatch; }
    // Whether the swatch menu offers the command over the swatch (-1: over none).
    bool IsSwatchCommandEnabled(UINT command, int index) const;
    // Runs a swatch menu command (Add..., Edit..., Delete, Add to Bravane Palette) on the remembered swatch.
    void OnSwatchCommand(UINT command);

    // Dragged colours: the base colour takes a colour given; a drop at a screen point on the base colour panel, the
    // triangle or (from elsewhere) the spread panel makes it the base colour; on the palette grid it becomes a new
    // swatch, at the place of the swatch it fell on; a swatch dropped on another swatch moves there.
    void SetColour(COLORREF colour) override;
    void Drop(const QPoint& screen) override;
    // The palette entry of the swatch at a point of the grid; -1 for none.
    int GetSwatchIndexAt(const QPoint& gridPoint) const;
    // Starts carrying the swatch's colour (a gradient's first); false for a swatch of no colour.
    bool BeginSwatchDrag(int index);
    QWidget* GetSpreadPanel() const;
    ColourPanel* GetBaseColourPanel() const;
    OrvexUiGdi::ColourTriangleCtrl* GetTriangle() const;

    QLineEdit* GetChannelEdit(int channel) const { return m_channelEdits[static_cast<size_t>(channel)]; }
    QLineEdit* GetHexEdit() const;
    OrvexUiGdi::CGridCategoryCtrl* GetPaletteGrid() const;

    // Both keep the last base colour for the next time.
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;

private:
    struct Entry {
        IFillTable* table;
        int kind;
        QString text;
    };
    void buildControls();
    void connectControls();
    void fillSelector();
    void refresh();
    void reloadGrid();
    void addColours(const std::vector<COLORREF>& colours);
    void paletteChanged();
    void saveLastColour() const;
    void onSave();
    void onLoad();
    QWidget* replacePlaceholder(int id, QWidget* widget);

    CVantilDoc* m_document = nullptr;
    CVantilView* m_view = nullptr;
    IFillTable* m_palette = nullptr;
    int m_kind = kDocumentKind;
    bool m_selectorEnabled = true;
    std::vector<Entry> m_entries;

    COLORREF m_base = 0x0000FF;
    int m_type = 0;
    int m_angle = 20;
    int m_contrast = 50;
    int m_direction = 3;
    std::vector<COLORREF> m_schemeColours;
    // The values last shown, so that a bad typed value goes back to them.
    std::array<int, 6> m_shown{-1, -1, -1, -1, -1, -1};
    bool m_refreshing = false;

    QPointer<OrvexUiGdi::ColourTriangleCtrl> m_triangle;
    QPointer<QWidget> m_spread;
    QPointer<ColourPanel> m_basePanel;
    std::unique_ptr<QObject> m_gridDrags;
    int m_dragSwatch = -1;
    int m_menuSwatch = -1;
    QPointer<FillGrid> m_grid;
    QPointer<QComboBox> m_selector;
    QPointer<QComboBox> m_spreadList;
    QPointer<QLabel> m_directionLabel;
    std::array<QSlider*, 6> m_channelSliders{};
    std::array<QLineEdit*, 6> m_channelEdits{};
    QPointer<QSlider> m_angleSlider;
    QPointer<QLineEdit> m_angleEdit;
    QPointer<QSlider> m_contrastSlider;
    QPointer<QLineEdit> m_contrastEdit;
    QPointer<QLineEdit> m_hex;
};
