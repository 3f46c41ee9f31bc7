#pragma once
// ColourPane: the studio pane "Colour". It shows the fill and line colour of the selection (the object defaults
// with nothing selected) in one of seven colour models, with the transparency and blend mode, and edits them.
// The pane changes nothing itself: a finished edit goes to the fills command target as one undoable step; with
// nothing selected, transparency and blend mode go into the object defaults. While a model or the transparency
// slider is dragged the selected objects show the colour live from a snapshot taken when the drag started,
// which goes back in before the step is made, or when the focus, the selection or the document changes.
#include "panes/VNDockPane.h"
#include "view/FillVisitor.h"

#include <QMetaObject>

#include <array>
#include <functional>
#include <memory>

class CObjectDefaults;
class ColourDisplayCtrl;
class VNColourPickerCtrl;
class IFillTable;
class QPushButton;
class QToolButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
namespace OrvexGDI {
class CColour;
class CFill;
}
namespace OrvexUiGdi {
class CGridCategoryCtrl;
class ColourControl;
}

class FillGrid;

class ColourPane : public VNDockPane {
public:
    static constexpr int kPaneId = 0;
    enum ControlId {
        kModelList = 33075,
        kBlendList = 33565,
        kDisplay = 33042,
        kTransparencySlider = 3407,
        kTransparencyField = 3451,
        kModelControl = 33199,
        kPaletteGrid = 1090,
        kMoreButton = 2221,
    };
    // The swatch menu's commands.
    enum PaletteCommand : UINT {
        kPaletteAdd = 2054,
        kPaletteEdit = 2055,
        kPaletteDelete = 2056,
        kPaletteAddToPack = 40053,
    };
    // The palettes the grid can show: the document's own, its pack's swatches, then the application's.
    static constexpr int kDocumentPalette = 0;
    static constexpr int kPackPalette = 1;
    static constexpr int kFirstAppPalette = 2;
    // Message texts of the palette's edits.
    static constexpr UINT kDeleteColourQuestion = 1188;
    static constexpr UINT kColourAlreadyThere = 1246;
    static constexpr const char* kSettingsSection = "Colours";
    static constexpr const char* kModelSetting = "Default Colour Pane Model";

    // linkOption: fill and line can be linked and edited together; paletteOption: the triangle stays upright.
    explicit ColourPane(bool linkOption = false, bool paletteOption = true);
    ~ColourPane() override;

    void SetDocumentView(CVantilDoc* document, CVantilView* view) override;
    void OnUpdatePane(int hint, OCObject* hintObject) override;
    void OnDeferredRefresh() override;
    int GetHelpContext() const override { return 130; }
    int GetShowHideCommand() const override { return 1905; }
    // "PopupMenu_ColourPane": Add to Palette, Add to Palette (Linked) and Automatically Add To Document Palette.
    CMenu* GetPaneMenu() override;

    // ---- Models ----
    // Shows the model (0..6); -1 and the model shown are ignored.
    void SetColourModel(int index);
    int GetColourModel() const { return m_model; }
    OrvexUiGdi::ColourControl* GetModelControl(int index) const;
    OrvexUiGdi::ColourControl* GetCurrentControl() const { return GetModelControl(m_model); }
    // The colour of the model shown; null without one.
    const OrvexGDI::CColour* GetCurrentColour() const;

    // ---- State shown ----
    // Bit 0 the fill, bit 1 the line: what the display's selection and link say the edits reach.
    int GetTargetMask() const;
    void RefreshSelection();
    void RefreshTransparencyAndBlend();
    int GetSelectedBlendMode() const;
    void SelectBlendMode(int mode);

    // ---- Edits ----
    void OnColourChanged();
    void OnTransparencyChanged(bool dragging);
    void OnTransparencyCommit();
    void OnBlendModeChanged();
    // Puts a live preview back as it was, with no step; a drag still going on then ends without one.
    void CancelPreviews();
    bool IsPreviewing() const { return !m_colourSnapshot.IsEmpty() || !m_alphaSnapshot.IsEmpty(); }

