#pragma once
// CChain: the items a chain line lays end to end along its path, each turned to follow the path. The program
// supplies the items (its display lists); this module places them.
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Rect.h"

#include <cstddef>
#include <memory>

class O2DLtBase;
class O2DLtGeneral;
typedef struct _cairo cairo_t;

namespace OrvexGDI {

class CColourVisitor;

class CChain : public virtual IPropHandler {
public:
    static constexpr double kDefaultSpacing = 36000.0;

    // spacing: the gap between neighbouring items, in document units.
    explicit CChain(double spacing = kDefaultSpacing);
    ~CChain() override;
    virtual std::unique_ptr<CChain> Clone() const = 0;

    // Items
    virtual int GetCount() const = 0;
    // The bounds of item i in its own units, mapped by t.
    virtual CRect GetItemBounds(const O2DLtGeneral& t, int i) const = 0;
    // Draws item i into cr, its own units mapped by t into cr's user space.
    virtual void DrawItem(cairo_t* cr, const O2DLtGeneral& t, int i) const = 0;
    // Same items and spacing.
    virtual bool IsEqual(const CChain& other) const = 0;
    virtual size_t GetHash() const = 0;

    // Attributes of the items
    virtual bool VisitAttributes(CColourVisitor&) { return false; }
    virtual void Transform(const O2DLtBase&) {}

    double GetSpacing() const { return m_spacing; }
    void SetSpacing(double spacing) { m_spacing = spacing; }

protected:
    CChain(const CChain&) = default;
    CChain& operator=(const CChain&) = default;

private:
    double m_spacing;
};

} // namespace OrvexGDI

using OrvexGDI::CChain;
