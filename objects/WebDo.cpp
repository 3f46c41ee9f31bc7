/*
 * Adds two texts and a locked look to the curve object, which does the drawing, copying and
 * storing of everything else. The constructor that takes a look starts unlocked, so that
 * CanTakeFill and CanTakeLineStyle answer true while line and fills are applied, and calls FixLook
 * last.
 */
#include "objects/WebDo.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

OC_IMPLEMENT_DYNCREATE(CWebDo, "CWebDo")

namespace {

constexpr unsigned kIdsWebObject = 1042;

// A missing value empties the text and does not keep the old one, whatever the node's settings.
void ReadWebText(IClassProperty* node, const char* name, QString& out)
{
    CVariant value;
    out = node->GetValue(name, value) ? value.ToString() : QString();
}

} // namespace

CWebDo::CWebDo() = default;

CWebDo::CWebDo(const O2DPolyCurve& curves, std::unique_ptr<CLineStyle> line, std::unique_ptr<CFill> pen,
               std::unique_ptr<CFill> brush)
    : CPolyCurveDo(curves), m_lookFixed(false)
{
    // A null line leaves the line style of the base constructor in place, while the fills are
    // passed on even when null.
    if (line)
        CFilledDo::SetLineStyle(line.get(), ~0u);
    CFilledDo::SetPenFill(pen.get());
    CFilledDo::SetBrushFill(brush.get(), false, false);
    FixLook();
}

CWebDo::~CWebDo() = default;

QString CWebDo::GetSelectToolClass() const { return QStringLiteral("CLineSelectMt"); }

QString CWebDo::GetTypeName() const { return LoadResString(kIdsWebObject); }

void CWebDo::Draw(CRenderContextStack* stack)
{
    if (stack && stack->GetDrawMode() == 0)
        CPolyCurveDo::Draw(stack);
}

void CWebDo::CopyFrom(CBaseDo* other)
{
    CPolyCurveDo::CopyFrom(other);
    // From an object of another type only the curve part is taken, and both texts stay as they
    // were.
    const auto* source = dynamic_cast<const CWebDo*>(other);
    if (!source || source == this)
        return;
    m_url = source->m_url;
    m_alt = source->m_alt;
}

bool CWebDo::GetProperties(IClassProperty* node)
{
    if (!CPolyCurveDo::GetProperties(node))
        return false;
    // A node that writes defaults gets both texts even when they are empty.
    const bool every = node->WritesDefaults();
    if (every || !m_url.isEmpty())
        node->PutValue("URL", CVariant(m_url));
    if (every || !m_alt.isEmpty())
        node->PutValue("Alt", CVariant(m_alt));
    return true;
}

bool CWebDo::SetProperties(IClassProperty* node)
{
    if (!CPolyCurveDo::SetProperties(node))
        return false;
    ReadWebText(node, "URL", m_url);
    ReadWebText(node, "Alt", m_alt);
    return true;
}