    // ---- Palettes ----
    // kDocumentPalette, kPackPalette or kFirstAppPalette + n for the application's palette n.
    int GetPaletteIndex() const { return m_paletteIndex; }
    // Shows the palette of that index (negative ones show the document's).
    void SetPaletteIndex(int index);
    // The palette of the index: null for a pack without swatches or an application palette that is gone.
    IFillTable* GetCurrentPalette() const;
    // The pack's swatches, or the application palette of the same name, or else the document's palette.
    void SelectPalette(const IFillTable* palette);
    // Rebuilds the swatch grid; the pack's swatches, when there are none, leave the document's palette shown.
    void ReloadPaletteGrid();
    // Adds the colour to the current palette unless it holds it already (then says so and returns false).
    bool PaletteColourAdd(const OrvexGDI::CColour& colour);
    // Adds the colour to the document's own palette unless an equal colour is there already; said so unless
    // quiet. False when nothing was added.
    bool AddToDocumentPalette(const OrvexGDI::CColour& colour, bool quiet);
    // Asks (unless the left Ctrl key is down) and deletes the swatch; false when nothing was deleted.
    bool PaletteColourDelete(int index);
    // Edits the swatch's colour in the colour selector; false for Cancel.
    bool PaletteColourEdit(int index);
    // The colour selector on the swatch's colour (pure red without one); a colour the palette holds is refused
    // and the selector opens again. False for Cancel.
    bool PaletteColourAddFromEntry(int index);
    // The swatch's colour goes into the pack's swatches unless they hold it (then says so); false when not added.
    bool PaletteColourAddToPack(int index);
    // Whether the swatch menu offers the command over the swatch (-1: over no swatch).
    bool IsPaletteCommandEnabled(UINT command, int index) const;
    // Runs a swatch menu command on the swatch remembered by the last menu.
    void OnPaletteCommand(UINT command);
    void SetPaletteMenuCell(int index) { m_menuCell = index; }
    // "More...": the palette designer on the current palette; after OK the grid shows the palette chosen there.
    void OnMorePalettes();
    QPushButton* GetMoreButton() const { return m_more; }
    // A clicked swatch goes to what the view's colour choices reach, as one step (or the defaults).
    OrvexUiGdi::CGridCategoryCtrl* GetPaletteGrid() const;

    // ---- The eyedropper ----
    // A colour picked from the screen waits in the picked-colour button.
    void SetPickedColour(COLORREF colour);
    bool HasPickedColour() const { return m_hasPickedColour; }
    COLORREF GetPickedColour() const { return m_pickedColour; }
    // A gradient picked by the colour picker tool waits there instead, until another colour is picked.
    void SetPickedGradient(const OrvexGDI::CFill& gradient);
    const OrvexGDI::CFill* GetPickedGradient() const { return m_pickedGradient.get(); }
    // The colour picker tool's notification 36: a picked colour or gradient goes to the picked-colour button.
    void OnColourPickerHint(const OCObject* hintObject);
    // The picked colour or gradient goes to what the display targets, as one step (or the defaults).
    void OnApplyPickedColour();
    VNColourPickerCtrl* GetColourPicker() const { return m_picker; }
    QToolButton* GetPickedColourButton() const { return m_pickedButton; }

    ColourDisplayCtrl* GetDisplay() const { return m_display; }
    QComboBox* GetModelList() const { return m_modelList; }
    QComboBox* GetBlendList() const { return m_blendList; }
    QSlider* GetTransparencySlider() const { return m_slider; }
    QLineEdit* GetTransparencyField() const { return m_field; }

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void buildModels();
    void buildBlendList();
    void buildPaletteGrid();
    void connectChildren();
    void showModelForDisplayedColour();
    void showTransparencyText(int sliderValue);
    void sendColour(int mask, const OrvexGDI::CColour& colour, int blendMode);
    bool hasSelection() const;
    void previewColour(int mask);
    void previewTransparency(int mask);
    // Runs change on the objects with the render thread held off, then redraws the selection.
    void changeLive(const std::function<void()>& change);
    void restore(CFillVisitor& snapshot);
    void takeSnapshot(CFillVisitor& snapshot, int mask, bool descend);
    void redrawSelection();
    void focusView();
    void onFocusChanged(QWidget* now);
    void setDefaultsAlpha(int mask, int alpha);
    void setDefaultsBlend(int mask, int mode);
    // The document's defaults, null without a document.
    CObjectDefaults* documentDefaults() const;
    void showPaletteMenu(const QPoint& gridPoint);
    // The palette the grid shows: the current one, or the document's in place of empty pack swatches.
    IFillTable* shownPalette() const;
    void onAssetsChanged(OCObject* hintObject);
    void notifyPaletteChanged();

    bool m_linkOption;
    bool m_paletteOption;
    int m_model = -1;
    int m_previousModel = -1;
    std::array<OrvexUiGdi::ColourControl*, 7> m_models{};   // children of the pane's window
    ColourDisplayCtrl* m_display = nullptr;
    QComboBox* m_modelList = nullptr;
    QComboBox* m_blendList = nullptr;
    QSlider* m_slider = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_transparencyLabel = nullptr;
    QLabel* m_blendLabel = nullptr;
    FillGrid* m_palette = nullptr;
    QPushButton* m_more = nullptr;
    int m_paletteIndex = kDocumentPalette;
    int m_menuCell = -1;
    VNColourPickerCtrl* m_picker = nullptr;
    QToolButton* m_pickedButton = nullptr;
    COLORREF m_pickedColour = 0;
    bool m_hasPickedColour = false;
    std::unique_ptr<OrvexGDI::CFill> m_pickedGradient;
    CFillVisitor m_colourSnapshot;
    CFillVisitor m_alphaSnapshot;
    // Set while the pane sends an edit, whose hints must not switch the model or refresh from the selection.
    bool m_applying = false;
    bool m_committing = false;
    // A preview broken off while its drag goes on: the drag's end makes no step.
    bool m_dragCancelled = false;
    bool m_redrawing = false;
    int m_alphaDragStart = -1;
    QMetaObject::Connection m_focusWatch;
};
