#pragma once
// CRenderer: what the program draws into a context when a screen buffer, a printer page or an export asks
// for it (the view and the print code implement it).
namespace OrvexGDI {

class CRenderContextStack;

class CRenderer {
public:
    virtual ~CRenderer() = default;
    virtual void Render(CRenderContextStack* rc) = 0;
};

} // namespace OrvexGDI

using OrvexGDI::CRenderer;
