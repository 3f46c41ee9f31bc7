#pragma once
// Colour attributes: CColorAtt is what the engine asks of any fill (its colour); CColorRGBAtt is the plain
// colour the engine makes when the program's factory makes nothing richer.
#include "platform/textengine/Att.h"
#include "platform/win/WinTypes.h"

namespace Lettrix {

class CColorAtt : public CAtt {
public:
    // The colour as 0x00BBGGRR.
    virtual COLORREF GetColour() const = 0;
};

class CColorRGBAtt : public CColorAtt {
    OC_DECLARE_DYNCREATE()
public:
    explicit CColorRGBAtt(COLORREF colour = 0);

    COLORREF GetColour() const override { return m_colour; }
    void SetColour(COLORREF colour);

    std::size_t Hash() const override;
    bool IsEqual(const CAtt& other, int flags = 0) const override;
    CPtr<CAtt> Clone() const override;

    // Writes "Colour" after the base values.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    COLORREF m_colour;
};

} // namespace Lettrix
