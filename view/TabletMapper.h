#pragma once
// CTabletMapper: which command each control of each tablet runs, by tablet, control kind (8 express keys,
// 7 touch ring, 6 touch strip), control and function. Kept in the user's settings under "Tablet"/"Tablet Map".
// A tablet met for the first time gets the default assignments, in memory until the map is saved.
#include "platform/common/Configurable.h"
#include "platform/common/OCObject.h"

#include <cstdint>
#include <map>

struct TabletCommand {
    static constexpr int kDriverDefault = -1;
    enum Type { None = 0, ExpressKey = 1, TouchRing = 2, TouchStrip = 3 };
    int command = kDriverDefault;   // -1 leaves the control to the tablet's driver
    int type = None;
    friend bool operator==(const TabletCommand&, const TabletCommand&) = default;
};

class CTabletMapper : public OCObject, public CConfigurableFromRegistry {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr std::uint32_t kExpressKeys = 8;
    static constexpr std::uint32_t kTouchRing = 7;
    static constexpr std::uint32_t kTouchStrip = 6;

    // The stored command when all four keys are held (true); otherwise false and command {0, 0}.
    bool GetCommand(std::uint32_t tablet, std::uint32_t tag, std::uint32_t control, std::uint32_t function,
                    TabletCommand& command) const;
    // Stores the command, making the levels it needs.
    void SetCommand(std::uint32_t tablet, std::uint32_t tag, std::uint32_t control, std::uint32_t function,
                    const TabletCommand& command);
    bool HasTablet(std::uint32_t tablet) const;
    // The default keys, rings and strips for a tablet the map does not hold yet; nothing for a known one.
    void SetDefaultMap(std::uint32_t tablet);

    QString GetDefaultKey() const override;   // "Tablet"
    QString GetValueName() const override;    // "Tablet Map"
    QString GetObjectRuntimeClass() const override { return GetRuntimeClassName(); }
    // A map that cannot be read stays empty: the defaults come tablet by tablet.
    void ResetToDefaults() override { m_tablets.clear(); }
    void ClearBeforeLoad() override { m_tablets.clear(); }

    // Persist: "TabletMap", then "Map" at each further level, each entry an item with its key (first) and its
    // content (second); a command as "Command" and "Type". Entries without a key are dropped, and of two with one
    // key the first is kept.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    using Functions = std::map<std::uint32_t, TabletCommand>;
    using Controls = std::map<std::uint32_t, Functions>;
    using Tags = std::map<std::uint32_t, Controls>;
    std::map<std::uint32_t, Tags> m_tablets;
};
