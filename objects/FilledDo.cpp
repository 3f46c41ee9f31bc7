#include "objects/FilledDo.h"

#include "objects/AttributeVisitor.h"

#include "attributes/ObjectLook.h"

#include "attributes/FillSharedBitmapHq.h"
#include "attributes/TransparencySharedBitmap.h"
#include "objects/Connector.h"
#include "objects/DoFX.h"
#include "objects/NewBitmapDo.h"
#include "objects/ObjectPosition.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "attributes/PropertySubtree.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/EdgeSession.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/win/WinTypes.h"
#include "render/DrawContext.h"
#include "text/TextAtt.h"
#include "text/TextRunRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>

namespace {

using OrvexGDI::CGDIBrush;
using OrvexGDI::CGDIPen;

// Bounds are computed from the curves flattened this finely.
constexpr int kBoundsTolerance = 250;

// What the line style covers along every contour of the outline.
CRect LineBounds(const CLineStyle& style, const O2DOutline& outline)
{
    CRect bounds;
    for (int set = 0; set < outline.GetSize(); ++set) {
        const O2DPolyPolygon& polygons = outline.GetAt(set);
        for (int i = 0; i < polygons.GetPolyCount(); ++i) {
            const O2DArrayPoint contour = polygons.GetPolyAt(i);
            const std::vector<POINT> points(contour.GetData().begin(), contour.GetData().end());
            bounds = UnionOf(bounds, style.GetBBox(points, polygons.IsClosed()), UnionSkips::Null);
        }
    }
    return bounds;
}

int CurveCount(const O2DPolyPolyCurve& curves)
{
    int count = 0;
    for (int i = 0; i < curves.GetSize(); ++i)
        count += curves.GetAt(i).GetSize();
    return count;
}

bool UsesBlend(const CFill* fill, int mode) { return fill && fill->GetBlendMode() == mode; }

bool UsesOrdinaryBlend(const CFill* fill)
{
    return fill && fill->GetBlendMode() != 0 && fill->GetBlendMode() != CFilledDo::kEraseBlend;
}

void WriteObject(IClassProperty* node, const char* name, IPropHandler& object)
{
    node->PutChild(name)->PutObject(&object, object.GetOutputRuntimeClassName());
}

// Re-creates the object the named child holds. A failed or wrong kind of object is reported on the child and
// the member keeps its value. True when the member was replaced.
template <class T, class Member>
bool ReadObject(IClassProperty* node, const char* name, Member& member, const std::function<bool(const T&)>& accepts)
{
    IClassProperty* child = node->GetChild(name);
    T* object = ReadChildObject<T>(child);
    if (!object)
        return false;
    if (!accepts(*object)) {
        child->ReportLoadError(IClassProperty::UnknownClass, object);
        return false;
    }
    member.reset(object);
    return true;
}

bool IsPaint(const CFill& fill) { return !fill.IsTransparency(); }
bool IsTransparency(const CFill& fill) { return fill.IsTransparency(); }
bool AnyLineStyle(const CLineStyle&) { return true; }

// Whether the object already holds fill (the same one, or one equal to it): taking it again changes nothing.
bool HoldsFill(const CFill& held, const CFill* fill)
{
    return fill == &held || (fill && *fill == held);
}

// The fill itself to change: a copy first while another holds it. Here, so that the check inlines on every move.
inline CFill& OwnFill(std::shared_ptr<CFill>& fill)
{
    if (fill.use_count() != 1)
        fill = std::shared_ptr<CFill>(fill->Clone());
    return *fill;
}

// Moves the fill with its object. A fill that nothing of follows stays as it is, shared or not: asking its
// owner count first cost a cache miss per fill on every move of every object.
inline void TransformFill(std::shared_ptr<CFill>& fill, const O2DLtGeneral& t)
{
    if (fill->FollowsTransforms())
        OwnFill(fill).Transform(t);
}

// The fill an object keeps of a look's: the look's own, shared; a copy of a borrowed one (which counts no owner
// and lives only as long as the call); none in place of null.
std::shared_ptr<CFill> KeptFill(const std::shared_ptr<const CFill>& fill, bool transparency)
{
    if (!fill) {
        if (transparency)
            return std::make_shared<OrvexGDI::CTransparencyNone>();
        return std::make_shared<OrvexGDI::CFillNone>();
    }
    if (fill.use_count() == 0)
        return std::shared_ptr<CFill>(fill->Clone());
    // Never changed while shared: the object copies it before any change (CFilledDo::editFill).
    return std::const_pointer_cast<CFill>(fill);
}

int AdjustedShade(int shade, int percent) { return shade + MulDiv(100 - shade, percent, 100); }

// Sets the polygon fill mode for one drawing and puts the old one back.
template <class Target>
class FillModeScope {
public:
    FillModeScope(Target& target, bool winding) : m_target(target), m_old(target.GetPolygonFillMode())
    {
        m_target.SetPolygonFillMode(winding ? 2 : 1);
    }
    ~FillModeScope() { m_target.SetPolygonFillMode(m_old); }
    FillModeScope(const FillModeScope&) = delete;
    FillModeScope& operator=(const FillModeScope&) = delete;

private:
    Target& m_target;
    int m_old;
};

template <class Target>
class FillUnclosedScope {
public:
    FillUnclosedScope(Target& target, bool fill) : m_target(target), m_old(target.GetFillUnclosed())
    {
        m_target.SetFillUnclosed(fill);
    }
    ~FillUnclosedScope() { m_target.SetFillUnclosed(m_old); }
    FillUnclosedScope(const FillUnclosedScope&) = delete;
    FillUnclosedScope& operator=(const FillUnclosedScope&) = delete;

private:
    Target& m_target;
    bool m_old;
};

int FlattenTolerance(int tolerance) { return tolerance / 2 < 1 ? 1 : static_cast<int>(std::lround(tolerance / 2.0)); }

} // namespace

