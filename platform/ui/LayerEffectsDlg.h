#pragma once
// OrvexUiGdi::CLayerEffectsDlg: the dialog base in which a person edits a set of raster layer effects. It lists
// the effects the program hands it, each with an Enable box, and shows one page of controls for the effect
// chosen in the list, beside a preview window the program fills. The program ties it to its document through
// the virtual operations: every change on a page or in an Enable box calls UpdateEffects (preview and
// document), OK calls ApplyToSelection, Cancel and Escape call RestoreSelection.
//
// OrvexUiGdi::CBaseLayerEffectDlg: one such page. It keeps its own copy of one effect, shows its values
// (lengths in points of 1000 units, angles in degrees, opacity in per cent) and changes the copy as a control
// changes, telling the dialog each time.
#include "platform/raster/LayerEffect.h"
#include "platform/ui/Dialog.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CLayerEffects;
class QListWidget;
class QStackedWidget;

namespace OrvexUiGdi {

class CBaseLayerEffectDlg : public QWidget {
public:
    // Control ids of the page's fields (each page has those its effect kind has).
    enum FieldId : int {
        kOpacityId = 1101,
        kColourId = 1102,
        kRadiusId = 1103,
        kIntensityId = 1104,
        kAngleId = 1105,
        kDistanceId = 1106,
        kSizeId = 1107,
        kDepthId = 1108,
        kLightAngleId = 1109,
        kElevationId = 1110,
        kShadowColourId = 1111,
        kWidthId = 1112,
    };

    // A page for the effect's kind, starting on a copy of effect.
    explicit CBaseLayerEffectDlg(const CLayerEffect& effect, QWidget* parent = nullptr);
    ~CBaseLayerEffectDlg() override;

    LayerEffectKind GetKind() const { return m_effect->GetKind(); }
    const CLayerEffect& GetEffect() const { return *m_effect; }
    // Takes a copy of effect (of the page's kind; another kind is refused) and shows it.
    void SetEffect(const CLayerEffect& effect);
    // Changes the page's effect as a person would through the controls, then tells the dialog.
    void ChangeEffect(const std::function<void(CLayerEffect&)>& change);

    // Whether the page has a field of that id.
    bool HasField(int id) const;

    // Told after each change (set by the dialog).
    std::function<void()> onChanged;
    // Asked when a colour button is clicked: true with the colour chosen.
    std::function<bool(COLORREF& colour, const QPoint& at)> chooseColour;

private:
    void build();
    void refresh();

    std::unique_ptr<CLayerEffect> m_effect;
    std::vector<std::function<void()>> m_refreshers;   // put the effect's values into the controls
    std::vector<int> m_fields;
    bool m_refreshing = false;
};

class CLayerEffectsDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7563;
    static constexpr int kEffectListId = 1001;
    static constexpr int kPagesId = 1002;
    static constexpr int kPreviewId = 1003;
    // Positions in the list's order.
    static constexpr int kEffectPositions = 11;

    explicit CLayerEffectsDlg(QWidget* parent = nullptr);
    ~CLayerEffectsDlg() override;

    // The effect kind at list position 0..10 (Unused outside).
    static LayerEffectKind IndexToEffect(int position);
    // The effect's name as the list shows it.
    static QString EffectName(LayerEffectKind kind);

    // ---- Pages ----
    int GetPageCount() const { return int(m_pages.size()); }
    CBaseLayerEffectDlg* GetPage(int index) const;
    // The page of that kind, or null.
    CBaseLayerEffectDlg* FindPage(LayerEffectKind kind) const;
    // The page shown (-1 with none).
    int GetCurrentPage() const;
    void SelectPage(int index);
    // Switches the effect of the page at index on or off, as its Enable box does.
    void EnablePage(int index, bool on);

    // ---- What the program completes ----
    // The working copy the pages are made from and stored into.
    virtual CLayerEffects* GetEffects() = 0;
    // Makes the pages (NewEffectDialog, AddDialog) and chooses the first one shown (SelectPage).
    virtual void CreateEffectPages() = 0;
    // A page changed: store the pages into the working copy and show it in the preview and, when asked, on
    // the document.
    virtual void UpdateEffects(bool updatePreview, bool updateDocument) = 0;
    virtual QString GetTitle() const = 0;
    // OK: the pages' effects become the selection's, as one step.
    virtual void ApplyToSelection() = 0;
    // Cancel: the selection gets back what it had.
    virtual void RestoreSelection() = 0;
    // A colour for a page's colour button; false when none was chosen.
    virtual bool ChooseColour(COLORREF& colour, const QPoint& at);
    // Whether kind gets a page; default every kind.
    virtual bool WantsPage(LayerEffectKind kind) const;

    void OnOK() override;
    void OnCancel() override;

protected:
    bool BuildWindow(QDialog& window) override;
    BOOL OnInitDialog() override;

    // A new page for effect (not yet added).
    std::unique_ptr<CBaseLayerEffectDlg> NewEffectDialog(const CLayerEffect& effect);
    // Adds page to the list and the page stack; its list position.
    int AddDialog(std::unique_ptr<CBaseLayerEffectDlg> page);
    // The window the program puts its preview into (while the dialog runs).
    QWidget* GetPreviewWindow() const { return m_previewHost; }

private:
    void pageChanged(CBaseLayerEffectDlg* page);
    void refreshEnableBox(int index);

    std::vector<CBaseLayerEffectDlg*> m_pages;   // owned by the page stack
    QListWidget* m_list = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_previewHost = nullptr;
    int m_current = -1;
    bool m_updatingList = false;
};

} // namespace OrvexUiGdi
