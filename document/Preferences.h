#pragma once
// CPreferences: the application-wide user preferences, kept in the section "Preferences" of the user's
// settings. It also keeps the list of settings clients (the option objects that Save Settings saves, by
// category) and the named text-style keys. One object per process (Instance); values change on the
// user-interface thread only.
#include "document/DisplayOptions.h"
#include "document/PreferenceKeys.h"
#include "objects/DrawPreferences.h"
#include "platform/common/OCAttributesMgr.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <functional>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

class CPreferences;
class OCConfigurable;

namespace Lettrix {
class CGlyphAttsDelta;
class CParaAttsDelta;
} // namespace Lettrix

// One stored preference of the table in PreferenceKeys.h.
struct CPreferenceKey {
    using Field = std::variant<bool CPreferences::*, int CPreferences::*, double CPreferences::*, QString CPreferences::*>;
    using Value = std::variant<bool, int, double, QString>;

    const char* name;    // the registry value
    Field field;         // where the object keeps it
    Value def;           // what a missing value reads as
    bool written;        // false: read, never written
    // Values outside [minimum, maximum] read as the default; no range when minimum > maximum.
    int minimum = 1;
    int maximum = 0;
};

class CPreferences : public OCAttributesMgr, public CDrawPreferences {
public:
    // Save Settings categories (-1: always saved)
    static constexpr int kSaveCategoryCount = 7;
    static constexpr int kColoursCategory = 3;   // saved, never loaded

    // The process's preferences, made (not loaded) on first use.
    static CPreferences* Instance();

    // Holds the initial values and registers itself and CMisc as settings clients of category 0.
    CPreferences();
    ~CPreferences() override;
    CPreferences(const CPreferences&) = delete;
    CPreferences& operator=(const CPreferences&) = delete;

    // The stored values, in load and save order.
    static std::span<const CPreferenceKey> GetKeyTable();

    // Configurable
    QString GetDefaultKey() const override;   // "Preferences"
    bool LoadConfiguration(const QString& key) override;
    bool SaveConfiguration(const QString& key) const override;
    QString GetRuntimeClassName() const override;

    // Settings clients. A client must be removed before it is destroyed.
    void AddSettingsClient(OCConfigurable* configurable, int category);
    // Removes every entry of the configurable.
    void RemoveSettingsClient(OCConfigurable* configurable);
    // Loads every client (but those of the colours category), then "Save On Exit" and the category flags.
    void LoadSettings();
    // Saves every client whose category is -1 or switched on, then "Save On Exit" and the category flags.
    void SaveSettings();
    bool GetSaveOnExit() const { return m_saveOnExit; }
    void SetSaveOnExit(bool save) { m_saveOnExit = save; }
    // True for -1, else the flag; false for an unknown category.
    bool GetSaveCategory(int category) const;
    void SetSaveCategory(int category, bool save);
    // Whether the exit step saves clients of the category.
    bool IsSaveOnExitFor(int category) const;

    // Display options: notifying setters hand every change to this broadcast (the application sends it to
    // every open document). Returns the broadcast it replaces.
    using DisplayOptionsBroadcast = std::function<void(const CDisplayOptions&)>;
    DisplayOptionsBroadcast SetDisplayOptionsBroadcast(DisplayOptionsBroadcast broadcast);

    // Text-style keys: a pair of attribute deltas stored by name.
    void SetTextStyleKey(const QString& name, const CPtr<Lettrix::CParaAttsDelta>& paraDelta,
                         const CPtr<Lettrix::CGlyphAttsDelta>& glyphDelta);
    // False (outputs untouched) when no text-style key has that name.
    bool GetTextStyleKey(const QString& name, CPtr<Lettrix::CParaAttsDelta>& paraDelta,
                         CPtr<Lettrix::CGlyphAttsDelta>& glyphDelta) const;

