#pragma once
// OCPaperSize: a sheet of paper: its paper code (the Windows paper codes: 1 Letter, 9 A4, ...; 256 custom),
// its extent in portrait (the shorter side across) in 1/72000 inch, and whether it is used portrait.
#include "platform/win/Size.h"

#include <QtGlobal>

class OCPaperSize {
public:
    static constexpr qint16 kLetter = 1;
    static constexpr qint16 kA4 = 9;
    static constexpr qint16 kCustom = 256;

    // Create
    OCPaperSize() = default;
    // A known paper code, portrait; an unknown code gives an empty custom sheet.
    static OCPaperSize FromCode(qint16 code);
    // A custom sheet of that extent; portrait unless it is wider than high.
    static OCPaperSize FromSize(const CSize& size);

    // Inspect
    qint16 GetCode() const { return m_code; }
    bool IsPortrait() const { return m_portrait; }
    // The extent as used: width and height swapped for landscape.
    CSize AsCSize() const;

    // Change
    void SetIsPortrait(bool portrait) { m_portrait = portrait; }

    friend bool operator==(const OCPaperSize&, const OCPaperSize&) = default;

private:
    OCPaperSize(qint16 code, const CSize& portraitSize, bool portrait)
        : m_code(code), m_size(portraitSize), m_portrait(portrait) {}

    qint16 m_code = kCustom;
    CSize m_size;          // shorter side first
    bool m_portrait = true;
};
