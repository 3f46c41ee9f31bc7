/*
 * Collects web objects by walking object trees, creates a spread's web layer on demand, and feeds
 * slices and hotspots to a page generator. The two Find functions share one recursive walk, and
 * OfSpread applies it to the web layer's objects.
 */
#include "document/WebObjects.h"

#include "document/HtmlGenerator.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/WebLayer.h"
#include "objects/ContainerDo.h"
#include "objects/ImageMapDo.h"
#include "objects/ImageSliceDo.h"
#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kWebLayerNameId = 955;

// Declared ahead because Collect and CollectChildren call each other, which is what reaches groups
// nested to any depth.
void Collect(const CPtr<CBaseDo>& object, std::vector<CPtr<CWebDo>>& out);

void CollectChildren(CDoContainer& container, std::vector<CPtr<CWebDo>>& out)
{
    for (int i = 0; i < container.GetCount(); ++i)
        Collect(container.GetChild(i), out);
}

void Collect(const CPtr<CBaseDo>& object, std::vector<CPtr<CWebDo>>& out)
{
    if (!object)
        return;
    // Children are taken before the object itself, so a container that is a web object too follows
    // its contents in the list.
    if (CPtr<CContainerDo> children = object->GetChildContainer())
        CollectChildren(*children, out);
    if (auto* web = dynamic_cast<CWebDo*>(object.get()))
        out.emplace_back(web);
}

} // namespace

namespace WebObjects {

std::vector<CPtr<CWebDo>> Find(const std::vector<CPtr<CBaseDo>>& objects)
{
    std::vector<CPtr<CWebDo>> found;
    for (const CPtr<CBaseDo>& object : objects)
        Collect(object, found);
    return found;
}

std::vector<CPtr<CWebDo>> Find(CDoContainer& container)
{
    std::vector<CPtr<CWebDo>> found;
    CollectChildren(container, found);
    return found;
}

CPtr<CWebLayer> EnsureWebLayer(CSpread& spread)
{
    if (!spread.GetWebLayer()) {
        spread.SetWebLayer(MakePtr<CWebLayer>(LoadResString(kWebLayerNameId)));
        // Visibility is set only when the layer is made; an existing layer keeps its own state.
        // Without a preferences instance the new layer is hidden.
        spread.GetWebLayer()->SetVisible(CPreferences::Instance() && CPreferences::Instance()->GetViewWebLayer());
    }
    return spread.GetWebLayer();
}

// Only looks: a spread without a web layer gives an empty list and is not given one.
std::vector<CPtr<CWebDo>> OfSpread(const CSpread& spread)
{
    const CPtr<CWebLayer>& layer = spread.GetWebLayer();
    return layer ? Find(layer->GetObjects()) : std::vector<CPtr<CWebDo>>();
}

int AddTo(CHTMLGenerator& generator, const std::vector<CPtr<CWebDo>>& objects, const CSpread* spread, bool slices,
          bool hotspots)
{
    // Counts what the generator accepted, not what was offered: three slices of which one is
    // refused give 2.
    int taken = 0;
    for (const CPtr<CWebDo>& object : objects) {
        if (auto* slice = dynamic_cast<CImageSliceDo*>(object.get()); slice && slices)
            taken += generator.AddSlice(spread, *slice) ? 1 : 0;
        else if (auto* hotspot = dynamic_cast<CImageMapDo*>(object.get()); hotspot && hotspots)
            taken += generator.AddMap(*hotspot) ? 1 : 0;
    }
    return taken;
}

} // namespace WebObjects
