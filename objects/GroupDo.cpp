#include "objects/GroupDo.h"

#include "objects/CurveClippedRender.h"
#include "objects/ExportTarget.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "render/ClippedModeView.h"
#include "render/DrawContext.h"

OC_IMPLEMENT_DYNCREATE(CGroupDo, "CGroupDo")

namespace {

constexpr int kUngroupCommand = 32805;

} // namespace

CGroupDo::CGroupDo()
{
    SetExposesChildren(true);
}

CGroupDo::CGroupDo(int type)
    : CContainerDo(type)
{
    SetExposesChildren(true);
}

CGroupDo::CGroupDo(std::vector<CPtr<CBaseDo>>& children, int type)
    : CContainerDo(children, type)
{
    SetExposesChildren(true);
}

CGroupDo::CGroupDo(const CPtr<CBaseDo>& child, int type)
    : CContainerDo(child, type)
{
    SetExposesChildren(true);
}

QString CGroupDo::GetPopupMenuName() const
{
    return QStringLiteral("PopupMenu_Group");
}

unsigned CGroupDo::GetPromptStringId() const
{
    return 32969;
}

bool CGroupDo::HasSpecialBlend()
{
    return m_blendMode == kEraseBlend || CContainerDo::HasSpecialBlend();
}

void CGroupDo::GetContextCommands(std::vector<int>& commands) const
{
    commands.push_back(kUngroupCommand);
}

CPtr<CGroupDo> CGroupDo::AsGroup()
{
    return CPtr<CGroupDo>(this);
}

CPtr<const CGroupDo> CGroupDo::AsGroup() const
{
    return CPtr<const CGroupDo>(this);
}

CPtr<CContainerDo> CGroupDo::AsContainer()
{
    return CPtr<CContainerDo>(this);
}

bool CGroupDo::HasDefaultTransparency() const
{
    return m_opacity == 255 && m_blendMode == 0 && !m_knockout && !m_isolated;
}

void CGroupDo::CopyFrom(CBaseDo* other)
{
    if (!other || other == this)
        return;
    CContainerDo::CopyFrom(other);
    const auto* source = dynamic_cast<const CGroupDo*>(other);
    if (!source)
        return;
    m_opacity = source->m_opacity;
    m_blendMode = source->m_blendMode;
    m_knockout = source->m_knockout;
    m_isolated = source->m_isolated;
}

void CGroupDo::DrawContent(CRenderContextStack* stack)
{
    if (!IsVisibleIn(stack))
        return;
    const bool layered = !HasDefaultTransparency();
    if (layered) {
        RenderContextLayer layer;
        layer.opacity = static_cast<BYTE>(m_opacity & 0xFF);
        layer.knockout = m_knockout;
        layer.isolated = m_isolated;
        layer.blend = m_blendMode;
        stack->PushLayer(layer);
    }
    // The count is read again after each child: drawing may not change it, but a child may be dropped.
    for (int i = 0; i < GetCount(); ++i) {
        if (const CPtr<CBaseDo> child = GetChild(i))
            child->Draw(stack);
    }
    if (layered)
        stack->PopLayer();
}

void CGroupDo::RenderToAlphaBitmap(CExportTarget* target)
{
    if (!OC_VERIFY(target))
        return;
    // -1: exporting never gives the group an automatic name.
    target->OpenGroup(GetPlainName(-1));
    for (int i = 0; i < GetCount(); ++i) {
        if (const CPtr<CBaseDo> child = GetChild(i))
            child->RenderToAlphaBitmap(target);
    }
    target->CloseGroup();
}

void CGroupDo::RenderContent(RenderTargetContext* context)
{
    if (!Render(context))
        return;
    const CPtr<IRenderTarget> target = context->GetRenderTarget();
    const bool plain = HasDefaultTransparency();
    if (plain) {
        target->PushSimpleGroup();
    } else {
        OrvexGDI::RenderTargetTransparencyGroupOptions options;
        options.blend = m_blendMode;
        options.opacity = static_cast<BYTE>(m_opacity & 0xFF);
        options.knockout = m_knockout;
        options.isolated = m_isolated;
        options.usesBlendModes = HasBlendModes();
        target->PushTransparencyGroup(nullptr, CRect(), options);
    }
    if (!context->IsAborting())
        renderChildren(context, *target);
    if (plain)
        target->PopSimpleGroup();
    else
        target->PopTransparencyGroup();
}

void CGroupDo::renderChildren(RenderTargetContext* context, IRenderTarget& target)
{
    const CDrawContext* options = CDrawContext::From(context);
    const IClippedModeView* view = options ? options->GetClippedModeView() : nullptr;
    if (view && view->IsSoloModeActive()) {
        const bool clipped = view->IsClippedMode() && view->GetCurrentSpread();
        CurveClippedRender render(target, GetObjects(), clipped ? view->GetCurrentPagesRect() : CRect(), clipped);
        render.Render(context);
        return;
    }
    const int count = GetCount();
    for (int i = 0; i < count && !context->IsAborting(); ++i) {
        if (const CPtr<CBaseDo> child = GetChild(i))
            child->DrawToContext(context);
    }
}

bool CGroupDo::HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin, bool forceInterior)
{
    // The container's test holds each child by a counted pointer while testing it.
    return CContainerDo::HitTest(point, tolerance, outlineOnly, lineAsThin, forceInterior);
}

void CGroupDo::FlattenGroups()
{
    for (int i = GetCount() - 1; i >= 0; --i) {
        const CPtr<CGroupDo> nested = GetChild(i).Cast<CGroupDo>();
        if (!nested)
            continue;
        RemoveAt(i);
        Detach(CPtr<CBaseDo>(nested.get()));
        nested->FlattenGroups();
        for (int j = nested->GetCount() - 1; j >= 0; --j) {
            const CPtr<CBaseDo> child = nested->GetChild(j);
            nested->RemoveAt(j);
            nested->Detach(child);
            nested->ContentChanged();
            InsertAt(child, i, true);
        }
    }
    ContentChanged();
}

bool CGroupDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Always written, so that every reader sees the group's own transparency.
    node->PutValue("GroupTransparencyOpacity", CVariant(qint32(m_opacity)));
    node->PutValue("GroupTransparencyBlendMode", CVariant(long(m_blendMode)));
    node->PutValue("GroupTransparencyKnockout", CVariant(m_knockout));
    node->PutValue("GroupTransparencyIsolatedBlending", CVariant(m_isolated));
    return CContainerDo::GetProperties(node);
}

bool CGroupDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool reset = node->ResetsMissing();
    CVariant value;
    qint32 opacity = 0;
    if (node->GetValue("GroupTransparencyOpacity", value) && value.ToInt32(opacity))
        m_opacity = opacity;
    else if (reset)
        m_opacity = 255;
    long mode = 0;
    if (node->GetValue("GroupTransparencyBlendMode", value) && value.ToLong(mode))
        m_blendMode = static_cast<int>(mode);
    else if (reset)
        m_blendMode = 0;
    bool flag = false;
    if (node->GetValue("GroupTransparencyKnockout", value) && value.ToBool(flag))
        m_knockout = flag;
    else if (reset)
        m_knockout = false;
    if (node->GetValue("GroupTransparencyIsolatedBlending", value) && value.ToBool(flag))
        m_isolated = flag;
    else if (reset)
        m_isolated = false;
    return CContainerDo::SetProperties(node);
}
