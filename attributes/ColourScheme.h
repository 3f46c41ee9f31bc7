#pragma once
// CColourScheme: a named colour table whose colours are addressed by position; a colour linked to a scheme
// refers to the scheme's colour at a position. The application's default scheme is kept in the registry
// (section "Colours", value "DefaultScheme"). Replacing a colour makes the table no longer the named scheme.
#include "attributes/ColourTableVn.h"

#include <QString>

class CColourScheme : public CColourTableVn {
    OC_DECLARE_DYNCREATE()
public:
    CColourScheme() = default;
    CColourScheme(const CColourScheme& other) = default;
    CPtr<CColourTableVn> Clone() const override;

    QString GetSchemeName() const { return m_name; }
    void SetSchemeName(const QString& name) { m_name = name; }

    // Replaces the colour and clears the scheme name.
    void SetColour(int index, const CColour& colour) override;

    // CConfigurableSerializable
    QString GetValueName() const override { return QStringLiteral("DefaultScheme"); }
    // Ten colours named "Scheme Colour 1" to "Scheme Colour 10"; the scheme name stays.
    void ResetToDefaults() override;

    // Persist: the table's colours, then "name" (left out when empty).
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    QString m_name;
};
