#pragma once
// CDo3dBaseEffects: the 3-D effect of an object: whether it is switched on, whether it is shown (an object
// being edited hides it for a while), its parameter block and, while it is on, the renderer that draws the
// solid. The block is kept as it was given, so that values this program does not know survive copies and
// saves; the renderer gets it read as a parameter set. The renderer is made when first needed and given the
// paint and shape the object last handed over. Drawing holds the effect's lock, and the renderer is only
// ever made, replaced or dropped under it.
#include "attributes/PropertySubtree.h"
#include "platform/threed/Parameters.h"
#include "platform/win/Rect.h"

#include <memory>
#include <mutex>

class O2DPolyPolyCurve;

class IClassProperty;
class O2DOutline;

namespace OrvexGDI {
class CFill;
class CRenderContextStack;
}

namespace O3dApplet {
class BaseEffects;
}

class CDo3dBaseEffects {
public:
    CDo3dBaseEffects();
    // Copies are switched on when the other is, with renderers of their own.
    CDo3dBaseEffects(const CDo3dBaseEffects& other);
    CDo3dBaseEffects& operator=(const CDo3dBaseEffects& other);
    virtual ~CDo3dBaseEffects();

    // Inspect
    // Switched on (whether shown or hidden).
    bool IsEnabled() const { return m_active; }
    // 0 shown, 1 hidden while the object is edited.
    int GetMode() const { return m_mode; }
    bool IsShown() const { return m_active && m_mode == 0; }
    const CPropertySubtree& GetParameters() const { return m_parameters; }
    // The block read as a parameter set (defaults for what it lacks).
    const O3dApplet::Parameters& GetParameterSet() const { return m_set; }
    // The box the solid covers; false when there is none or the effect is not shown.
    virtual bool GetEffectBounds(CRect& rect) const;
    // Draws the solid at the stack's resolution; false (nothing drawn) when the effect is not shown or there
    // is nothing to render.
    virtual bool DrawEffect(OrvexGDI::CRenderContextStack* stack);
    // A parameter set in the block form the effect keeps.
    static CPropertySubtree ToBlock(const O3dApplet::Parameters& parameters);
    // Whether every sub-path is closed (so that the shape can take the effect); true for none.
    static bool AreAllClosed(const O2DPolyPolyCurve& curves);
    // The renderer (made now when there is none yet), null while off.
    std::shared_ptr<O3dApplet::BaseEffects> GetRenderer() const { return Renderer(); }

    // The flat shape and paint the object handed over last; a container's solid is built from its children's.
    struct Shape {
        std::shared_ptr<const O2DOutline> outline;
        CRect bounds;
        std::shared_ptr<const OrvexGDI::CFill> fill;
        std::shared_ptr<const OrvexGDI::CFill> transparency;
    };
    Shape GetShape() const;

    // Change
    // On: a renderer is made (when there is none) and given the parameters. Off: the renderer goes.
    void SetActive(bool on);
    void Enable(bool on) { SetActive(on); }
    // Shows (0) or hides (1) an effect that is on; an effect that is off is left alone.
    void SetMode(int mode);
    void SetParameters(const CPropertySubtree& parameters);
    void SetParameterSet(const O3dApplet::Parameters& parameters);

    // The object's paint and shape, handed to the renderer when there is one.
    void SetFill(const OrvexGDI::CFill* fill);
    void SetTransparency(const OrvexGDI::CFill* transparency);
    void SetOutline(const O2DOutline& outline, const CRect& bounds);
    void OnColourSchemeChanged();

    // The effect between this one (t = 0) and other (t = 1): off when both are; otherwise on, its parameters
    // running from the neutral set where a side is off.
    std::unique_ptr<CDo3dBaseEffects> MakeTween(const CDo3dBaseEffects& other, double t) const;

    // File form: "Active" (written when off, or always when the writer writes defaults) and "Params". The
    // earlier form, the block itself with "Enabled", is still read. Reading always succeeds.
    void WriteTo(IClassProperty* node) const;
    void ReadFrom(const IClassProperty* node);

protected:
    // A renderer of the effect's kind; null for a kind that draws nothing.
    virtual std::shared_ptr<O3dApplet::BaseEffects> MakeRenderer() const;
    virtual std::unique_ptr<CDo3dBaseEffects> MakeEmpty() const;
    // Hands a renderer just made what the kind keeps for it beside the parameters; called under the lock.
    virtual void FeedRenderer(O3dApplet::BaseEffects& renderer) const;
    // The renderer (made now when there is none yet), null while off.
    std::shared_ptr<O3dApplet::BaseEffects> Renderer() const;

private:
    std::shared_ptr<O3dApplet::BaseEffects> RendererLocked() const;
    void CopyStateFrom(const CDo3dBaseEffects& other);

    mutable std::mutex m_lock;   // drawing, and the making, replacing and dropping of the renderer
    bool m_active = false;
    int m_mode = 0;
    CPropertySubtree m_parameters;
    O3dApplet::Parameters m_set;
    // What the object handed over last, for a renderer made later.
    std::shared_ptr<const OrvexGDI::CFill> m_fill;
    std::shared_ptr<const OrvexGDI::CFill> m_transparency;
    std::shared_ptr<const O2DOutline> m_outline;
    CRect m_outlineBounds;
    mutable std::shared_ptr<O3dApplet::BaseEffects> m_renderer;
};
