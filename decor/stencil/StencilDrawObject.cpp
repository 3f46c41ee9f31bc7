/*
 * Draws, edits and stores a curve object that acts as a stencil or a punch. BuildAppearance makes
 * two gradients, a line and a shadow from constants and the current bounds, so SetProperties and
 * PrepareNewStencil call it after the geometry is in place. Both drawing methods take their curves
 * from GetCurves, where a punch with a scissor profile gets a waved copy, and their fill from
 * GetBrushFill, which chooses by kind. The look is replaced, cloned and transformed under
 * AttributeLock, while the curves for the scissor edge are copied under GetLock.
 */
#include "decor/stencil/StencilDrawObject.h"

#include "objects/ContainerDo.h"
#include "objects/DoFX.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectPairLock.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"

#include <mutex>

OC_IMPLEMENT_DYNCREATE(StencilDrawObject, "StencilDrawObject")

namespace {

// Files of the older program name a stencil by its old class; it reads as a stencil.
constexpr const char* kOldStencilClass = "CStencilStampDo";
const bool s_oldStencilRegistered =
    OCObjectFactory::Register(QLatin1String(kOldStencilClass), []() -> OCObject* { return new StencilDrawObject; },
                              OCObjectFactory::HandlerFactoryOf<StencilDrawObject>());

constexpr unsigned kStencilTypeText = 2216;   // "Stencil"
constexpr unsigned kPunchTypeText = 50120;    // "Punch"
constexpr int kStencilInvertCommand = 3043;
constexpr int kStencilLiftCommand = 2218;
constexpr int kStencilPunchHoleCommand = 2239;
constexpr int kStencilPunchCommand = 2217;

// Both values are COLORREF, with blue in the high byte and red in the low one: 0xFCF3EB is red
// 0xEB, green 0xF3, blue 0xFC.
struct StencilLook {
    COLORREF top;
    COLORREF bottom;
};
// Index by kind: the stencil's translucent blue, the punch's grey metal.
constexpr StencilLook kStencilLooks[2] = {{0xFCF3EB, 0xF6D7B6}, {0x988F87, 0x927352}};
constexpr BYTE kStencilTopAlpha = 164;
constexpr BYTE kStencilBottomAlpha = 200;
// Position of the last colour stop; the first one sits at 0.
constexpr int kStencilGradientEnd = 10000;
constexpr double kStencilLineWidth = 1000.0;
constexpr double kStencilShadowRadius = 6000.0;
constexpr int kStencilShadowIntensity = 1;
constexpr int kStencilShadowOpacity = 128;
constexpr double kStencilShadowAngle = 8.5;
constexpr double kStencilShadowDistance = 3750.0;
constexpr BYTE kStencilBrushAlpha = 128;

// The object is a function-local static shared by all stencils, so the caller does not own the
// pointer.
const CFill* stencilNullTransparency()
{
    static const OrvexGDI::CTransparencyNone none;
    return &none;
}

// A line without a pen colour would not show: the thin line is drawn black then.
const CFill* stencilPenFill(const CFill* own)
{
    static const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QString());
    return own && !own->IsNone() ? own : &black;
}

// The gradient runs straight down the middle of the shape. Bounds 200 wide and 100 high give the
// control points (100, 0) and (100, 100); the left and top of the bounds do not enter, just their
// size.
std::unique_ptr<CFill> makeTypeFill(const StencilLook& look, const CRect& bounds)
{
    auto fill = std::make_unique<OrvexGDI::CFillLinear>();
    fill->Clear();
    fill->Add(OrvexGDI::CRGBColour(look.top, QString(), 0, kStencilTopAlpha), 0);
    fill->Add(OrvexGDI::CRGBColour(look.bottom, QString(), 0, kStencilBottomAlpha), kStencilGradientEnd);
    const double w = bounds.Width();
    const double h = bounds.Height();
    fill->SetControls(O2DDblPoint(w / 2.0, 0.0), O2DDblPoint(w / 2.0, h));
    return fill;
}

// Leaves out untouched when the value is missing or does not convert to an integer, so what the
// caller held before survives. The result tells the caller whether a default is needed.
bool readStencilInt(IClassProperty* node, const char* name, qint32& out)
{
    CVariant value;
    qint32 read = 0;
    if (!node->GetValue(name, value) || !value.ToInt32(read))
        return false;
    out = read;
    return true;
}

} // namespace

