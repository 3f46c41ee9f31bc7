#pragma once
// CMisc: the automatic-update settings, kept in the section "Misc" of the user's settings beside
// "Preferences". One object per process; a settings client of the preferences.
#include "platform/common/OCConfigurable.h"
#include "platform/common/OCObject.h"

class CMisc : public OCObject, public OCConfigurable {
public:
    static CMisc* Instance();

    CMisc() = default;

    QString GetRuntimeClassName() const override;
    QString GetDefaultKey() const override;   // "Misc"
    // Read and write "AutoUpdateEnabled" (default true) and "AutoUpdateInterval" (default 7) of section key.
    bool LoadConfiguration(const QString& key) override;
    bool SaveConfiguration(const QString& key) const override;

    bool GetAutoUpdateEnabled() const { return m_autoUpdateEnabled; }
    void SetAutoUpdateEnabled(bool enabled) { m_autoUpdateEnabled = enabled; }
    int GetAutoUpdateInterval() const { return m_autoUpdateInterval; }
    void SetAutoUpdateInterval(int interval) { m_autoUpdateInterval = interval; }

private:
    bool m_autoUpdateEnabled = true;
    int m_autoUpdateInterval = 7;
};