CFilledDo::CFilledDo()
    : m_lineStyle(std::make_unique<OrvexGDI::CLineStyleNone>()),
      m_brushFill(std::make_unique<OrvexGDI::CFillNone>()),
      m_penFill(std::make_unique<OrvexGDI::CFillNone>()),
      m_transparency(std::make_unique<OrvexGDI::CTransparencyNone>())
{
}

CFilledDo::~CFilledDo()
{
    if (m_text)
        m_text->SetOwner(nullptr);
}

QString CFilledDo::GetRuntimeClassName() const { return QStringLiteral("CFilledDo"); }

// ---- Own operations ----

const CFill* CFilledDo::GetTransparency() const { return m_transparency.get(); }

bool CFilledDo::GetWinding() const { return m_winding; }

bool CFilledDo::HasCurrentTextSelection() const
{
    const CTextAtt* text = GetTextAttsConst();
    return text && text->IsSelectionCurrent();
}

bool CFilledDo::SendBrushToText(bool toText, bool selectionOnly, const std::function<void(CTextAtt&, bool)>& apply)
{
    if (!toText && !IsTextObject())
        return false;
    CTextAtt* text = GetTextAtts();
    if (!text)
        return true;
    apply(*text, selectionOnly && toText && HasCurrentTextSelection());
    AttributesChanged(false);
    return true;
}

bool CFilledDo::OffersLineCommands() const { return true; }

void CFilledDo::CopyAttributesFrom(CFilledDo* source, bool fromPicture)
{
    if (!OC_VERIFY(source))
        return;
    CopyWrapOutlineFrom(*source);
    const LookMask parts = LookPart::LineStyle | LookPart::PenFill | LookPart::BrushFill | LookPart::Transparency |
                           LookPart::LayerEffects;
    // The brush of the object itself, or of its text's selection; none when it has none.
    const CObjectLook read = source->GetLook(parts, LookFlag::SelectionOnly);
    CObjectLook look = read;
    if (read.Has(LookPart::LineStyle))
        look.SetLineStyle(CObjectLook::Borrow(read.GetLineStyle()), static_cast<int>(CLineStyle::MaskAll));
    if (!look.Has(LookPart::BrushFill))
        look.SetBrushFill(nullptr);
    // A shape made from a picture keeps showing the picture, as its brush fill.
    if (auto* picture = fromPicture ? dynamic_cast<CNewBitmapDo*>(source) : nullptr)
        look.SetBrushFill(std::shared_ptr<const CFill>(picture->MakeBitmapFill()));
    ApplyLook(look, parts, LookFlag::SelectionOnly);
    SetPerspective(source->GetPerspective());
}

void CFilledDo::SetWinding(bool winding) { m_winding = winding; }

CLineStyle* CFilledDo::GetLineStyleForEdit() { return GetLineStyle(); }

const CLineStyle* CFilledDo::GetLineStyleForRead() const { return GetLineStyle(); }

bool CFilledDo::HitTestTextFrame(const CPoint& point, int tolerance)
{
    return m_text && HitTestText(m_text.get(), point, tolerance);
}

const CTextAtt* CFilledDo::GetTextAttsConst() const { return m_text.get(); }

void CFilledDo::AcceptAttributeVisitor(CAttributeVisitor& visitor)
{
    CBaseDo::AcceptAttributeVisitor(visitor);
    std::lock_guard guard(m_attributeLock);
    // A visitor may change the colours it is shown: each fill is the object's own first.
    for (std::shared_ptr<CFill>* fill : {&m_brushFill, &m_penFill, &m_transparency}) {
        if (*fill)
            editFill(*fill).Accept(visitor);
    }
}

void CFilledDo::RemapResources(CTextRoot* root)
{
    CBaseDo::RemapResources(root);
    if (m_text)
        m_text->SetRoot(root);
}

void CFilledDo::SetTextAtts(CPtr<CTextAtt> text, CTextRoot* root)
{
    if (text == m_text)
        return;
    if (m_text)
        m_text->SetOwner(nullptr);
    m_text = std::move(text);
    if (m_text)
        m_text->SetOwner(this);
    if (m_text && root) {
        RemapResources(root);
        m_text->Transform(GetTransform());
    }
    InvalidateCachedGeometry();
}

void CFilledDo::DrawTextPlain(CRenderContextStack* stack)
{
    const CPtr<CTextAtt> text = m_text;
    if (!stack || !text)
        return;
    const auto guard = text->Lock();
    text->Compose();
    const O2DLtGeneral transform = text->GetTextTransform();
    CPlainTextRenderer renderer(*stack, &transform);
    renderer.VisitColumn(text->GetColumn());
}

