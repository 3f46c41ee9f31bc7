#pragma once
// CColour: a colour as fills, palettes and line ends hold it: a value of its kind, a name, a tint and an alpha.
// Values are COLORREF (0x00BBGGRR); only the drawing code of this module swaps channels.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <cstddef>
#include <memory>

class OCInterpolater;

namespace OrvexGDI {

class CColourVisitor;
class CGDIColourTransform;

class CColour : public OCObject, public virtual IPropHandler {
public:
    // Comparison flags of IsEqual and EqualColourValue.
    enum CompareFlags {
        CompareAll = 0,        // same class, name and value
        CompareValueOnly = 2,  // same resolved RGB, alpha and tint; any class or name
    };
    static constexpr int kMinTint = -100;
    static constexpr int kMaxTint = 100;

    ~CColour() override = default;

    // Create
    virtual std::unique_ptr<CColour> Clone() const = 0;

    // Values
    // The value of the colour's kind, before its tint.
    virtual COLORREF GetUntintedRGB() const = 0;
    // The tinted value.
    COLORREF GetRGB() const { return GetTintedRGB(m_tint); }
    // The tinted value as the transform's device shows it (CMYK colours from their CMYK value); the plain
    // value without a transform.
    COLORREF GetRGB(const CGDIColourTransform* transform) const;
    // The tinted value as 0x00RRGGBB.
    COLORREF GetBGR() const;
    // The untinted value with tint t: t > 0 mixes towards white by t %, t < 0 towards black; t is clamped to
    // -100..100.
    COLORREF GetTintedRGB(int t) const;
    // Packed C << 24 | M << 16 | Y << 8 | K, one byte each: for colours kept as RGB, the tinted value through
    // the installed CMYK transform (CCMYK_Mapper).
    virtual DWORD GetCMYK() const;
    // Whether the colour's own value is CMYK (so editors show GetCMYK rather than the RGB value).
    virtual bool PrefersCMYK() const { return false; }
    // Whether the colour prints as an ink of its own (a spot colour).
    virtual bool IsSpot() const { return false; }
    // (299 R + 587 G + 114 B + 500) / 1000 of the tinted value: grey level L gives L.
    int GetIntensity() const;
    int GetTint() const { return m_tint; }
    // Clamped to GetMinTint()..100.
    void SetTint(int tint);
    // -100, or 0 for kinds that only tint towards white.
    virtual int GetMinTint() const { return kMinTint; }
    BYTE GetAlpha() const { return m_alpha; }
    void SetAlpha(BYTE alpha) { m_alpha = alpha; }
    // The value becomes 0xFFFFFF minus the value (kinds without a value of their own keep it).
    virtual void Invert() {}

    // Names
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    virtual QString GetDisplayName() const { return m_name; }
    // The colour this one stands for: itself, or the end of a chain of references.
    virtual const CColour& GetColour() const { return *this; }
    virtual bool IsRegistration() const { return false; }

    // Compare (see CompareFlags)
    virtual bool EqualColourValue(const CColour& other, int flags) const;
    bool IsEqual(const CColour& other, int flags) const { return EqualColourValue(other, flags); }
    bool operator==(const CColour& other) const { return IsEqual(other, CompareAll); }
    // From the untinted value, tint and alpha; the name is left out.
    virtual size_t GetHash() const;

    // Tween
    // A new colour at the interpolater's position between this (0) and other (1), travelling as its colour
    // mode says (straight through RGB, or round the hue circle keeping saturation and lightness on a line).
    // Two grey levels give a grey level; alpha is interpolated. The result has no name and no tint.
    std::unique_ptr<CColour> MakeTween(const CColour& other, const OCInterpolater& interp) const;

    // One Visit... of the visitor for the colour's class; false unless the visitor changed or used it.
    virtual bool Accept(CColourVisitor& visitor) = 0;

    // Persist: "Name", "Tint", "Alpha".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    CColour() = default;
    CColour(const QString& name, int tint, BYTE alpha);
    CColour(const CColour&) = default;
    CColour& operator=(const CColour&) = default;

private:
    QString m_name;
    int m_tint = 0;
    BYTE m_alpha = 255;
};

// Mixes a and b channel by channel: f = 0 gives a, 1 gives b; rounded.
COLORREF MixRGB(COLORREF a, COLORREF b, double f);

} // namespace OrvexGDI

using OrvexGDI::CColour;
