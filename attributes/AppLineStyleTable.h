#pragma once
// CAppLineStyleTable: the program's preset line styles (plain, dashed, double and calligraphic lines, and the
// patterned lines with arrowheads), kept in the registry (section "LineStyles", value "LineStyleTable"). A
// table with nothing usable stored takes the built-in presets; stored data that cannot be read is left as it
// is until the table is saved.
#include "platform/common/Configurable.h"
#include "platform/common/OCObject.h"
#include "platform/gdi/LineStyle.h"

#include <memory>
#include <vector>

class CAppLineStyleTable : public OCObject, public CConfigurableFromRegistry {
    OC_DECLARE_DYNCREATE()
public:
    // Every table reads itself from the registry when made.
    CAppLineStyleTable();
    ~CAppLineStyleTable() override;
    CAppLineStyleTable(const CAppLineStyleTable&) = delete;
    CAppLineStyleTable& operator=(const CAppLineStyleTable&) = delete;

    // The table of the process, made on first use (any thread).
    static CAppLineStyleTable& Instance();

    // Styles (a slot is empty where a stored item was no line style)
    int GetCount() const { return int(m_styles.size()); }
    // The style at index, or null for an empty slot or a bad index.
    const CLineStyle* GetStyle(int index) const;
    void RemoveAll() { m_styles.clear(); }

    // Writes the table to the registry; false when it could not be stored.
    bool SaveToRegistry() const { return SaveConfiguration(GetDefaultKey()); }

    // CConfigurableSerializable
    QString GetDefaultKey() const override { return QStringLiteral("LineStyles"); }
    QString GetValueName() const override { return QStringLiteral("LineStyleTable"); }
    QString GetObjectRuntimeClass() const override { return GetRuntimeClassName(); }
    // None; the six patterns; four double lines; a calligraphic line; then each pattern with each arrowhead at
    // one end and each tail or marker (or nothing) at the other: 228 styles.
    void ResetToDefaults() override;
    void ClearBeforeLoad() override { RemoveAll(); }

    // Persist: the styles as the list "Styles". A table without that list is not read.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    struct Pattern;
    void AddPatternStyle(const Pattern& pattern, int startEnd, int finishEnd);
    void AddDoubleLineStyle(int kind, int startEnd, int finishEnd);
    void AddWithEnds(std::unique_ptr<CLineStyle> style, int startEnd, int finishEnd);

    std::vector<std::unique_ptr<CLineStyle>> m_styles;
};