StencilDrawObject::StencilDrawObject() = default;

StencilDrawObject::StencilDrawObject(const CPtr<CBaseDo>& source) : CPolyCurveDo(source, false) {}

StencilDrawObject::~StencilDrawObject() = default;

// ---- Frame ----

void StencilDrawObject::SetOuterMode(bool on)
{
    // Without this test a second switch-on would put a frame around the frame, and a second
    // switch-off would take away a cut-out.
    if (on == m_outerMode)
        return;
    O2DPolyCurve& curves = BeginEdit();
    if (!on) {
        // While the mode is on, curve 0 is the frame. The size test covers an object without
        // curves.
        if (curves.GetSize() > 0)
            curves.RemoveAt(0);
    } else {
        CRect box = curves.GetBBox();
        const int width = box.Width();
        const int height = box.Height();
        // The shorter side grows by half the difference at each end: a box of 300 x 100 gains 100
        // above and 100 below and becomes 300 x 300. The division drops a remainder, so an odd
        // difference ends one unit short of a square.
        if (width > height)
            box.InflateRect(0, (width - height) / 2);
        else
            box.InflateRect((height - width) / 2, 0);
        // Added after the squaring and equally on all sides, so the shape stays square; the
        // default margin of 36000 makes each side 72000 longer.
        box.InflateRect(m_outerMargin, m_outerMargin);
        // Runs before the frame is inserted, so it touches the cut-outs alone. Closing them is
        // lasting: switching the frame off does not open them again.
        for (int i = 0; i < curves.GetSize(); ++i)
            curves.GetAt(i).SetIsClosed(true);
        auto frame = std::make_unique<O2DCurve>();
        frame->AddRect(box);
        // The released frame now belongs to the curve list. It must go in at index 0, because that
        // is the curve removed when the mode is switched off.
        curves.InsertAt(0, frame.release());
    }
    EndEdit();
    m_outerMode = on;
}

// ---- Scissor edge ----

int StencilDrawObject::ScissorWavelengthUnits(int wavelength) { return wavelength * 1000; }

// Multiplying before halving keeps odd amplitudes exact: 3 gives 1500, where halving first would
// give 1000.
int StencilDrawObject::ScissorAmplitudeUnits(int amplitude) { return amplitude * 1000 / 2; }

// Profile 0 means a straight edge, so patterns count from 1 here and from 0 in the scissor
// operation. Profile 3 with wavelength 10 and amplitude 10 passes 10000, 5000 and pattern 2.
CPtr<O2DPolyCurve> StencilDrawObject::GetScissoredCurve() const
{
    CPtr<O2DPolyCurve> copy;
    int profile = 0;
    int wavelength = 0;
    int amplitude = 0;
    {
        // The curves and the three settings are copied under the lock. The wave is cut into the
        // private copy after the lock is released, so the object's own curves keep their straight
        // edges.
        std::lock_guard guard(GetLock());
        copy = MakePtr<O2DPolyCurve>(*GetTransformedCurves());
        profile = m_scissorProfile;
        wavelength = m_scissorWavelength;
        amplitude = m_scissorAmplitude;
    }
    // A wave needs a length: values a file could hold that would not make one leave the edge straight.
    if (profile > 0 && wavelength > 0 && amplitude > 0)
        copy->CrazyScissors(ScissorWavelengthUnits(wavelength), ScissorAmplitudeUnits(amplitude), profile - 1, 0);
    return copy;
}

// ---- Look ----