    // Values that have their own reading
    // "Edit All Layers", in effect only while "View All Layers" is on.
    bool IsEditAllLayers() const { return m_ViewAllLayers && m_EditAllLayers; }
    // "Auto Expand Style" as its flag: 0 → 0x100000, 1 → 0, 2 → 0x40000, 3 → 0x80000, others 0.
    int GetAutoExpandStyle() const { return GetAutoExpandStyle(m_AutoExpandStyle); }
    // "Auto Expand Style" as stored: the tab animation's index.
    int GetAutoExpandStyleIndex() const { return m_AutoExpandStyle; }
    static int GetAutoExpandStyle(int index);
    // Both tile overlaps read from "Print Tile Overlap"; the first is the one stored.
    int GetPrintTileOverlapY() const { return m_PrintTileOverlapY; }
    // The largest side, in pixels, of a layer-effect raster.
    int GetEffectBitmapLimit() const { return m_effectBitmapLimit; }
    void SetEffectBitmapLimit(int limit) { m_effectBitmapLimit = limit; }

    // CDrawPreferences
    bool ShowsTextFrames() const override { return GetTextFrames(); }
    int GetEffectRasterLimit() const override { return GetEffectBitmapLimit(); }
    bool DrawsFilterEffects() const override { return GetDrawFilterEffects(); }

    // The values of the table
    template <class T>
    using Arg = std::conditional_t<std::is_same_v<T, QString>, const QString&, T>;
#define MIVORA_PREF_GETTER(T, Name) T Get##Name() const { return m_##Name; }
#define MIVORA_PREF_SETTER(T, Name) void Set##Name(Arg<T> value) { m_##Name = value; }
#define MIVORA_PREF_ACCESS_Get(T, Name) MIVORA_PREF_GETTER(T, Name)
#define MIVORA_PREF_ACCESS_ReadOnly(T, Name) MIVORA_PREF_GETTER(T, Name)
#define MIVORA_PREF_ACCESS_GetSet(T, Name) MIVORA_PREF_GETTER(T, Name) MIVORA_PREF_SETTER(T, Name)
#define MIVORA_PREF_ACCESS_SetOnly(T, Name) MIVORA_PREF_SETTER(T, Name)
#define MIVORA_PREF_ACCESS_Notify(T, Name) MIVORA_PREF_GETTER(T, Name) void Set##Name(Arg<T> value);
#define MIVORA_PREF_ACCESSORS(T, Name, key, def, initial, access) MIVORA_PREF_ACCESS_##access(T, Name)
    MIVORA_PREFERENCE_KEYS(MIVORA_PREF_ACCESSORS)
#undef MIVORA_PREF_ACCESSORS
#undef MIVORA_PREF_ACCESS_Notify
#undef MIVORA_PREF_ACCESS_SetOnly
#undef MIVORA_PREF_ACCESS_GetSet
#undef MIVORA_PREF_ACCESS_ReadOnly
#undef MIVORA_PREF_ACCESS_Get
#undef MIVORA_PREF_SETTER
#undef MIVORA_PREF_GETTER

private:
    int m_effectBitmapLimit = 4000;
    struct SettingsClient {
        OCConfigurable* configurable;   // not owned
        int category;
    };

    void broadcast(const CDisplayOptions& change) const;
    void notifySnapping() const;
    void notifyGuides() const;

    template <class T, class V>
    static T initialValue(V value)
    {
        if constexpr (std::is_same_v<T, QString>)
            return QString::fromUtf8(value);
        else
            return static_cast<T>(value);
    }

#define MIVORA_PREF_FIELD(T, Name, key, def, initial, access) T m_##Name = initialValue<T>(initial);
    MIVORA_PREFERENCE_KEYS(MIVORA_PREF_FIELD)
#undef MIVORA_PREF_FIELD

    int m_PrintTileOverlapY = 0;
    bool m_saveOnExit = false;
    bool m_saveCategories[kSaveCategoryCount] = {};
    std::vector<SettingsClient> m_clients;
    DisplayOptionsBroadcast m_broadcast;
};
