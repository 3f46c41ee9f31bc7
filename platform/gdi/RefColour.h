#pragma once
// CRefColour: a named colour that stands for a reference colour which a subclass supplies. Its value is the
// reference's (tinted by the reference's own tint), then its own tint; RGB 0 without a reference.
#include "platform/gdi/Colour.h"

namespace OrvexGDI {

class CRefColour : public CColour {
public:
    // Reference (supplied by the subclass)
    // The reference colour itself, not a copy; null without one.
    virtual const CColour* GetReferenceColour() const = 0;
    // Whether other stands for an equal reference.
    virtual bool IsSameReference(const CColour& other) const = 0;
    // The reference's value; 0 without a reference.
    virtual COLORREF GetReferenceRGB() const = 0;
    // Replaces the reference by a copy of colour (none for null).
    virtual void SetReferenceColour(const CColour* colour) = 0;

    // Resolved through the reference
    COLORREF GetUntintedRGB() const override { return GetReferenceRGB(); }
    // The end of the chain of references; this colour without a reference.
    const CColour& GetColour() const override;
    // A reference kept as inks gives its inks, tinted by this colour's tint.
    DWORD GetCMYK() const override;
    bool PrefersCMYK() const override;
    bool IsSpot() const override;
    // Inverts the reference.
    void Invert() override;
    bool Accept(CColourVisitor& visitor) override;

protected:
    CRefColour() = default;
    CRefColour(const QString& name, int tint);
    CRefColour(const CRefColour&) = default;
    CRefColour& operator=(const CRefColour&) = default;
};

} // namespace OrvexGDI

using OrvexGDI::CRefColour;