void CFilledDo::RenderTextPlain(RenderTargetContext* context)
{
    const CPtr<CTextAtt> text = m_text;
    if (!context || !context->GetRenderTarget() || !text)
        return;
    const auto guard = text->Lock();
    text->Compose();
    const O2DLtGeneral transform = text->GetTextTransform();
    CPlainTextRendererTarget renderer(*context->GetRenderTarget(), &transform);
    renderer.SetDrawContext(dynamic_cast<const CBaseDrawContext*>(context));
    for (int i = 0; i < text->GetColumnCount(); ++i)
        renderer.VisitColumn(*text->GetColumn(i));
}

namespace {

// A linked brush and transparency follow each other: a high-quality picture fill and a transparency on the same
// shared picture. False, with nothing changed, for any other pair.
bool FollowLink(CFill& brush, CFill& transparency, bool transparencyLeads)
{
    auto* picture = dynamic_cast<CFillSharedBitmapHq*>(&brush);
    auto* mask = dynamic_cast<CTransparencySharedBitmap*>(&transparency);
    if (!picture || !mask || !(picture->GetSharedBitmap() == mask->GetSharedBitmap()))
        return false;
    if (transparencyLeads)
        picture->SetFrom(*mask);
    else
        mask->SetFrom(*picture);
    return true;
}

} // namespace

void CFilledDo::AttributesChanged(bool transparencyLeads)
{
    {
        std::lock_guard guard(m_attributeLock);
        if (m_linked != 0 && !FollowLink(editFill(m_brushFill), editFill(m_transparency), transparencyLeads))
            m_linked = 0;
    }
    InvalidateEffects();
    NotifyParentChanged(nullptr);
}

CRect CFilledDo::GetExtraBounds() { return {}; }

void CFilledDo::TransformAttributes(const O2DLtGeneral& t)
{
    const bool move = t.IsTranslation();
    // A move of a look nothing of follows changes none of it. The lock and the fills were a cache miss each on
    // every move of every object.
    if (!move || m_moveFollowers.load(std::memory_order_acquire) != kNoMoveFollowers) {
        std::lock_guard guard(m_attributeLock);
        TransformFill(m_brushFill, t);
        TransformFill(m_penFill, t);
        TransformFill(m_transparency, t);
        m_lineStyle->Transform(t);
        if (m_edge)
            m_edge->Transform(t);
        if (move)
            noteMoveFollowers();
    }
    if (move)
        NotifyParentChanged(nullptr);
    else
        AttributesChanged(false);
}

void CFilledDo::lookChanged() { m_moveFollowers.store(kMoveFollowersUnknown, std::memory_order_release); }

void CFilledDo::noteMoveFollowers()
{
    const bool some = m_brushFill->FollowsTransforms() || m_penFill->FollowsTransforms() ||
                      m_transparency->FollowsTransforms() || m_lineStyle->FollowsTransforms() ||
                      (m_edge && m_edge->FollowsTransforms());
    m_moveFollowers.store(some ? kSomeMoveFollowers : kNoMoveFollowers, std::memory_order_release);
}

// ---- Attributes ----

CLineStyle* CFilledDo::GetLineStyle() { return m_lineStyle.get(); }

const CLineStyle* CFilledDo::GetLineStyle() const { return m_lineStyle.get(); }

const CFill* CFilledDo::GetBrushFill(bool fromText, bool selectionOnly)
{
    if (fromText || IsTextObject()) {
        if (const CTextAtt* text = GetTextAttsConst())
            return text->GetTextFill(selectionOnly && fromText && HasCurrentTextSelection());
    }
    return m_brushFill.get();
}

const CFill* CFilledDo::GetPenFill() { return m_penFill.get(); }

bool CFilledDo::IsClosed() { return IsShapeClosed(); }

bool CFilledDo::HasLine() { return !m_lineStyle->IsNone(); }

bool CFilledDo::SupportsTextKind(int kind)
{
    const bool hasText = GetTextAttsConst() != nullptr;
    return kind == 0 ? !hasText : hasText;
}

bool CFilledDo::Supports3dEffects()
{
    O2DPolyPolyCurve curves;
    GetCurves(curves);
    for (int i = 0; i < curves.GetSize(); ++i) {
        const O2DPolyCurve& part = curves.GetAt(i);
        for (int j = 0; j < part.GetSize(); ++j) {
            if (!part.GetAt(j).IsClosed())
                return false;
        }
    }
    return true;
}

bool CFilledDo::HasSpecialBlend()
{
    if (UsesBlend(m_brushFill.get(), kEraseBlend) || UsesBlend(m_penFill.get(), kEraseBlend))
        return true;
    const CTextAtt* text = GetTextAttsConst();
    return text && text->NeedsBlendBackground();
}

bool CFilledDo::HasBlendModes()
{
    if (UsesOrdinaryBlend(m_brushFill.get()) || UsesOrdinaryBlend(m_penFill.get()))
        return true;
    const CTextAtt* text = GetTextAttsConst();
    return text && text->HasBlendMode();
}

// ---- The look ----