void StencilDrawObject::BuildAppearance()
{
    // The gradients are sized to the bounds of this moment, so the curves, and the frame if there
    // is to be one, must already be in place.
    const CRect bounds = GetGeometricBounds();
    std::array<std::unique_ptr<CFill>, 2> fills;
    for (size_t i = 0; i < fills.size(); ++i)
        fills[i] = makeTypeFill(kStencilLooks[i], bounds);
    auto effects = std::make_unique<CLayerEffects>();
    CDropShadowEffect shadow;
    shadow.SetRadius(kStencilShadowRadius);
    shadow.SetIntensity(kStencilShadowIntensity);
    shadow.SetOpacity(kStencilShadowOpacity);
    shadow.SetAngle(kStencilShadowAngle);
    shadow.SetDistance(kStencilShadowDistance);
    shadow.SetEnabled(true);
    effects->SetEffect(shadow);
    {
        // The new look is complete in local variables by now, so the lock is held just long enough
        // to put it in place.
        std::lock_guard guard(AttributeLock());
        m_typeFills = std::move(fills);
        m_stencilLine = std::make_unique<OrvexGDI::CLineStyleSolid>(kStencilLineWidth);
        m_stencilEffects = std::move(effects);
    }
    GetEffects().SetEffects(*m_stencilEffects);
    // The brush stored in the base is an empty fill; what is painted comes from GetBrushFill.
    // HitTest has to make up for this empty brush.
    OrvexGDI::CFillNone brush;
    brush.SetAlpha(kStencilBrushAlpha);
    SetBrushFill(&brush, false, false);
    InvalidateCachedGeometry();
}

void StencilDrawObject::PrepareNewStencil()
{
    // The frame comes first because it enlarges the bounds that the gradients are fitted to.
    SetOuterMode(true);
    BuildAppearance();
}

const CFill* StencilDrawObject::GetTypeFill(int type) const
{
    // SetType stores any number, so a kind outside 0..1 can arrive here. The fill returned stays
    // the object's own and lasts until BuildAppearance or CopyFrom replaces it.
    if (type < 0 || type >= static_cast<int>(m_typeFills.size()))
        return nullptr;
    return m_typeFills[static_cast<size_t>(type)].get();
}

// ---- Automatic lift ----

bool StencilDrawObject::NeedsLiftBeforeMove(const CBaseDo* scope)
{
    if (m_type != KindStencil)
        return false;
    const CObjectHost* host = GetHost();
    if (!host)
        return false;
    int count = host->GetObjectCount();
    // The cast gives null for a null scope or one that is no container, and the host's count then
    // stands.
    if (const auto* group = dynamic_cast<const CContainerDo*>(scope))
        count = group->GetCount();
    // Z-orders count from 0, so the topmost of 5 objects has 4. A stencil at 4 moves as it is; one
    // at 2 has objects above it and is lifted first.
    return GetZOrder() != count - 1;
}

// ---- IStencilShape ----

CPtr<O2DPolyCurve> StencilDrawObject::GetStencilOutline() const { return GetTransformedCurves(); }

// ---- CBaseDo ----

void StencilDrawObject::GetCurves(O2DPolyPolyCurve& curves)
{
    // Whoever asks for the curves, drawing included, gets the waved edge of a punch. The stored
    // curves stay straight, so the profile can be changed or cleared later; GetStencilOutline
    // hands out those straight curves for either kind.
    if (m_type == KindPunch && m_scissorProfile > 0) {
        curves.Add(*GetScissoredCurve());
        return;
    }
    CPolyCurveDo::GetCurves(curves);
}

QString StencilDrawObject::GetSelectToolClass() const { return QStringLiteral("StencilSelectMouseTool"); }

CBaseDo::CLineStyle* StencilDrawObject::GetLineStyle()
{
    // Until the look is built, the base's line style answers.
    return m_stencilLine ? m_stencilLine.get() : CPolyCurveDo::GetLineStyle();
}

const CBaseDo::CLineStyle* StencilDrawObject::GetLineStyle() const
{
    return m_stencilLine ? m_stencilLine.get() : CPolyCurveDo::GetLineStyle();
}

void StencilDrawObject::GetContextCommands(std::vector<int>& commands) const
{
    if (m_type == KindStencil) {
        commands.push_back(kStencilInvertCommand);
        commands.push_back(kStencilLiftCommand);
        return;
    }
    commands.push_back(kStencilPunchHoleCommand);
    commands.push_back(kStencilPunchCommand);
}

QString StencilDrawObject::GetTypeName() const
{
    // Both texts are loaded at the first call and kept for later ones. A kind that is neither of
    // the two gets an empty name.
    static const QString stencil = LoadResString(kStencilTypeText);
    static const QString punch = LoadResString(kPunchTypeText);
    if (m_type == KindStencil)
        return stencil;
    return m_type == KindPunch ? punch : QString();
}

