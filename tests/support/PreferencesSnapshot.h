#pragma once
// The process's preferences as they stood when the snapshot was made, put back when it goes: a test that loads
// the stored preferences or changes some leaves the next test the values it found. The values go back straight
// into their fields, so no view hears of the change (the test's views are gone by then).
#include "document/Preferences.h"

#include <type_traits>
#include <variant>
#include <vector>

class PreferencesSnapshot {
public:
    PreferencesSnapshot()
    {
        const CPreferences& preferences = *CPreferences::Instance();
        for (const CPreferenceKey& key : CPreferences::GetKeyTable())
            m_values.push_back(std::visit(
                [&preferences](auto field) -> CPreferenceKey::Value { return preferences.*field; }, key.field));
    }
    ~PreferencesSnapshot()
    {
        CPreferences& preferences = *CPreferences::Instance();
        const auto keys = CPreferences::GetKeyTable();
        for (size_t i = 0; i < keys.size() && i < m_values.size(); ++i)
            std::visit(
                [&preferences, &value = m_values[i]](auto field) {
                    using T = std::remove_cvref_t<decltype(preferences.*field)>;
                    preferences.*field = std::get<T>(value);
                },
                keys[i].field);
    }
    PreferencesSnapshot(const PreferencesSnapshot&) = delete;
    PreferencesSnapshot& operator=(const PreferencesSnapshot&) = delete;

private:
    std::vector<CPreferenceKey::Value> m_values;
};