CObjectLook CFilledDo::GetLook(LookMask mask, LookFlags flags, const CObjectLook* reuse)
{
    CObjectLook look = CBaseDo::GetLook(mask, flags, reuse);
    // The parts as the object shows them (a kind may draw others than those it keeps). A text's fill is the text's, read before the attribute lock: it takes the text's lock, which comes first.
    // Every other kind's fills are read under the lock, as a drawing thread may ask while the interface thread
    // gives the object new ones, and a pointer read before it could be to a fill already let go.
    const bool fromText = flags.testFlag(LookFlag::ToText);
    const bool textFill = fromText || IsTextObject();
    const CFill* textBrush = textFill ? GetBrushFill(fromText, flags.testFlag(LookFlag::SelectionOnly)) : nullptr;
    const CLineStyle* line = std::as_const(*this).GetLineStyle();
    std::lock_guard guard(m_attributeLock);
    const CFill* brush = textFill ? textBrush : GetBrushFill(fromText, flags.testFlag(LookFlag::SelectionOnly));
    const CFill* transparency = GetTransparency();
    if (mask.testFlag(LookPart::LineStyle))
        look.CopyLineStyle(line, reuse);
    // The object's own fills are shared with the look (it copies them before it changes one); what a kind
    // shows in their place, or its text's fill, is copied.
    if (mask.testFlag(LookPart::PenFill))
        look.SetPenFill(m_penFill);
    // A text without a fill of its own leaves the brush parts out: it has none to give back.
    if (mask.testFlag(LookPart::BrushFill) && brush) {
        if (brush == m_brushFill.get())
            look.SetBrushFill(m_brushFill);
        else
            look.CopyBrushFill(brush, reuse);
    }
    if (mask.testFlag(LookPart::Transparency)) {
        if (transparency == m_transparency.get())
            look.SetTransparency(m_transparency);
        else
            look.CopyTransparency(transparency, reuse);
    }
    if (mask.testFlag(LookPart::PenBlendMode))
        look.SetPenBlendMode(m_penFill->GetBlendMode());
    if (mask.testFlag(LookPart::PenAlpha))
        look.SetPenAlpha(m_penFill->GetAlpha());
    if (mask.testFlag(LookPart::PenShade))
        look.SetPenShade(m_penFill->GetShade());
    if (!brush)
        return look;
    if (mask.testFlag(LookPart::BrushBlendMode))
        look.SetBrushBlendMode(brush->GetBlendMode());
    if (mask.testFlag(LookPart::BrushAlpha))
        look.SetBrushAlpha(brush->GetAlpha());
    if (mask.testFlag(LookPart::BrushShade))
        look.SetBrushShade(brush->GetShade());
    if (mask.testFlag(LookPart::Shade))
        look.SetShade(brush->GetShade());
    return look;
}

void CFilledDo::ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags)
{
    OCChangeStamp::Bump();
    const LookMask parts = look.GetParts() & mask;
    const bool toText = flags.testFlag(LookFlag::ToText);
    const bool selectionOnly = flags.testFlag(LookFlag::SelectionOnly);
    // What changed, told once at the end: the transparency leads a linked brush only when it was the last paint
    // to change, as it is when nothing after it in this order changed.
    bool painted = false;
    bool transparencyLast = false;
    const auto note = [&](bool changed, bool transparency) {
        if (!changed)
            return;
        painted = true;
        transparencyLast = transparency;
    };
    if (parts.testFlag(LookPart::PenFill))
        note(putPenFill(look.GetPenFillShared()), false);
    if (parts.testFlag(LookPart::Transparency))
        note(putTransparency(look.GetTransparencyShared()), true);
    if (parts.testFlag(LookPart::BrushFill))
        note(putBrushFill(look.GetBrushFillShared(), toText, selectionOnly), false);
    if (parts.testFlag(LookPart::LineStyle) && CanTakeLineStyle()) {
        putLineStyle(look.GetLineStyle(), look.GetLineMask());
        // The base tells a change of the outline once for effects and 3D; a line alone is told here.
        const bool baseTells = parts.testFlag(LookPart::LayerEffects) ||
                               (parts.testFlag(LookPart::ThreeD) && Get3dEffects());
        if (!baseTells)
            InvalidateCachedGeometry();
    }
    note(putFillSettings(look, parts, toText, selectionOnly), false);
    if (painted)
        AttributesChanged(transparencyLast);
    CBaseDo::ApplyLook(look, parts, flags);
}

// The caller tells the change of the outline.
void CFilledDo::putLineStyle(const CLineStyle* style, int mask)
{
    std::lock_guard guard(m_attributeLock);
    m_lineStyle = CLineStyle::SetMasked(*m_lineStyle, style ? *style : *CLineStyle::GetNull(), mask);
    if (!m_lineStyle)
        m_lineStyle = std::make_unique<OrvexGDI::CLineStyleNone>();
    lookChanged();
}

void CFilledDo::ApplyPosition(const CObjectPosition& position)
{
    CBaseDo::ApplyPosition(position);
    if (const CFill* transparency = position.GetTransparency())
        SetTransparency(transparency);
    if (const CFill* brush = position.GetBrushFill())
        SetBrushFill(brush, false, true);
    if (const CFill* pen = position.GetPenFill())
        SetPenFill(pen);
}

void CFilledDo::SetEdge(const CLineStyle* edge)
{
    OCChangeStamp::Bump();
    {
        std::lock_guard guard(m_attributeLock);
        m_edge = edge ? edge->Clone() : nullptr;
        lookChanged();
    }
    InvalidateCachedGeometry();
}

bool CFilledDo::putPenFill(const std::shared_ptr<const CFill>& fill)
{
    // The line's colour goes with the line: a connector takes no fill but is drawn in its line's colour.
    if (!CanTakeLineStyle())
        return false;
    if (HoldsFill(*m_penFill, fill.get()))
        return false;
    std::shared_ptr<CFill> kept = KeptFill(fill, false);
    std::lock_guard guard(m_attributeLock);
    m_penFill.swap(kept);
    lookChanged();
    return true;
}

