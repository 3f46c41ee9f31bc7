#pragma once
// CPageSizes: the configurable list of named paper sizes that page set-up and imports offer, kept in the
// registry value "Page Sizes" under "Custom Pages" and sorted by name after loading.
#include "platform/common/Configurable.h"
#include "document/PageSize.h"

#include <vector>

class CPageSizes : public CConfigurableFromRegistry, public OCObject {
    OC_DECLARE_DYNCREATE()
public:
    std::vector<CPageSize>& GetSizes() { return m_sizes; }
    const std::vector<CPageSize>& GetSizes() const { return m_sizes; }
    // Index of the first size matching width and height within 5 units, in either orientation; -1 for none.
    int FindSize(int width, int height) const;

    // Configurable
    QString GetDefaultKey() const override { return QStringLiteral("Custom Pages"); }
    QString GetValueName() const override { return QStringLiteral("Page Sizes"); }
    QString GetObjectRuntimeClass() const override { return GetRuntimeClassName(); }
    void ResetToDefaults() override;
    void ClearBeforeLoad() override { m_sizes.clear(); }
    bool LoadConfiguration(const QString& key) override;

    // IPropHandler: the list "PageSizeData", one item per size.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // Whether loading sorts the list by name.
    virtual bool SortsByName() const { return true; }

private:
    std::vector<CPageSize> m_sizes;
};
