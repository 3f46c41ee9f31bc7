#pragma once
// CColourVisitor: reaches the colours of fills and palettes class by class; every Visit... answers false
// unless a subclass does something with the colour.
namespace OrvexGDI {

class CCMYKColour;
class CHSLColour;
class CPantoneColour;
class CMonoColour;
class CRGBColour;
class CRefColour;
class CRegistrationColour;

class CColourVisitor {
public:
    virtual ~CColourVisitor() = default;
    virtual bool VisitRGBColour(CRGBColour&) { return false; }
    virtual bool VisitHSLColour(CHSLColour&) { return false; }
    virtual bool VisitMonoColour(CMonoColour&) { return false; }
    virtual bool VisitRegistrationColour(CRegistrationColour&) { return false; }
    virtual bool VisitCMYKColour(CCMYKColour&) { return false; }
    virtual bool VisitPantoneColour(CPantoneColour&) { return false; }
    // Every colour that stands for a reference colour.
    virtual bool VisitRefColour(CRefColour&) { return false; }
};

} // namespace OrvexGDI

using OrvexGDI::CColourVisitor;