void StencilDrawObject::CopyFrom(CBaseDo* other)
{
    auto* source = dynamic_cast<StencilDrawObject*>(other);
    if (other == this)
        return;
    CPolyCurveDo::CopyFrom(other);
    // A source of another class gives its base part and no more; the look, the kind and the
    // scissor settings here stay as they were.
    if (!source)
        return;
    std::array<std::unique_ptr<CFill>, 2> fills;
    std::unique_ptr<CLineStyle> line;
    std::unique_ptr<CLayerEffects> effects;
    {
        // The source's look is cloned under its lock and moved in under this object's lock
        // afterwards. The two are not held together here, so two objects copying from each other
        // at once cannot each wait for the other's attribute lock.
        std::lock_guard guard(source->AttributeLock());
        for (size_t i = 0; i < fills.size(); ++i)
            fills[i] = source->m_typeFills[i] ? source->m_typeFills[i]->Clone() : nullptr;
        line = source->m_stencilLine ? source->m_stencilLine->Clone() : nullptr;
        effects = source->m_stencilEffects ? std::make_unique<CLayerEffects>(*source->m_stencilEffects) : nullptr;
    }
    {
        std::lock_guard guard(AttributeLock());
        m_typeFills = std::move(fills);
        m_stencilLine = std::move(line);
        m_stencilEffects = std::move(effects);
    }
    m_outerMode = source->m_outerMode;
    m_groupStencilled = source->m_groupStencilled;
    m_outerMargin = source->m_outerMargin;
    m_type = source->m_type;
    m_scissorAmplitude = source->m_scissorAmplitude;
    m_scissorProfile = source->m_scissorProfile;
    m_scissorWavelength = source->m_scissorWavelength;
}

const CFill* StencilDrawObject::GetBrushFill(bool, bool)
{
    // Both arguments are ignored, since the kind alone decides. Before the look is built, or for
    // an unknown kind, CFill::GetNull() stands in.
    if (const CFill* fill = GetTypeFill(m_type))
        return fill;
    return CFill::GetNull();
}

void StencilDrawObject::GetExpandedOutline(O2DOutline&, int)
{
    // A stencil is a cutting aid, never something to cut: nothing meets its outline.
}

bool StencilDrawObject::HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin,
                                bool forceInterior)
{
    // The interior counts in every test that is not for the outline alone. A caller that forces it
    // gets it even then.
    return CPolyCurveDo::HitTest(point, tolerance, outlineOnly, lineAsThin, forceInterior || !outlineOnly);
}

// ---- CFilledDo ----

const CFill* StencilDrawObject::GetTransparency() const { return stencilNullTransparency(); }

void StencilDrawObject::RenderShape(RenderTargetContext* context)
{
    if (!context || !context->GetRenderTarget())
        return;
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    O2DPolyPolyCurve curves;
    // Fetched before AttributeLock is taken, because a scissored punch takes the object's own lock
    // in here; the two locks are not nested this way.
    GetCurves(curves);
    CPtr<OrvexGDI::CGDIBrush> brush;
    CPtr<OrvexGDI::CGDIPen> pen;
    {
        std::lock_guard guard(AttributeLock());
        // Brush and pen are made while the lock keeps the fills and the line from being replaced;
        // the drawing itself runs without it.
        brush = MakePtr<OrvexGDI::CGDIBrush>(GetBrushFill(false, false), nullptr);
        pen = m_stencilLine ? MakePtr<OrvexGDI::CGDIPen>(stencilPenFill(GetPenFill()), nullptr, m_stencilLine.get())
                            : OrvexGDI::CGDIPen::GetNull();
    }
    // The first curve decides for the whole shape. If it is open, the target must be told to fill
    // unclosed curves, or the gradient could be missing; the old setting is put back afterwards so
    // that later drawing is not affected.
    const bool open = curves.GetSize() > 0 && curves.GetAt(0).GetSize() > 0 && !curves.GetAt(0).GetAt(0).IsClosed();
    const bool oldFill = target.GetFillUnclosed();
    if (open)
        target.SetFillUnclosed(true);
    target.DrawPolyPolyCurve(curves, brush.get(), pen.get());
    target.SetFillUnclosed(oldFill);
}

