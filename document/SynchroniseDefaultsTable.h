#pragma once
// CSynchroniseDefaultsTable: which attributes of the single selected object follow into the object defaults of
// its kind while "Synchronize Defaults" is on. Kept in the user's settings, section "Preferences", binary value
// "Synchronize Defaults Options".
#include "platform/common/Configurable.h"
#include "platform/common/OCObject.h"

#include <vector>

enum SynchroniseSwitch {
    SyncFillColour = 0,
    SyncLineColour = 1,
    SyncTextFillColour = 2,     // kept and shown, not consulted
    SyncLineStyle = 3,
    SyncTransparency = 4,
    SyncBrushTransparency = 5,
    SyncDimensionLines = 6,
    SyncTextAttributes = 7,
    SyncFilterEffects = 8,
    SyncThreeD = 9,             // not shown in the dialog
    SyncSwitchCount = 10,
};

class CSynchroniseDefaultsTable : public OCObject, public CConfigurableFromRegistry {
    OC_DECLARE_DYNCREATE()
public:
    // The process's table, loaded on first use.
    static CSynchroniseDefaultsTable* Instance();

    // Loads the table from the user's settings.
    CSynchroniseDefaultsTable();

    // False for an index outside the table; setting one is ignored.
    bool GetSwitch(int index) const;
    void SetSwitch(int index, bool value);
    int GetSwitchCount() const { return static_cast<int>(m_switches.size()); }

    // Configurable
    QString GetDefaultKey() const override;          // "Preferences"
    QString GetValueName() const override;           // "Synchronize Defaults Options"
    QString GetObjectRuntimeClass() const override;
    void ResetToDefaults() override;

    // The list "Defaults", one item per switch.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<bool> m_switches;
};
