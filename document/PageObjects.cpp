/*
 * Carries one page and what lies on it from one spread to another. Collect moves the objects and
 * hints into the record, noting each object's source layer; guides need no collecting because the
 * page owns them. PutBack uses those notes to choose layers in the new spread, shifts everything
 * by the change of the page's origin and empties the record. Once the page is released, further
 * calls to either method do nothing.
 */
#include "document/PageObjects.h"

#include "document/DesignGuideLayer.h"
#include "document/Guides.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "document/WebLayer.h"
#include "objects/BaseDo.h"
#include "platform/geom/O2DLtTranslate.h"

PageObjects::PageObjects(const CPtr<CPage>& page) : m_page(page), m_hints(std::make_unique<CPageHints>()) {}

// The destructor and the moves are defined here because the header only declares CPageHints, and
// unique_ptr needs the complete type to delete it.
PageObjects::~PageObjects() = default;
PageObjects::PageObjects(PageObjects&&) noexcept = default;
PageObjects& PageObjects::operator=(PageObjects&&) noexcept = default;

void PageObjects::Collect(CSpread& spread)
{
    if (!m_page)
        return;
    m_positions.reserve(m_positions.size() + static_cast<size_t>(spread.GetObjectCount()));
    // A local copy, so adding the web and design-guide layers to the list does not change the
    // spread's own layers.
    std::vector<CPtr<CLayer>> layers = spread.GetLayers();
    layers.push_back(spread.GetWebLayer());
    layers.push_back(spread.GetDesignLayer());
    for (const CPtr<CLayer>& layer : layers) {
        if (!layer)
            continue;
        // The index advances only past objects that stay, since a removal slides the next one into
        // the same place. With A and B on the page and C not, A and B are both removed at index 0,
        // then C is passed over.
        for (int i = 0; i < layer->GetObjectCount();) {
            // Held by its own pointer, so the object outlives its removal from the layer.
            const CPtr<CBaseDo> object = layer->GetObject(i);
            if (!object || !spread.IsObjectOnPage(m_page.get(), object.get())) {
                ++i;
                continue;
            }
            m_positions.push_back(MakePtr<CObjectPosition>(object, layer.get(), nullptr));
            layer->RemoveObjectAt(i, true);
            // Its connectors let go of their end objects until it is put back.
            layer->DetachObject(object);
        }
    }
    auto& hints = spread.GetPageHints().GetHints();
    for (auto it = hints.begin(); it != hints.end();) {
        if (*it && spread.IsHintOnPage(m_page.get(), **it)) {
            m_hints->GetHints().push_back(*it);
            it = hints.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// The frame a paper layer is fitted to: the margin rectangle, or the page itself without margins.
CRect paperFrame(const CRect& marginRect, const CRect& pageRect)
{
    return marginRect.IsRectEmpty() ? pageRect : marginRect;
}

} // namespace

void PageObjects::PutBack(CSpread& spread, const CRect& rect, const CRect& margins)
{
    if (!m_page)
        return;
    // The old rectangle and frame must be read before SetRect and SetMargins overwrite them; the
    // shift and the paper fitting both start from them.
    const CRect oldRect = m_page->GetRect();
    const CRect oldFrame = paperFrame(m_page->GetMarginRect(), oldRect);
    m_page->SetRect(rect);
    m_page->SetMargins(margins);
    spread.InsertPage(spread.GetPageCount(), m_page);
    // Only the top left corner counts: objects are moved, not scaled, when the page changes size.
    // A page going from x 8500 to 0 takes an object at 9000 to 500.
    const CSize move = rect.TopLeft() - oldRect.TopLeft();
    const O2DLtGeneral translation(O2DLtTranslate(move.cx, move.cy));

    for (const CPtr<CObjectPosition>& position : m_positions) {
        if (!position->GetLayer() || !position->GetObject())
            continue;
        const CPtr<CLayer> target = FindTargetLayer(spread, *position->GetLayer());
        if (!target)
            continue;
        const CPtr<CBaseDo>& object = position->GetObject();
        // The object keeps its id: steps and links that name it by id still find it on its new page.
        target->AddObject(object);
        object->Transform(translation);
    }

    // The paper objects have moved with the page already: fit them from their moved frame.
    CRect movedFrame = oldFrame;
    // Keeps the old frame's size at its new place: 500 to 8000 moved by 8500 becomes 9000 to
    // 16500, and the fit goes from there to the new frame.
    movedFrame.OffsetRect(move.cx, move.cy);
    spread.FitPaperLayer(paperFrame(m_page->GetMarginRect(), rect), movedFrame);

    // The bounds are already those of the new rectangle, so the shift comes first; clipping
    // earlier would test old coordinates against new bounds.
    for (CGuides* guides : {&m_page->GetVGuides(), &m_page->GetHGuides()}) {
        guides->Translate(move.cx, move.cy);
        guides->ClipToBounds();
    }
    for (const CPtr<CPageHint>& hint : m_hints->GetHints()) {
        hint->SetPosition(hint->GetPosition() + move);
        spread.GetPageHints().GetHints().push_back(hint);
    }
    m_hints->GetHints().clear();
    m_positions.clear();
    m_page = nullptr;
}

CPtr<CLayer> PageObjects::FindTargetLayer(CSpread& spread, CLayer& source)
{
    // Web and design-guide layers are settled before the search by name, so an ordinary layer that
    // shares their name does not receive their objects.
    if (source.IsWebLayer()) {
        // Web objects keep a web layer to go to.
        if (!spread.GetWebLayer())
            spread.SetWebLayer(MakePtr<CWebLayer>(source.GetName()));
        return spread.GetWebLayer();
    }
    if (source.IsDesignGuideLayer())
        return spread.GetDesignLayer();
    if (CPtr<CLayer> named = spread.FindLayerByName(source.GetName()))
        return named;
    CPtr<CLayer> made = source.CloneEmpty();
    if (made)
        spread.AddLayer(made, true);
    return made;
}
