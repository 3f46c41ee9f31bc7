#pragma once
// CColourTableVn: a palette, an ordered list of named colours of any kind. Filled from an imported palette
// file, from stored properties, or from the registry (section "Colours", value "ColourTable"); a table with
// nothing usable stored takes the built-in palette.
#include "platform/common/Configurable.h"
#include "platform/common/OCObject.h"
#include "platform/gdi/Colour.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <memory>
#include <vector>

namespace OrvexGDI {
class CColourVisitor;
}

class CColourTableVn : public OCObject, public virtual Kernel::CRefCount, public CConfigurableFromRegistry {
    OC_DECLARE_DYNCREATE()
public:
    CColourTableVn() = default;
    // One copy of each of other's colours, in order.
    CColourTableVn(const CColourTableVn& other);
    ~CColourTableVn() override;
    virtual CPtr<CColourTableVn> Clone() const;

    // Colours (a slot is empty where a stored item was no colour; readers skip empty slots)
    int GetCount() const { return int(m_colours.size()); }
    // The colour at index, or null for an empty slot or a bad index.
    const CColour* GetColour(int index) const;
    // Appends a copy of colour.
    void AddColour(const CColour& colour);
    // Replaces the colour at index by a copy of colour; a bad index is a failed check.
    virtual void SetColour(int index, const CColour& colour);
    void RemoveAll();
    // Passes the visitor to every colour in order; true when any visit answered true.
    virtual bool AcceptColourVisitor(OrvexGDI::CColourVisitor& visitor);

    // Reads a palette file (a property archive of a colour table) in place of the colours. False, the table
    // unchanged, for a file that is missing, truncated or of another kind.
    bool LoadFromFile(const QString& path);

    // CConfigurableSerializable
    QString GetDefaultKey() const override { return QStringLiteral("Colours"); }
    QString GetValueName() const override { return QStringLiteral("ColourTable"); }
    QString GetObjectRuntimeClass() const override { return GetRuntimeClassName(); }
    // The built-in palette: the registration colour, eight named basic colours, 39 unnamed ones.
    void ResetToDefaults() override;
    void ClearBeforeLoad() override { RemoveAll(); }

    // Persist: the colours as the list "colours", one item per colour (an empty item for an empty slot).
    // Accepts data written by the other colour-table classes.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    bool IsValidClassName(const QString& name) const override;

protected:
    std::vector<std::unique_ptr<CColour>> m_colours;
};
