#pragma once
// PressureProfileTable: the stroke pressure profiles a person picks from, one list for the process, kept in the
// user's settings under "Pressure Profiles"/"Profile Table". A first start (or a stored table that cannot be
// read) gives ten built-in profiles. CPressureInputResponseProfileTable is the same kind of list for named
// tablet-response presets, under "Pressure Response Table".
#include "platform/common/Configurable.h"
#include "platform/common/OCObject.h"

#include <memory>
#include <vector>

class O2DDblCurve;

namespace OrvexGDI {
class CPressureProfile;
}

class PressureProfileTable : public OCObject, public CConfigurableFromRegistry {
    OC_DECLARE_DYNCREATE()
public:
    PressureProfileTable();
    ~PressureProfileTable() override;

    // The stroke profiles; made empty on first use, loaded at start-up.
    static PressureProfileTable& Instance();

    int GetCount() const { return int(m_profiles.size()); }
    // Null outside the list.
    const OrvexGDI::CPressureProfile* GetProfile(int index) const;
    const O2DDblCurve* GetCurve(int index) const;
    // Appends a profile of a copy of curve; null is a failed check. With save the table is stored at once.
    bool AddProfile(const O2DDblCurve* curve, bool save, const QString& label);
    // An index outside the list is a failed check.
    bool RemoveProfile(int index, bool save);

    QString GetDefaultKey() const override;   // "Pressure Profiles"
    QString GetValueName() const override;    // "Profile Table"
    QString GetObjectRuntimeClass() const override { return GetRuntimeClassName(); }
    void ResetToDefaults() override;
    void ClearBeforeLoad() override;

    // Persist: "PressureProfiles", a list of profiles; the older "Profiles", a list of bare curves, is read too.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    void Append(const O2DDblCurve& curve, const QString& label);

private:
    std::vector<std::unique_ptr<OrvexGDI::CPressureProfile>> m_profiles;
};

class CPressureInputResponseProfileTable : public PressureProfileTable {
    OC_DECLARE_DYNCREATE()
public:
    static CPressureInputResponseProfileTable& Instance();
    QString GetValueName() const override;   // "Pressure Response Table"
    QString GetObjectRuntimeClass() const override { return GetRuntimeClassName(); }
    void ResetToDefaults() override;
};
