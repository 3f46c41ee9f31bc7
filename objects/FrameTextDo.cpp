/*
 * Keeps a text flowed inside a frame's rectangle, bends it around neighbouring objects and draws
 * the frame on both render paths. The wrap shapes are gathered in steps: the list is cleared,
 * overlapping objects are added, then the whole list is handed to the text's column. Plain text
 * drawing and conversion to curves first fit the text to the frame. A frame without a visible
 * outline can get a thin guide rectangle, drawn beneath its own content.
 */
#include "objects/FrameTextDo.h"

#include "objects/DrawPreferences.h"
#include "objects/PlainTextCurvesGetter.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Layout.h"
#include "render/DrawContext.h"
#include "text/TextAtt.h"

#include <atomic>
#include <optional>

OC_IMPLEMENT_DYNCREATE(CFrameTextDo, "CFrameTextDo")

namespace {

constexpr unsigned kIdsFrameText = 1259;

} // namespace

CFrameTextDo::CFrameTextDo() : CFrameTextDo(-1) {}

// A negative type leaves the shape type as the base set it. The text is attached either way, but
// SetTextAtts can remove it later, so the methods here still check for null.
CFrameTextDo::CFrameTextDo(int type)
{
    if (type >= 0)
        SetShapeType(type);
    SetTextAtts(MakePtr<CTextAtt>());
}

CFrameTextDo::~CFrameTextDo() { m_wrapShapes.clear(); }


// ---- Text ----

void CFrameTextDo::FitTextToFrame()
{
    CTextAtt* text = GetTextAtts();
    if (!text)
        return;
    // The frame rectangle becomes the text's flow box, placed by the frame's own transform; the attachment leaves
    // an unchanged frame composed.
    text->FitToRect(GetFrameRect(), GetLocalTransform());
}

// With keepLayout only the list is emptied: the text's column keeps its earlier shapes until
// ApplyWrapShapes runs. Without it the empty list reaches the column at once.
void CFrameTextDo::ClearWrapShapes(bool keepLayout)
{
    m_wrapShapes.clear();
    if (!keepLayout)
        ApplyWrapShapes();
}

void CFrameTextDo::AddWrapShape(CBaseDo& object)
{
    const WrapOutline& wrap = object.GetWrapOutlineRecord();
    if (wrap.GetStyle() == 0)
        return;
    CRect theirs = object.GetBounds();
    theirs.NormalizeRect();
    const CRect ours = GetBounds();
    // Boxes that merely touch don't count as overlapping: for a frame from 100 to 500, an object
    // ending at 100 is skipped, while one ending at 101 goes on.
    if (theirs.right <= ours.left || ours.right <= theirs.left || theirs.bottom <= ours.top || ours.bottom <= theirs.top)
        return;
    // The shapes are made in the frame's own space, where the text's flow box lies. A transform
    // without an inverse leaves no way to get there, so the object is passed over.
    const std::optional<O2DLtGeneral> toFrame = GetLocalTransform().GetInverse();
    if (!toFrame)
        return;
    m_wrapShapes.push_back(wrap.MakeWrapShape(*toFrame));
}

void CFrameTextDo::ApplyWrapShapes()
{
    CTextAtt* text = GetTextAtts();
    if (!text)
        return;
    // Held to the end of the function, so the column is changed under the text's lock.
    const auto guard = text->Lock();
    text->GetColumn().SetWrapShapes(m_wrapShapes, kObjectWrapSource);
}

// ---- Overrides ----

bool CFrameTextDo::SupportsTextKind(int kind)
{
    switch (kind) {
    case 0:
    case 1:
        return false;
    case 2:
    case 3:
        return true;
    case 4:
        return !Get3dEffects()->IsEnabled();
    default:
        OC_VERIFY(false);
        return false;
    }
}

QString CFrameTextDo::GetSelectToolClass() const
{
    return const_cast<CFrameTextDo*>(this)->IsEmpty() ? QStringLiteral("CFrameTextMt") : QStringLiteral("CTextSelectMt");
}

QString CFrameTextDo::GetTypeName() const
{
    static const QString name = LoadResString(kIdsFrameText);
    return name;
}

bool CFrameTextDo::IsFrameText(bool) const { return true; }

