#pragma once
// GDIFill: a fill that a script makes and hands to the fill commands' builders. It may hold no fill.
#include <memory>

namespace OrvexGDI {

class CFill;

class GDIFill {
public:
    GDIFill();
    explicit GDIFill(std::unique_ptr<CFill> fill);
    GDIFill(const GDIFill& other);
    GDIFill& operator=(const GDIFill& other);
    ~GDIFill();

    bool IsValid() const { return m_fill != nullptr; }
    const CFill* GetFill() const { return m_fill.get(); }

private:
    std::unique_ptr<CFill> m_fill;
};

} // namespace OrvexGDI

// The constructors scripts call: a solid colour (components 0-255, clamped) and the empty fill.
OrvexGDI::GDIFill MakeScriptSolidFill(int red, int green, int blue);
OrvexGDI::GDIFill MakeScriptNoFill();
