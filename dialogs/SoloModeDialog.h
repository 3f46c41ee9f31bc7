#pragma once
// CSoloModeDialog: the small floating bar that goes with solo mode in a view: "Solo" enters a further level on
// the selection, "Unsolo" goes back one, and a strip holds one thumbnail per entered level, outermost first, each
// showing where that level's group lies; clicking thumbnail k returns to level k - 1 (the first leaves solo
// mode). Each view owns one; the solo commands show it on entering and hide it on leaving. Its window is made
// when it first shows, so that a view that never enters solo mode never makes one.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QPointer>

#include <memory>
#include <vector>

class CContainerDo;
class CInsertPictureListInfo;
class CPreviewCacheInfo;
class CSelection;
class CSoloModeManager;
class FlexiDlgButton;
class ISoloModeHost;
class OUIStripCtrl;

class CSoloModeDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7096;
    static constexpr int kSoloButton = 4986;
    static constexpr int kUnsoloButton = 4981;
    static constexpr int kStrip = 4982;
    static constexpr UINT kSoloTooltip = 2072;
    static constexpr UINT kUnsoloTooltip = 2074;
    static constexpr int kFadeMs = 200;
    // How far the bar first sits inside the view's lower right corner, in pixels either way.
    static constexpr int kViewInset = 25;

    explicit CSoloModeDialog(QWidget* parent = nullptr);
    ~CSoloModeDialog() override;

    // The solo mode the bar follows and the view that holds it (for the document's selection).
    void SetSoloMode(CSoloModeManager* solo, ISoloModeHost* host)
    {
        m_solo = solo;
        m_host = host;
    }
    // The view's window: the bar floats above it, is first placed in its corner and gives it the keyboard back.
    // The view lives longer than its bar.
    void SetViewWindow(CWnd* view);

    // Places the bar the first time, fades it in and gives it an item for every level entered.
    void Show();
    // Removes every item and fades the bar out.
    void Hide();
    // The bar goes with its view: another project's window in front takes it off the screen, and it comes back
    // when its view does, solo mode unchanged.
    void OnViewActivated(bool active);
    bool IsShown() const { return m_shown; }
    bool IsPositioned() const { return m_positioned; }

    // The view's notices, while the bar shows: a selection change updates the buttons, a closed command group
    // refreshes the thumbnails too.
    void OnViewUpdate(int hint);
    // Leaves count levels and drops as many items from the end; hides the bar once solo mode is left.
    void PopLevels(int count);

    // The bar's own controls.
    void OnSolo();
    void OnUnsolo() { PopLevels(1); }
    void OnThumbnailClicked(int index);

    bool IsSoloEnabled() const { return m_soloEnabled; }
    bool IsUnsoloEnabled() const { return m_unsoloEnabled; }
    // The items of the strip: the level each stands for, outermost first.
    int GetItemCount() const { return int(m_items.size()); }
    const std::vector<CPtr<CContainerDo>>& GetItems() const { return m_items; }

    // The window's parts; null before the bar first showed.
    OUIStripCtrl* GetStrip() const;
    FlexiDlgButton* GetSoloButton() const;
    FlexiDlgButton* GetUnsoloButton() const;
    // Shown and not fading out.
    bool IsBarVisible() const;

    // Where a level's thumbnail comes from: the group's parent container, or the spread of its layer when it
    // has none; null for a level whose layer has no spread.
    static CPreviewCacheInfo* GetPreviewSource(const CContainerDo& level);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The bar's close box (and Escape in it) leaves solo mode: the bar goes with solo mode, not on its own.
    void OnCancel() override;
    void OnOK() override {}

private:
    bool ensureWindow();
    void updateButtons();
    // Adds an item for every level of the solo stack the strip does not hold yet.
    void addMissingLevelItems();
    void removeLastItems(int count);
    void removeAllItems();
    void requestPreview(CPreviewCacheInfo* source, CInsertPictureListInfo* item);
    void onPreviewArrived(CPreviewCacheInfo* source);
    void refreshPreviews();
    void fadeTo(double opacity, bool hideAfter);
    void giveFocusBack();
    // The shown document's selection; null without one.
    CSelection* selection() const;

    // Not owned: the view owns the bar and both of these.
    CSoloModeManager* m_solo = nullptr;
    ISoloModeHost* m_host = nullptr;
    CWnd* m_view = nullptr;
    QPointer<QWidget> m_viewWindow;
    QPointer<OUIStripCtrl> m_strip;
    QPointer<FlexiDlgButton> m_soloButton;
    QPointer<FlexiDlgButton> m_unsoloButton;
    std::vector<CPtr<CContainerDo>> m_items;
    // Previews arrive later; they reach the bar only while it lives.
    std::shared_ptr<bool> m_alive;
    bool m_positioned = false;
    bool m_shown = false;
    bool m_soloEnabled = false;
    bool m_unsoloEnabled = false;
};
