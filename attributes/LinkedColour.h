#pragma once
// CLinkedColour: a named colour that stands for a reference colour of the palette; fills and palettes hold it,
// and what it shows is its reference (tinted by its own tint).
#include "platform/gdi/RefColour.h"

#include <memory>

class CLinkedColour : public OrvexGDI::CRefColour {
    OC_DECLARE_DYNCREATE()
public:
    // Create: the reference is a copy of colour (none for null).
    CLinkedColour() = default;
    explicit CLinkedColour(const CColour* colour);
    CLinkedColour(const CColour* colour, const QString& name, int tint);
    CLinkedColour(const CLinkedColour& other);
    CLinkedColour& operator=(const CLinkedColour& other);
    ~CLinkedColour() override;
    std::unique_ptr<CColour> Clone() const override;

    // CRefColour
    // The reference itself; null without one.
    const CColour* GetReferenceColour() const override { return m_reference.get(); }
    // Another linked colour whose reference has the same value; false when either has no reference.
    bool IsSameReference(const CColour& other) const override;
    // The reference's tinted value; 0 without a reference.
    COLORREF GetReferenceRGB() const override;
    void SetReferenceColour(const CColour* colour) override;

    // CColour
    // Visitors that are also colour-scheme visitors (ILinkedColourVisitor) get VisitLinkedColour; others
    // VisitRefColour.
    bool Accept(OrvexGDI::CColourVisitor& visitor) override;
    // The reference's hash; 0 without a reference.
    size_t GetHash() const override;
    // The base comparison; against another linked colour also equal references (by value) and equal tints.
    bool EqualColourValue(const CColour& other, int flags) const override;
    // The name of the colour the reference resolves to; this colour's own name without a reference.
    QString GetDisplayName() const override;

    // Persist: the reference as the object child "RefColour", left out without a reference unless the node
    // writes defaults (then empty).
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::unique_ptr<CColour> m_reference;
};