bool CFilledDo::putBrushFill(const std::shared_ptr<const CFill>& fill, bool toText, bool selectionOnly)
{
    if (!CanTakeFill())
        return false;
    const auto toTextFill = [&](CTextAtt& text, bool sel) {
        if (fill)
            text.SetFill(*fill, sel);
        else
            text.SetFill(OrvexGDI::CFillNone(), sel);
    };
    if (SendBrushToText(toText, selectionOnly, toTextFill))
        return false;
    if (HoldsFill(*m_brushFill, fill.get()))
        return false;
    std::shared_ptr<CFill> kept = KeptFill(fill, false);
    std::lock_guard guard(m_attributeLock);
    m_brushFill.swap(kept);
    lookChanged();
    return true;
}

bool CFilledDo::putTransparency(const std::shared_ptr<const CFill>& transparency)
{
    if (!CanTakeFill())
        return false;
    if (HoldsFill(*m_transparency, transparency.get()))
        return false;
    if (transparency && !OC_VERIFY(transparency->IsTransparency()))
        return false;
    std::shared_ptr<CFill> kept = KeptFill(transparency, true);
    std::lock_guard guard(m_attributeLock);
    m_transparency.swap(kept);
    lookChanged();
    return true;
}

bool CFilledDo::putFillSettings(const CObjectLook& look, LookMask parts, bool toText, bool selectionOnly)
{
    if (!CanTakeFill())
        return false;
    const auto toTextWith = [&](const std::function<void(CTextAtt&, bool)>& apply) {
        return SendBrushToText(toText, selectionOnly, apply);
    };
    bool changed = false;
    if (parts.testFlag(LookPart::BrushBlendMode)) {
        const int mode = look.GetBrushBlendMode();
        if (!toTextWith([mode](CTextAtt& text, bool sel) { text.SetFillBlendMode(mode, sel); })) {
            Edit([&] {
                if (m_brushFill->GetBlendMode() != mode)
                    editFill(m_brushFill).SetBlendMode(mode);
            });
            changed = true;
        }
    }
    if (parts.testFlag(LookPart::PenBlendMode)) {
        Edit([&] {
            if (m_penFill->GetBlendMode() != look.GetPenBlendMode())
                editFill(m_penFill).SetBlendMode(look.GetPenBlendMode());
        });
        changed = true;
    }
    if (parts.testFlag(LookPart::PenAlpha)) {
        const auto alpha = static_cast<BYTE>(look.GetPenAlpha() & 0xFF);
        Edit([&] {
            if (m_penFill->GetAlpha() != alpha)
                editFill(m_penFill).SetAlpha(alpha);
        });
        changed = true;
    }
    if (parts.testFlag(LookPart::BrushAlpha)) {
        const int alpha = look.GetBrushAlpha();
        if (!toTextWith([alpha](CTextAtt& text, bool sel) { text.SetAlpha(alpha, sel); })) {
            Edit([&] {
                if (m_brushFill->GetAlpha() != static_cast<BYTE>(alpha & 0xFF))
                    editFill(m_brushFill).SetAlpha(static_cast<BYTE>(alpha & 0xFF));
            });
            changed = true;
        }
    }
    if (parts.testFlag(LookPart::Shade)) {
        const int shade = look.GetShade();
        Edit([&] {
            if (m_brushFill->GetShade() != shade)
                editFill(m_brushFill).SetShade(shade);
            if (m_penFill->GetShade() != shade)
                editFill(m_penFill).SetShade(shade);
        });
        if (CTextAtt* text = GetTextAtts())
            text->SetShade(shade, false);
        changed = true;
    }
    if (parts.testFlag(LookPart::BrushShade)) {
        const int shade = look.GetBrushShade();
        if (!toTextWith([shade](CTextAtt& text, bool sel) { text.SetShade(shade, sel); })) {
            Edit([&] {
                if (m_brushFill->GetShade() != shade)
                    editFill(m_brushFill).SetShade(shade);
            });
            changed = true;
        }
    }
    if (parts.testFlag(LookPart::PenShade)) {
        Edit([&] {
            if (m_penFill->GetShade() != look.GetPenShade())
                editFill(m_penFill).SetShade(look.GetPenShade());
        });
        changed = true;
    }
    return changed;
}

void CFilledDo::AdjustShade(int percent)
{
    if (!CanTakeFill())
        return;
    Edit([&] {
        editFill(m_brushFill).SetShade(AdjustedShade(m_brushFill->GetShade(), percent));
        editFill(m_penFill).SetShade(AdjustedShade(m_penFill->GetShade(), percent));
    });
    if (CTextAtt* text = GetTextAtts())
        text->ShadeShade(percent, false);
    AttributesChanged(false);
}

void CFilledDo::Edit(const std::function<void()>& change)
{
    std::lock_guard guard(m_attributeLock);
    change();
    lookChanged();
}

// The caller changes the fill after this, still under the lock: a move that finds the look unknown waits for it.
CFill& CFilledDo::editFill(std::shared_ptr<CFill>& fill)
{
    lookChanged();
    return OwnFill(fill);
}

// ---- Copy and transform ----

