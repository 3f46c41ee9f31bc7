#pragma once
// CSoloModeDialog: the small modeless bar that goes with solo mode in a view: "Solo" enters a further level on
// the selection, "Unsolo" goes back one, and a strip holds one item per entered level, outermost first;
// clicking item k returns to level k - 1 (the first leaves solo mode). Each view owns one; the solo commands
// show it on entering and hide it on leaving. The bar keeps its items and button states here; its window
// and thumbnails come with its layout.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <vector>

class CContainerDo;
class CSelection;
class CSoloModeManager;
class ISoloModeHost;

class CSoloModeDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7096;
    static constexpr int kSoloButton = 4986;
    static constexpr int kUnsoloButton = 4981;
    static constexpr int kStrip = 4982;

    explicit CSoloModeDialog(QWidget* parent = nullptr);
    ~CSoloModeDialog() override;

    // The solo mode the bar follows and the view that holds it (for the document's selection).
    void SetSoloMode(CSoloModeManager* solo, ISoloModeHost* host)
    {
        m_solo = solo;
        m_host = host;
    }

    // Places the bar the first time, shows it and adds the item of the current level.
    void Show();
    // Removes every item and hides the bar.
    void Hide();
    bool IsShown() const { return m_shown; }
    bool IsPositioned() const { return m_positioned; }

    // The view's notices, while the bar shows: a selection change or a closed group updates the buttons.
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

private:
    void updateButtons();
    void addCurrentLevelItem();
    // The shown document's selection; null without one.
    CSelection* selection() const;

    // Not owned: the view owns the bar and both of these.
    CSoloModeManager* m_solo = nullptr;
    ISoloModeHost* m_host = nullptr;
    std::vector<CPtr<CContainerDo>> m_items;
    bool m_positioned = false;
    bool m_shown = false;
    bool m_soloEnabled = false;
    bool m_unsoloEnabled = false;
};
