/*
 * Draws hint icons, finds the hint under a point, and saves and loads a hint's position, text and
 * type. The type leads through GetIconId to a shared bitmap, and a null bitmap ends the drawing.
 * There are two ways to draw at a fixed pixel size: Draw cancels the stack's transform and works
 * in device pixels, while Render keeps world coordinates and converts the icon's size into them.
 * The list methods skip null entries.
 */
#include "document/PageHint.h"

#include "document/PageProperties.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/win/Rect.h"
#include "render/DrawContext.h"

#include <QImage>

#include <array>
#include <optional>

OC_IMPLEMENT_DYNCREATE(CPageHint, "CPageHint")

namespace {

constexpr unsigned kHintTextId = 580;
constexpr int kFirstIconId = 218;
constexpr int kIconCount = 4;
constexpr int kIconPixels = 32;

// The four icons, loaded once for every hint and every drawing thread.
CPtr<OrvexGDI::CLtBitmap> iconBitmap(int id)
{
    // A local static is initialised once even when several threads arrive together. An image that
    // fails to load leaves its slot null, and hints of that kind then draw nothing.
    static const std::array<CPtr<OrvexGDI::CLtBitmap>, kIconCount> icons = [] {
        std::array<CPtr<OrvexGDI::CLtBitmap>, kIconCount> loaded;
        for (int i = 0; i < kIconCount; ++i) {
            const QImage image(QStringLiteral(":/mivora/icons/hint-%1.png").arg(kFirstIconId + i));
            if (!image.isNull())
                loaded[static_cast<size_t>(i)] = OrvexGDI::CLtBitmap::FromImage(image);
        }
        return loaded;
    }();
    // An unknown type arrives as id 0, which gives index -218 and so a null icon instead of a read
    // outside the array.
    const int index = id - kFirstIconId;
    return index >= 0 && index < kIconCount ? icons[static_cast<size_t>(index)] : nullptr;
}

} // namespace

CPageHint::CPageHint() : m_hint(LoadResString(kHintTextId)) {}

// The reference count base is default-constructed, not copied, so the new hint does not take over
// the count of the old one.
CPageHint::CPageHint(const CPageHint& other)
    : Kernel::CRefCount(), OCObject(), m_position(other.m_position), m_hint(other.m_hint), m_type(other.m_type)
{
}

int CPageHint::GetIconId() const
{
    // The ids do not rise with the type: type 1 gives 220 and type 3 gives 219. The order here
    // must stay as it is, because saved hints store the type and not the icon id.
    static constexpr int kIcons[] = {218, 220, 221, 219};
    if (m_type < 0 || m_type > 3)
        return 0;
    return kIcons[m_type];
}

CPtr<OrvexGDI::CLtBitmap> CPageHint::GetIcon() const
{
    return iconBitmap(GetIconId());
}

void CPageHint::Draw(OrvexGDI::CRenderContextStack* stack) const
{
    const CPtr<OrvexGDI::CLtBitmap> icon = GetIcon();
    if (!stack || !icon)
        return;
    const O2DLtGeneral toDevice = stack->GetCurrentTransform();
    // A transform without an inverse, such as a scale of zero, cannot be cancelled, so nothing is
    // drawn.
    const std::optional<O2DLtGeneral> toWorld = toDevice.GetInverse();
    if (!toWorld)
        return;
    // The corner has to be mapped before the inverse is pushed. With a zoom of 2 and an offset of
    // 10, position 100 becomes device pixel 210, and the icon then starts there at its own bitmap
    // size.
    CPoint corner = m_position;
    toDevice.ApplyTo(corner);
    // Drawn in device pixels, so the icon stays upright and at its own size.
    stack->PushWorldTransform(*toWorld);
    stack->DrawBitmap(icon.get(), CRect(corner, CSize(icon->GetWidth(), icon->GetHeight())));
    stack->PopWorldTransform();
}

void CPageHint::Render(OrvexGDI::RenderTargetContext* context) const
{
    const CPtr<OrvexGDI::CLtBitmap> icon = GetIcon();
    if (!context || !context->GetRenderTarget() || !icon)
        return;
    OrvexGDI::IRenderTarget* target = context->GetRenderTarget().get();
    // Only the size is converted, as the position is in world units already. Where one pixel
    // covers half a world unit, 32 pixels become 16 units.
    CSize size(kIconPixels, kIconPixels);
    target->GetDeviceToWorldTransform().ApplyTo(size);
    target->DrawBitmap(icon.get(), CRect(m_position, size), nullptr, nullptr, 1);
}

bool CPageHint::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    Kernel::CRefCount::GetProperties(node);
    node->PutValue("Position", CVariant(static_cast<const POINT&>(m_position)));
    PageProperties::WriteValue(node, "Hint", m_hint, QString());
    PageProperties::WriteValue<qint32>(node, "Type", m_type, 0);
    return true;
}

bool CPageHint::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    Kernel::CRefCount::SetProperties(node);
    POINT position = m_position;
    PageProperties::ReadPoint(node, "Position", position, POINT{});
    m_position = position;
    PageProperties::ReadString(node, "Hint", m_hint);
    // No range is given, so a type outside 0 to 3 is kept as read and merely has no icon.
    PageProperties::ReadInt(node, "Type", m_type, 0);
    return true;
}

// The size must be in the units of the positions, so it depends on the zoom. With a hint at 100
// and a width of 16, 115 hits and 116 misses. Where hints overlap, the lower index wins.
int CPageHints::HitTest(const CPoint& point, const CSize& size) const
{
    for (size_t i = 0; i < m_hints.size(); ++i) {
        if (!m_hints[i])
            continue;
        const CRect box(m_hints[i]->GetPosition(), size);
        if (box.PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

void CPageHints::Draw(const COGdiDrawContext& context) const
{
    if (!context.GetShowPageHints())
        return;
    for (const CPtr<CPageHint>& hint : m_hints) {
        if (hint)
            hint->Draw(context.GetStack());
    }
}

void CPageHints::Render(OrvexGDI::RenderTargetContext* context) const
{
    const CDrawContext* options = CDrawContext::From(context);
    if (!options || !options->GetShowPageHints())
        return;
    for (const CPtr<CPageHint>& hint : m_hints) {
        if (hint)
            hint->Render(context);
    }
}