void CFilledDo::CopyFrom(CBaseDo* other)
{
    if (other == this || !other)
        return;
    CBaseDo::CopyFrom(other);
    if (auto* source = dynamic_cast<CFilledDo*>(other)) {
        // Taken from the source under its lock, then stored under this one's: never both attribute locks.
        std::unique_lock sourceGuard(source->m_attributeLock);
        std::unique_ptr<CLineStyle> lineStyle = source->m_lineStyle->Clone();
        std::unique_ptr<CFill> penFill = source->m_penFill->Clone();
        std::unique_ptr<CFill> brushFill = source->m_brushFill->Clone();
        std::unique_ptr<CFill> transparency = source->m_transparency->Clone();
        const qint32 linked = source->m_linked;
        std::unique_ptr<CLineStyle> edge = source->m_edge ? source->m_edge->Clone() : nullptr;
        sourceGuard.unlock();
        std::lock_guard guard(m_attributeLock);
        m_lineStyle = std::move(lineStyle);
        m_penFill = std::move(penFill);
        m_brushFill = std::move(brushFill);
        m_transparency = std::move(transparency);
        m_linked = linked;
        // The fill rule belongs to the look too: a copy without it paints its holes differently.
        m_winding = source->m_winding.load();
        m_edge = std::move(edge);
        lookChanged();
    }
    if (auto* source = dynamic_cast<CFilledDo*>(other)) {
        // The 3D state is guarded by its own lock, not the attribute lock: copied straight across, once.
        m_threeD = source->m_threeD;
        const CPtr<CTextAtt> sourceText = source->m_text;
        if (m_text)
            m_text->SetOwner(nullptr);
        m_text = sourceText ? sourceText->Clone() : nullptr;
        if (m_text)
            m_text->SetOwner(this);
    }
    AttributesChanged(false);
    InvalidateCachedGeometry();
}

void CFilledDo::Transform(const O2DLtGeneral& t)
{
    CBaseDo::Transform(t);
    TransformAttributes(t);
    // Text objects move their text themselves, after their own geometry.
    if (m_text && !IsTextObject())
        m_text->Transform(t);
}

void CFilledDo::TransformFilledHeld(const O2DLtGeneral& t)
{
    TransformHeld(t);
    TransformAttributes(t);
    if (m_text && !IsTextObject())
        m_text->Transform(t);
}

void CFilledDo::TransformEffects(const O2DLtGeneral& t)
{
    CBaseDo::TransformEffects(t);
    TransformAttributes(t);
}

void CFilledDo::InvalidateCachedGeometry()
{
    // Not under the attribute lock: bounds are recomputed under the object's lock and then take the
    // attribute lock, so holding it here while waiting for the object's lock could deadlock.
    CBaseDo::InvalidateCachedGeometry();
}

// The commands and tools change the effect on the interface thread; drawing takes the effect's own lock.
CDo3dBaseEffects* CFilledDo::Get3dEffects() { return &m_threeD; }
const CDo3dBaseEffects* CFilledDo::Get3dEffects() const { return &m_threeD; }

// ---- Outlines and bounds ----

void CFilledDo::GetWrapOutline(O2DPolyCurve& curve)
{
    O2DPolyPolyCurve curves;
    GetCurves(curves);
    for (int i = 0; i < curves.GetSize(); ++i) {
        const O2DPolyCurve& part = curves.GetAt(i);
        for (int j = 0; j < part.GetSize(); ++j)
            curve.Add(part.GetAt(j));
    }
}

void CFilledDo::GetOutline(O2DPolyPolyCurve& target, bool exact)
{
    O2DPolyPolyCurve curves;
    GetCurves(curves);
    if (exact || CurveCount(curves) <= GetWireBoxLimit()) {
        target.AppendPilfer(curves);
        return;
    }
    O2DPolyCurve box;
    box.AddRect(GetBounds());
    target.Add(box);
}

void CFilledDo::GetFlatOutline(O2DOutline& outline, int tolerance)
{
    O2DPolyPolyCurve curves;
    GetCurves(curves);
    curves.ExpandAdaptive(outline, tolerance);
}

void CFilledDo::ConvertToCurves(DrawObjectList& out)
{
    O2DPolyPolyCurve curves;
    GetCurves(curves);
    for (int i = 0; i < curves.GetSize(); ++i) {
        CPtr<CPolyCurveDo> piece = MakePtr<CPolyCurveDo>(curves.GetAt(i));
        piece->CopyAttributesFrom(this, true);
        out.push_back(piece);
    }
}

CRect CFilledDo::GeometricBoundsOf(const O2DOutline& outline)
{
    return UnionOf(outline.GetBBox(), GetExtraBounds(), UnionSkips::Null);
}

bool CFilledDo::RecalcGeometricBounds()
{
    // A solid is handed the outline with the bounds, which its drawing needs: all are worked out together.
    if (m_threeD.IsEnabled())
        return false;
    CRect straight;
    if (GetStraightBounds(straight)) {
        SetCachedRect(0, UnionOf(straight, GetExtraBounds(), UnionSkips::Null));
        return true;
    }
    O2DOutline outline;
    GetFlatOutline(outline, kBoundsTolerance);
    SetCachedRect(0, GeometricBoundsOf(outline));
    return true;
}

