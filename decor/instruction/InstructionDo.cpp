/*
 * Pointer input arrives as a mapped point: OnHover tests it against the first child and sets
 * m_highlighted, and OnClick acts on that flag alone, so a hover has to come before a click. Both
 * drawing paths take their children from shownChildren, but only RenderContent can ask for the
 * highlighted ones. The action and its data travel through the property tree with the group's own
 * values.
 */
#include "decor/instruction/InstructionDo.h"

#include "decor/PropertyValues.h"
#include "document/BroadcastCodes.h"
#include "document/CommandRouting.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "render/DrawContext.h"
#include "render/ViewRedrawHint.h"
#include "view/ViewSpaces.h"

OC_IMPLEMENT_DYNCREATE(CInstructionDo, "CInstructionDo")

namespace {

constexpr unsigned kInstructionTypeText = 50123;
constexpr UINT kInstructionNextPage = 32785;
constexpr UINT kInstructionPreviousPage = 32788;
constexpr UINT kInstructionPrint = 57607;
constexpr UINT kInstructionCutFile = 2200;
constexpr UINT kInstructionSave = 57603;
// Redraw what waits, in the hint's spread area.
constexpr int kInstructionRedrawFlags = CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kArea;

} // namespace

CInstructionDo::CInstructionDo() = default;

// The order matters for KindPrintAndCut, which sends the cut command before the print command.
// KindNothing falls to the default and gives an empty list, so a click on such a button sends
// nothing.
std::vector<UINT> CInstructionDo::CommandsOf(int kind)
{
    switch (kind) {
    case KindNextPage: return {kInstructionNextPage};
    case KindPreviousPage: return {kInstructionPreviousPage};
    case KindPrint: return {kInstructionPrint};
    case KindCut: return {kInstructionCutFile};
    case KindPrintAndCut: return {kInstructionCutFile, kInstructionPrint};
    case KindSave: return {kInstructionSave};
    default: return {};
    }
}

// ---- IInstruction ----

CPoint CInstructionDo::MapPoint(const CPoint& clientPoint, const CViewSpaces& view) const
{
    CPoint point = clientPoint;
    view.GetScreenToSpreadTransform(view.GetCurrentSpread(), true).ApplyTo(point);
    return point;
}

void CInstructionDo::OnHover(const CPoint& point)
{
    // Without a second child there is no other look to switch to.
    if (GetCount() < 2)
        return;
    const CPtr<CBaseDo> normal = GetChild(0);
    // A null first child counts as not being under the pointer, so it turns an earlier highlight
    // off.
    const bool over = normal && normal->HitTest(point);
    // Pointer moves that do not cross the edge of the first child end here, which keeps them from
    // causing a redraw each time.
    if (over == m_highlighted)
        return;
    m_highlighted = over;
    // The bounds are recalculated before the hint below reads GetRenderBounds for the area to
    // redraw.
    RecalcBounds();
    CSpread* spread = GetSpread();
    if (CVantilDoc* document = GetDocument(); document && spread) {
        CViewRedrawHint hint(kInstructionRedrawFlags, CSpreadRect(spread->GetIndex(), GetRenderBounds(), true));
        document->BroadcastHint(Broadcast::Redraw, &hint);
    }
    InvalidateCachedGeometry();
}

void CInstructionDo::OnClick(const CPoint&)
{
    if (!m_highlighted)
        return;
    // Keeps the object while a command (a page turn, a save) changes what holds it.
    const CPtr<CBaseDo> self(this);
    for (UINT command : CommandsOf(m_kind))
        SendMainFrameCommand(command);
}

// ---- CBaseDo operations ----

QString CInstructionDo::GetTypeName() const
{
    static const QString name = LoadResString(kInstructionTypeText);
    // The text is loaded at the first call and kept for the rest of the run.
    return name;
}

void CInstructionDo::CopyFrom(CBaseDo* other)
{
    if (!other || other == this)
        return;
    const auto* source = dynamic_cast<const CInstructionDo*>(other);
    if (!source) {
        // Another kind of object goes through the container's copy, bypassing the group's, and
        // leaves this button's action and data as they were.
        CContainerDo::CopyFrom(other);
        return;
    }
    CGroupDo::CopyFrom(other);
    m_kind = source->m_kind;
    m_data = source->m_data;
}

bool CInstructionDo::showsHighlight(const RenderTargetContext* context) const
{
    if (!m_highlighted)
        return false;
    // Outside a spread that records instructions a button is an ordinary group showing its normal look.
    const CSpread* spread = GetSpread();
    // The flag can still be set after the spread stops recording, so the spread is asked at each
    // drawing.
    if (!spread || !spread->IsInstructionSpread())
        return false;
    // Only drawing for a view on screen names the view or its clipped mode; pictures, PDFs and prints do not.
    const CDrawContext* options = CDrawContext::From(context);
    return options && (options->GetView() || options->GetClippedModeView());
}

std::vector<CPtr<CBaseDo>> CInstructionDo::shownChildren(bool highlighted)
{
    const int count = GetCount();
    if (count < 2)
        return {};
    std::vector<CPtr<CBaseDo>> shown;
    // With three children the normal look is child 0 and the highlighted look is children 1 and 2.
    // Null children are left out.
    const int first = highlighted ? 1 : 0;
    const int last = highlighted ? count : 1;
    for (int i = first; i < last; ++i) {
        if (CPtr<CBaseDo> child = GetChild(i))
            shown.push_back(std::move(child));
    }
    return shown;
}

void CInstructionDo::RenderContent(RenderTargetContext* context)
{
    if (!Render(context))
        return;
    for (const CPtr<CBaseDo>& child : shownChildren(showsHighlight(context))) {
        // Tested before each child, so an abort during one child's drawing stops the rest.
        if (context->IsAborting())
            break;
        child->DrawToContext(context);
    }
}

void CInstructionDo::DrawContent(CRenderContextStack* stack)
{
    if (!IsVisibleIn(stack))
        return;
    // The stack draws prints and the wireframe display: always the normal look.
    for (const CPtr<CBaseDo>& child : shownChildren(false))
        child->Draw(stack);
}

// ---- Persistence ----

bool CInstructionDo::GetProperties(IClassProperty* node)
{
    if (!node || !CGroupDo::GetProperties(node))
        return false;
    // The kind is written even when it is KindNothing, whereas the data goes through
    // SetPropertyString, which may leave out an empty string.
    node->PutValue("InstructionCmd", CVariant(qint32(m_kind)));
    SetPropertyString(node, "InstructionData", m_data);
    return true;
}

bool CInstructionDo::SetProperties(IClassProperty* node)
{
    if (!node || !CGroupDo::SetProperties(node))
        return false;
    // Reading into a local keeps m_kind unchanged when the node has no usable value and does not
    // reset missing ones. A number outside the enum is stored as it is; CommandsOf then gives no
    // commands for it.
    qint32 kind = 0;
    if (GetPropertyInt(node, "InstructionCmd", kind))
        m_kind = kind;
    else if (node->ResetsMissing())
        m_kind = KindNothing;
    GetPropertyStringOrClear(node, "InstructionData", m_data);
    return true;
}