void StencilDrawObject::DrawShape(CRenderContextStack* stack)
{
    if (!stack)
        return;
    O2DPolyPolyCurve curves;
    GetCurves(curves);
    // A lock released by hand instead of a block, because the brush and pen sessions made under it
    // must live on until DrawOutline is done.
    std::unique_lock guard(AttributeLock());
    OrvexGDI::CBrushSession brush(*stack, GetBrushFill(false, false), nullptr);
    OrvexGDI::CPenSession pen(*stack, stencilPenFill(GetPenFill()), nullptr, m_stencilLine.get());
    guard.unlock();
    const bool open = curves.GetSize() > 0 && curves.GetAt(0).GetSize() > 0 && !curves.GetAt(0).GetAt(0).IsClosed();
    const bool oldFill = stack->GetFillUnclosed();
    if (open)
        stack->SetFillUnclosed(true);
    stack->DrawOutline(curves);
    stack->SetFillUnclosed(oldFill);
}

void StencilDrawObject::TransformAttributes(const O2DLtGeneral& t)
{
    {
        // These fills and the line belong to this class, so the base does not know them and they
        // are transformed here. Any of them may be null before the look is built.
        std::lock_guard guard(AttributeLock());
        for (std::unique_ptr<CFill>& fill : m_typeFills) {
            if (fill)
                fill->Transform(t);
        }
        if (m_stencilLine)
            m_stencilLine->Transform(t);
    }
    CPolyCurveDo::TransformAttributes(t);
}

// ---- Persistence ----

bool StencilDrawObject::IsValidClassName(const QString& name) const
{
    return name == GetRuntimeClassName() || name == QLatin1String(kOldStencilClass);
}

bool StencilDrawObject::GetProperties(IClassProperty* node)
{
    if (!node || !CPolyCurveDo::GetProperties(node))
        return false;
    const bool all = node->WritesDefaults();
    // A read that resets missing values takes OuterMode as true, so false is the value that has to
    // be written, although the member itself starts as false.
    if (all || !m_outerMode)
        node->PutValue("OuterMode", CVariant(m_outerMode));
    // Written whatever its value, since reading has no default for a missing kind and leaves the
    // present one.
    node->PutValue("Type", CVariant(m_type));
    if (all || m_scissorAmplitude != kDefaultScissorAmplitude)
        node->PutValue("ScissorAmplitude", CVariant(m_scissorAmplitude));
    if (all || m_scissorProfile != 0)
        node->PutValue("ScissorProfile", CVariant(m_scissorProfile));
    if (all || m_scissorWavelength != kDefaultScissorWavelength)
        node->PutValue("ScissorWavelength", CVariant(m_scissorWavelength));
    return true;
}

void StencilDrawObject::ReadOwnProperties(IClassProperty* node)
{
    // When the node resets missing values, each absent setting below except the kind returns to
    // its default. Otherwise it keeps its present value, so a partial node changes just what it
    // names.
    const bool resets = node->ResetsMissing();
    CVariant value;
    bool outer = true;
    // The flag is set directly, not through SetOuterMode, which would insert or remove curve 0.
    if (node->GetValue("OuterMode", value) && value.ToBool(outer))
        m_outerMode = outer;
    else if (resets)
        m_outerMode = true;
    qint32 type = m_type;
    if (readStencilInt(node, "Type", type))
        m_type = type == KindPunch ? KindPunch : KindStencil;   // an unknown kind reads as a stencil
    // The scissor numbers are taken as they come; GetScissoredCurve leaves the edge straight when
    // one of them is zero or negative.
    if (!readStencilInt(node, "ScissorAmplitude", m_scissorAmplitude) && resets)
        m_scissorAmplitude = kDefaultScissorAmplitude;
    if (!readStencilInt(node, "ScissorProfile", m_scissorProfile) && resets)
        m_scissorProfile = 0;
    if (!readStencilInt(node, "ScissorWavelength", m_scissorWavelength) && resets)
        m_scissorWavelength = kDefaultScissorWavelength;
}

bool StencilDrawObject::SetProperties(IClassProperty* node)
{
    if (!node || !CPolyCurveDo::SetProperties(node))
        return false;
    // The look is built last, from the geometry the base has just read, and it replaces whatever
    // effects and brush the base took from the node.
    ReadOwnProperties(node);
    BuildAppearance();
    return true;
}