void CFilledDo::RecalcBounds()
{
    O2DOutline outline;
    GetFlatOutline(outline, kBoundsTolerance);
    const CRect geometric = GeometricBoundsOf(outline);
    SetCachedRect(0, geometric);

    CRect withLine = geometric;
    // Also for a straight line, whose box has no height or width: its line has.
    if (!withLine.IsRectNull()) {
        std::lock_guard guard(m_attributeLock);
        withLine = UnionOf(withLine, LineBounds(*m_lineStyle, outline), UnionSkips::Null);
        if (m_edge)
            withLine = UnionOf(withLine, LineBounds(*m_edge, outline), UnionSkips::Null);
    }
    SetCachedRect(1, withLine);
    // Without 3-D or layer effects the render bounds are the line bounds.
    CRect render = withLine;
    if (m_threeD.IsEnabled()) {
        Feed3dEffects(outline, geometric);
        CRect solid;
        if (m_threeD.GetEffectBounds(solid))
            render = UnionOf(render, solid, UnionSkips::Null);
    }
    SetCachedRect(2, WithEffectsBounds(render));
}

CRect CFilledDo::WithSolidBounds(const CRect& render)
{
    if (!m_threeD.IsEnabled())
        return render;
    O2DOutline outline;
    GetFlatOutline(outline, kBoundsTolerance);
    Feed3dEffects(outline, GeometricBoundsOf(outline));
    CRect solid;
    return m_threeD.GetEffectBounds(solid) ? UnionOf(render, solid, UnionSkips::Null) : render;
}

void CFilledDo::Feed3dEffects(const O2DOutline& outline, const CRect& bounds)
{
    {
        std::lock_guard guard(m_attributeLock);
        m_threeD.SetFill(m_brushFill.get());
        m_threeD.SetTransparency(m_transparency->IsNone() ? nullptr : m_transparency.get());
    }
    m_threeD.SetOutline(outline, bounds);
}

void CFilledDo::Prepare3dEffects(int)
{
    if (!m_threeD.IsEnabled())
        return;
    // The fill may have changed since the outline was last handed over.
    std::lock_guard guard(m_attributeLock);
    m_threeD.SetFill(m_brushFill.get());
    m_threeD.SetTransparency(m_transparency->IsNone() ? nullptr : m_transparency.get());
}

bool CFilledDo::Draw3dEffects(CRenderContextStack* stack)
{
    if (!m_threeD.IsShown())
        return false;
    Prepare3dEffects(0);
    return m_threeD.DrawEffect(stack);
}

// ---- Drawing ----

void CFilledDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    {
        FillModeScope mode(*stack, m_winding);
        DrawShape(stack);
    }
    DrawTextPlain(stack);
}

void CFilledDo::DrawShape(CRenderContextStack* stack)
{
    if (!stack)
        return;
    O2DPolyPolyCurve curves;
    GetCurves(curves);

    std::unique_lock guard(m_attributeLock);
    // The shape's own brush: the text draws itself in its own fills.
    const CFill* brushFill = m_brushFill.get();
    std::unique_ptr<CLineStyle> previewLine;
    const CLineStyle* penStyle = m_lineStyle.get();
    if (stack->GetRCFlag(kPreviewRenderFlag) && GetEnhancePreview()) {
        previewLine = std::make_unique<OrvexGDI::CLineStyleSolid>(kPreviewLineWidth);
        penStyle = previewLine.get();
    }
    // The sessions copy what they are given, so the lock need not outlive them.
    OrvexGDI::CBrushSession brush(*stack, brushFill, m_transparency.get());
    OrvexGDI::CPenSession pen(*stack, m_penFill.get(), m_transparency.get(), penStyle);
    OrvexGDI::CEdgeSession edge(*stack, brushFill, m_transparency.get(), m_edge.get());
    guard.unlock();

    FillUnclosedScope fillUnclosed(*stack, FillsUnclosed());
    stack->DrawOutline(curves);
}

void CFilledDo::RenderContent(RenderTargetContext* context)
{
    if (!Render(context))
        return;
    {
        FillModeScope mode(*context->GetRenderTarget(), m_winding);
        RenderShape(context);
    }
    RenderTextPlain(context);
}

void CFilledDo::RenderShape(RenderTargetContext* context)
{
    if (!context || !context->GetRenderTarget())
        return;
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    CPtr<CGDIBrush> brush;
    CPtr<CGDIPen> pen;
    {
        std::lock_guard guard(m_attributeLock);
        brush = MakePtr<CGDIBrush>(m_brushFill.get(), m_transparency.get(), m_edge.get());
        pen = m_lineStyle->IsNone()
                  ? CGDIPen::GetNull()
                  : MakePtr<CGDIPen>(m_penFill.get(), m_transparency.get(), m_lineStyle.get());
    }
    FillUnclosedScope fillUnclosed(target, FillsUnclosed());
    const bool paintsInterior = IsShapeClosed() || FillsUnclosed();
    RenderCurves(target, paintsInterior ? *brush : *CGDIBrush::GetNull(), *pen);
}

void CFilledDo::RenderCurves(OrvexGDI::IRenderTarget& target, const CGDIBrush& brush, const CGDIPen& pen)
{
    O2DPolyPolyCurve curves;
    GetCurves(curves);
    target.DrawPolyPolyCurve(curves, &brush, &pen);
}

// ---- Hit testing ----

bool CFilledDo::paintsInteriorWithoutFill()
{
    if (dynamic_cast<CNewBitmapDo*>(this))
        return true;
    const CPtr<CBaseDo> parent = GetParent();
    return parent && dynamic_cast<CPortholeDo*>(parent.get());
}

