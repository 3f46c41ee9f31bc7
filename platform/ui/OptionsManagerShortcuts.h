#pragma once
// OUIOptionsManagerShortcuts: the options page that edits the keyboard shortcuts (OrvexACC). One context at a
// time shows its groups of commands; a chosen command lists its keys, a key pressed in the key field can be given
// to it (taking it from the command that had it), and a listed key removed. Every change acts on the running
// program at once; OK keeps the changes in the settings, SetCurrentProfile (on Cancel) puts back the keys the
// page started with. The page also holds the switch that makes the spacebar pan the view.
#include "platform/ui/OrvexACC.h"
#include "platform/ui/PageDlg.h"

#include <optional>

class QTreeWidgetItem;

class OUIOptionsManagerShortcuts : public OUIPageDlg {
public:
    static constexpr UINT kTemplateId = 7201;
    static constexpr int kContextComboId = 7211;
    static constexpr int kCommandTreeId = 7212;
    static constexpr int kKeyListId = 7213;
    static constexpr int kKeyFieldId = 7214;
    static constexpr int kAssignedToId = 7215;
    static constexpr int kAssignId = 7216;
    static constexpr int kRemoveId = 7217;
    static constexpr int kResetAllId = 7218;
    static constexpr int kPanId = 7219;

    explicit OUIOptionsManagerShortcuts(QWidget* parent = nullptr);

    // Puts back the keys the page started with.
    void SetCurrentProfile();
    // Keeps the keys in the settings and takes the pan switch.
    void OnOK() override;

    // What the page shows and edits
    int GetContext() const { return m_context; }
    void SelectContext(int context);
    // Selects the command in the tree; false when the shown context lacks it.
    bool SelectCommand(int commandId);
    int GetSelectedCommand() const;
    // The key field's key, as a key press there sets it.
    void SetPendingKey(const std::optional<OrvexACC::KeyStroke>& key);
    std::optional<OrvexACC::KeyStroke> GetPendingKey() const { return m_pendingKey; }
    // Gives the pending key to the selected command; removes the selected key; every key back to its default.
    void AssignPendingKey();
    void RemoveSelectedKey();
    void ResetAll();

    bool m_spacebarPan = false;

protected:
    BOOL OnInitDialog() override;

private:
    void fillContexts();
    void fillCommands();
    void fillKeys();
    void updateControls();
    void keysChanged();

    OrvexACC::ShortcutProfile m_startProfile;
    int m_context = 0;
    std::optional<OrvexACC::KeyStroke> m_pendingKey;
};
