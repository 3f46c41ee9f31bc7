#pragma once
// CLineTable: the older table of line presets (a pattern with an end kind at each end), kept for settings that
// hold one, under the value "Lines" of a registry section. Its entries have no property form, so what it
// stores carries none; a load that finds no entries takes the built-in presets, and stored data is never
// overwritten by a load.
#include "attributes/LineTableEntry.h"
#include "platform/common/OCConfigurable.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QString>

#include <vector>

class CLineTable : public OCObject, public OCConfigurable, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    CLineTable() = default;

    // Entries
    int GetCount() const { return int(m_entries.size()); }
    // The entry at index; null for a bad index.
    const CLineTableEntry* GetEntry(int index) const;
    // Appends the 132 presets (existing entries stay): the six plain lines, then per pattern the seven start
    // ends, the seven finish ends and the seven matching pairs.
    virtual void ResetToDefaults();

    // OCConfigurable: the section is the key member.
    QString GetDefaultKey() const override { return m_key; }
    void SetKey(const QString& key) { m_key = key; }
    bool SaveConfiguration(const QString& section) const override;
    // Reads value "Lines" of section; false, with the presets in place, when nothing usable was stored (the
    // presets are written only when nothing was stored at all).
    bool LoadConfiguration(const QString& section) override;

    // No property form: both report a failed check and succeed without writing or reading.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    QString m_key;
    std::vector<CLineTableEntry> m_entries;
};