bool CFilledDo::HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin, bool forceInterior)
{
    tolerance = std::max(tolerance, 0);
    CRect reach = GetRenderBounds();
    reach.InflateRect(tolerance, tolerance);
    if (!reach.PtInRect(point))
        return false;

    O2DOutline outline;
    GetFlatOutline(outline, FlattenTolerance(tolerance));

    // A connector is hit on its line only, so that clicks reach the objects it joins. A picture paints its
    // whole inside without a brush fill, and so does what a picture frame shows: both are hit there in the
    // first pass, before the filled objects under them.
    const bool interiorCounts = !outlineOnly && !AsConnector(this) &&
                                (forceInterior || !m_brushFill->IsNone() || paintsInteriorWithoutFill());
    if (interiorCounts) {
        // Where the fill rule paints: a hole of an alternate-filled shape is no hit.
        const bool evenOdd = !m_winding;
        for (int i = 0; i < outline.GetSize(); ++i) {
            if (O2DGeometry::IsPointInRegion(point, outline.GetAt(i), evenOdd))
                return true;
        }
    }

    int distance = std::max(tolerance, 1);
    if (!lineAsThin) {
        std::lock_guard guard(m_attributeLock);
        const double width = m_lineStyle->IsNone() ? 0.0 : m_lineStyle->GetWidth();
        distance = std::max(tolerance, static_cast<int>(std::lround(width)));
    }
    if (O2DGeometry::IsPointNearRegion(point, outline, distance))
        return true;
    return HitTestTextFrame(point, tolerance);
}

// ---- Persistence ----

bool CFilledDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CBaseDo::GetProperties(node);
    const bool defaults = node->WritesDefaults();
    std::lock_guard guard(m_attributeLock);
    WriteObject(node, "BrushFill", *m_brushFill);
    WriteObject(node, "PenFill", *m_penFill);
    node->PutValue("HonourPenFillForPhotoBrushes", CVariant(true));
    node->PutValue("HonourComplexFillsOnBitmaps", CVariant(true));
    if (!m_lineStyle->IsNone())
        WriteObject(node, "LineStyle", *m_lineStyle);
    if (!m_transparency->IsNone())
        WriteObject(node, "Transparency", *m_transparency);
    if (m_edge && !m_edge->IsNone())
        WriteObject(node, "Edge", *m_edge);
    if (defaults || m_linked != 0)
        node->PutValue("Linked", CVariant(qint32(m_linked)));
    if (defaults || m_winding)
        node->PutValue("Winding", CVariant(m_winding.load()));
    // An effect switched off keeps its settings in the file only when it has any.
    if (m_threeD.IsEnabled() || !m_threeD.GetParameters().IsEmpty()) {
        IClassProperty* effects = node->PutChild("ThreeDEffects");
        effects->WriteClass(QStringLiteral("CDo3dEffects"));
        m_threeD.WriteTo(effects);
    }
    if (m_text)
        WriteObject(node, "TextAtts", *m_text);
    return true;
}

bool CFilledDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CBaseDo::SetProperties(node);
    {
        std::lock_guard guard(m_attributeLock);
        ReadPaint(node);
        CorrectReadValues();
    }
    ReadText(node);
    AttributesChanged(false);
    InvalidateCachedGeometry();
    return true;
}

void CFilledDo::ReadText(IClassProperty* node)
{
    if (auto* text = ReadChildObject<CTextAtt>(node, "TextAtts"))
        SetTextAtts(CPtr<CTextAtt>(text));
}

void CFilledDo::ReadPaint(IClassProperty* node)
{
    ReadObject<CFill>(node, "BrushFill", m_brushFill, IsPaint);
    ReadObject<CFill>(node, "PenFill", m_penFill, IsPaint);
    ReadObject<CLineStyle>(node, "LineStyle", m_lineStyle, AnyLineStyle);
    ReadObject<CFill>(node, "Transparency", m_transparency, IsTransparency);
    if (const IClassProperty* effects = node->GetChild("ThreeDEffects"))
        m_threeD.ReadFrom(effects);

    // A line width of 0 or less read from a file means no line.
    if (!m_lineStyle->IsNone() && !(m_lineStyle->GetWidth() > 0.0))
        m_lineStyle = std::make_unique<OrvexGDI::CLineStyleNone>();

    ReadObject<CLineStyle>(node, "Edge", m_edge, AnyLineStyle);
    lookChanged();

    const bool resets = node->ResetsMissing();
    CVariant scratch;
    qint32 linked = 0;
    if (const CVariant* value = node->PeekValue("Linked", scratch); value && value->ToInt32(linked))
        m_linked = linked;
    else if (resets)
        m_linked = 0;
    bool winding = false;
    scratch = CVariant();
    if (const CVariant* value = node->PeekValue("Winding", scratch); value && value->ToBool(winding))
        m_winding = winding;
    else if (resets)
        m_winding = false;
}

void CFilledDo::CorrectReadValues()
{
    // A flat transparency is kept as the alpha of the fills.
    const auto* flat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(m_transparency.get());
    if (!flat)
        return;
    const BYTE alpha = static_cast<BYTE>(std::clamp(flat->GetLevel(), 0, 255));
    m_brushFill->SetAlpha(alpha);
    m_penFill->SetAlpha(alpha);
    m_transparency = std::make_unique<OrvexGDI::CTransparencyNone>();
    lookChanged();
}
