#pragma once
// CLineStyleChain: the items of a chain laid end to end along the path, each centred on it and turned with it,
// from the start of each sub-path for as long as whole items fit.
#include "platform/gdi/LineStyle.h"

namespace OrvexGDI {

class CChain;

class CLineStyleChain : public CLineStyle {
    OC_DECLARE_DYNCREATE()
public:
    CLineStyleChain();
    CLineStyleChain(const CLineStyleChain& other);
    CLineStyleChain& operator=(const CLineStyleChain& other);
    ~CLineStyleChain() override;
    std::unique_ptr<CLineStyle> Clone() const override;

    // A copy of chain is kept (none for null).
    const CChain* GetChain() const { return m_chain.get(); }
    void SetChain(const CChain* chain);

    // The chain's items where Stroke lays them, each as OnDisplayListItem (the transform from the item's own units
    // into the outline's, the chain, the item's index); nothing without a chain.
    void Generate(const O2DOutline& outline, CLineStyleVisitor& visitor) const override;

    // Persist: the chain as the object child "Chain" besides the line style's.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    void CopyOwnMasked(const CLineStyle& other, int mask) override;
    bool OwnEqualMasked(const CLineStyle& other, int mask) const override;
    size_t OwnHash() const override;
    void StrokeBody(cairo_t* cr, double width) const override;
    double ExtraReach() const override;

private:
    std::unique_ptr<CChain> m_chain;
};

} // namespace OrvexGDI

using OrvexGDI::CLineStyleChain;