// Needs both a line style and a pen fill that paint; if either is null or none, the frame counts
// as having no outline.
bool CFrameTextDo::HasVisibleOutline()
{
    const CLineStyle* line = GetLineStyle();
    const CFill* pen = GetPenFill();
    return line && !line->IsNone() && pen && !pen->IsNone();
}

void CFrameTextDo::ConvertToCurves(DrawObjectList& out)
{
    const CFill* brush = GetBrushFill(false, true);
    // A frame that paints nothing itself adds no shape, only its text.
    if (HasVisibleOutline() || (brush && !brush->IsNone())) {
        O2DPolyPolyCurve curves;
        GetCurves(curves);
        for (int i = 0; i < curves.GetSize(); ++i) {
            auto piece = MakePtr<CPolyCurveDo>(curves.GetAt(i));
            piece->CopyAttributesFrom(this, true);
            // The text is converted once, below, so no piece may hold it.
            piece->SetTextAtts(nullptr);
            out.push_back(piece);
        }
    }
    CTextAtt* text = GetTextAtts();
    if (!text)
        return;
    FitTextToFrame();
    // Frame text takes only the frame's transparency; each run keeps its own text fill.
    CPlainTextCurvesGetter::ConvertText(*text, out, this, true);
}

void CFrameTextDo::DrawFrameGuide(CRenderContextStack* stack)
{
    if (!stack)
        return;
    OrvexGDI::CTransformSession transform(*stack, GetLocalTransform());
    const OrvexGDI::CFillSolid grey(kGuideColour, QString());
    // One device pixel wide at any zoom.
    const std::optional<O2DLtGeneral> toWorld = stack->GetCurrentTransform().GetInverse();
    // The inverse was taken with the frame's transform already on the stack, so the frame's scale
    // is included: at a total scale of 4 the width is 0.25. Without an inverse it falls back to 1.
    const OrvexGDI::CLineStyleSolid line(toWorld ? toWorld->ApplyTo(1.0) : 1.0);
    OrvexGDI::CPenSession pen(*stack, &grey, nullptr, &line);
    OrvexGDI::CBrushSession brush(*stack, OrvexGDI::CGDIBrush::GetNull());
    O2DPolyCurve box;
    box.AddRect(GetFrameRect());
    O2DPolyPolyCurve curves;
    curves.Add(box);
    stack->DrawOutline(curves);
}

void CFrameTextDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    const CDrawPreferences* preferences = CDrawPreferences::Instance();
    // Missing preferences count as guides switched off.
    if (stack->GetDrawMode() == 0 && !HasVisibleOutline() && preferences && preferences->ShowsTextFrames())
        DrawFrameGuide(stack);
    CFilledDo::DrawContent(stack);
}

void CFrameTextDo::RenderFrameGuide(RenderTargetContext* context)
{
    OrvexGDI::IRenderTarget* target = context ? context->GetRenderTarget().get() : nullptr;
    if (!target)
        return;
    // Pushed before the width is measured, so that the frame's own scale counts too; the pop at
    // the end must match it.
    target->PushWorldTransform(GetLocalTransform());
    target->SetPixelAligned(true);
    // One device pixel wide at any zoom.
    const double width = target->GetDeviceToWorldTransform().ApplyTo(1.0);
    const auto pen = MakePtr<OrvexGDI::CGDIPen>(kGuideColour, 255, width);
    target->DrawRectangle(GetFrameRect(), OrvexGDI::CGDIBrush::GetNull().get(), pen.get());
    target->SetPixelAligned(false);
    target->PopWorldTransform();
}

void CFrameTextDo::RenderContent(RenderTargetContext* context)
{
    if (!Render(context))
        return;
    const auto* options = dynamic_cast<const CBaseDrawContext*>(context);
    // Here the context, not the preferences, decides on guides; a context of another type gets
    // none.
    if (options && options->GetShowGuides() && !HasVisibleOutline())
        RenderFrameGuide(context);
    CFilledDo::RenderContent(context);
}

void CFrameTextDo::DrawTextPlain(CRenderContextStack* stack)
{
    // Fitting must come first, as the base draws the glyphs from the text's layout.
    FitTextToFrame();
    CFilledDo::DrawTextPlain(stack);
}

void CFrameTextDo::RenderTextPlain(RenderTargetContext* context)
{
    // Export and print may draw a frame that was never on screen: the text takes the frame first there too.
    FitTextToFrame();
    CFilledDo::RenderTextPlain(context);
}
