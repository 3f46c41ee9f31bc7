/*
 * Edits, previews and bakes the chain of adjustments laid on one picture. Edits copy the working
 * chain into a new one and push the old one on the undo list, so the chain the photo came with
 * stays as the reference for change tests and for Reset. Previews run a chain on a clone of a
 * cached, screen-sized copy. Finish strips the adjustments without effect and, when the changed
 * chain cannot run at draw time, applies it to a full-size copy that becomes the modified
 * resource.
 */
#include "platform/raster/PhotoResource.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/raster/EffectFilter.h"
#include "platform/raster/FilterParams.h"

#include <algorithm>
#include <cmath>

namespace OrvexZazodUvu {

namespace {

using OrvexGDI::CFilterParams;

// The adjustments at the top of a chain, in order.
std::vector<const CFilterParams*> ChainItems(const CFilterParams* chain)
{
    // The pointers are borrowed from the chain and stay valid only while it lives. Only the top
    // level is opened: a composite inside a composite counts as one item.
    std::vector<const CFilterParams*> items;
    const auto* composite = dynamic_cast<const OrvexGDI::CCompositeFilterParams*>(chain);
    if (!composite) {
        if (chain)
            items.push_back(chain);
        return items;
    }
    for (int i = 0; i < composite->GetCount(); ++i) {
        if (const CFilterParams* child = composite->GetAt(i))
            items.push_back(child);
    }
    return items;
}

// A chain of the items: none, the one, or a composite of copies.
std::unique_ptr<CFilterParams> MakeChain(const std::vector<const CFilterParams*>& items)
{
    // Copies are made here, so a caller may overwrite the chain its items point into with the
    // result. One item yields a bare adjustment without a composite around it, which ChainItems
    // reads back the same way.
    if (items.empty())
        return nullptr;
    if (items.size() == 1)
        return items.front()->Clone();
    auto composite = std::make_unique<OrvexGDI::CCompositeFilterParams>();
    for (const CFilterParams* item : items)
        composite->AddParams(item->Clone());
    return composite;
}

// The items that change a picture.
std::vector<const CFilterParams*> EffectiveItems(const CFilterParams* chain)
{
    std::vector<const CFilterParams*> items = ChainItems(chain);
    std::erase_if(items, [](const CFilterParams* item) { return item->IsIdentity(); });
    return items;
}

// Compares what the chains do, not how they are built: null, an empty composite and a chain of
// identities are all equal. Order counts, so A then B differs from B then A. The four-iterator
// form of std::equal also rejects chains of different length.
bool SameEffect(const CFilterParams* a, const CFilterParams* b)
{
    const std::vector<const CFilterParams*> left = EffectiveItems(a), right = EffectiveItems(b);
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](const CFilterParams* x, const CFilterParams* y) { return x->IsEqual(*y); });
}

std::unique_ptr<CFilterParams> CloneOrNull(const CFilterParams* params)
{
    return params ? params->Clone() : nullptr;
}

// The result is a separate bitmap, so filters can write to it without touching the source. A
// picture that already has 32 bits keeps its alpha; a converted one is made fully opaque.
CPtr<OrvexGDI::CLtBitmap> ThirtyTwoBitCopy(const OrvexGDI::CLtBitmap& bitmap)
{
    CPtr<OrvexGDI::CLtBitmap> copy = bitmap.Clone();
    if (copy && copy->GetBitsPerPixel() != 32) {
        if (!copy->SetColourDepth(32))
            return nullptr;
        copy->SetAlphaToValue(255);
    }
    return copy;
}

// The picture's pixels at full size: the resource's own when it holds them, else a copy decoded in full, so that
// the document's resource keeps the reduction it has.
CPtr<OrvexGDI::CLtBitmap> FullSizeBitmap(const OrvexGDI::BitmapResource& resource)
{
    if (resource.GetSubSamplingIndex() == 0)
        return resource.GetLtBitmap();
    const CPtr<OrvexGDI::BitmapResource> full = resource.Clone().Cast<OrvexGDI::BitmapResource>();
    // When the copy cannot be decoded in full, the reduced pixels are used instead, so the result
    // may be smaller than the full picture.
    if (!full || !full->SetSubSamplingIndex(0))
        return resource.GetLtBitmap();
    return full->GetLtBitmap();
}

} // namespace

// The chain is copied twice, so edits to the working one never reach the original.
PhotoResource::PhotoResource(const CPtr<OrvexGDI::BitmapResource>& resource, const CFilterParams* params,
                             const CPtr<OrvexGDI::BitmapResource>& adjusted)
    : m_resource(resource), m_adjusted(adjusted), m_original(CloneOrNull(params)), m_working(CloneOrNull(params))
{
}

PhotoResource::~PhotoResource() = default;

const CFilterParams* PhotoResource::FindFilter(int type) const
{
    // The first item of the type wins. The pointer belongs to the working chain, so it must not be
    // kept across StartWithFilter or Finish, which destroy that chain.
    for (const CFilterParams* item : ChainItems(m_working.get())) {
        if (item->GetType() == type)
            return item;
    }
    return nullptr;
}

bool PhotoResource::IsChanged() const
{
    return !m_failed && !SameEffect(m_original.get(), m_working.get());
}

void PhotoResource::Replace(std::unique_ptr<CFilterParams> chain)
{
    // The old chain is pushed even when it is null, since "no adjustments" is a state Undo has to
    // restore. A new edit makes the undone steps unreachable, hence the cleared redo list.
    m_undo.push_back(std::move(m_working));
    m_redo.clear();
    m_working = std::move(chain);
}

void PhotoResource::SetFilter(const CFilterParams& filter)
{
    std::vector<const CFilterParams*> items = ChainItems(m_working.get());
    const auto same = std::find_if(items.begin(), items.end(),
                                   [&filter](const CFilterParams* item) { return item->GetType() == filter.GetType(); });
    // Setting an equal adjustment adds no step and leaves the redo list intact.
    if (same != items.end() && (*same)->IsEqual(filter))
        return;
    if (same != items.end())
        *same = &filter;
    else
        items.push_back(&filter);
    // MakeChain runs before Replace moves the old chain away, and clones filter too, so the caller
    // keeps its own object.
    Replace(MakeChain(items));
}

void PhotoResource::RemoveFilter(int type)
{
    std::vector<const CFilterParams*> items = ChainItems(m_working.get());
    // Unlike SetFilter, which replaces the first match, this drops every top-level item of the
    // type.
    const auto removed = std::erase_if(items, [type](const CFilterParams* item) { return item->GetType() == type; });
    if (removed == 0)
        return;
    Replace(MakeChain(items));
}

void PhotoResource::Undo()
{
    if (m_undo.empty())
        return;
    m_redo.push_back(std::move(m_working));
    m_working = std::move(m_undo.back());
    m_undo.pop_back();
}

void PhotoResource::Redo()
{
    if (m_redo.empty())
        return;
    m_undo.push_back(std::move(m_working));
    m_working = std::move(m_redo.back());
    m_redo.pop_back();
}

void PhotoResource::Reset()
{
    if (!m_original && !m_working)
        return;
    Replace(CloneOrNull(m_original.get()));
}

void PhotoResource::StartWithFilter(const CFilterParams& filter)
{
    // Items are appended without looking for one of the same type. The original chain is left
    // alone, so an adjustment that does have an effect makes the photo count as changed.
    std::vector<const CFilterParams*> items = ChainItems(m_working.get());
    items.push_back(&filter);
    m_working = MakeChain(items);
}

CPtr<OrvexGDI::CLtBitmap> PhotoResource::GetPreviewSource(const CSize& screen)
{
    if (m_preview && m_previewSize == screen)
        return m_preview;
    // The old copy is dropped first, so a failure leaves no preview of another size behind, and
    // the next call tries again.
    m_preview = nullptr;
    m_previewSize = screen;
    const CPtr<OrvexGDI::CLtBitmap> bitmap = m_resource ? m_resource->GetLtBitmap() : nullptr;
    if (!bitmap || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0 || screen.cx <= 0 || screen.cy <= 0)
        return nullptr;
    // The tighter side decides: 4000 x 3000 on a 1920 x 1080 screen gives min(1, 0.48, 0.36) =
    // 0.36, so 1440 x 1080. The lower bound of 1 below keeps a very thin picture from rounding to
    // no pixels.
    const double scale = std::min({1.0, double(screen.cx) / bitmap->GetWidth(), double(screen.cy) / bitmap->GetHeight()});
    const int width = std::max(1, int(std::lround(bitmap->GetWidth() * scale)));
    const int height = std::max(1, int(std::lround(bitmap->GetHeight() * scale)));
    CPtr<OrvexGDI::CLtBitmap> reduced =
        scale < 1.0 ? bitmap->CreateResizedClone(width, height, 1) : CPtr<OrvexGDI::CLtBitmap>(bitmap);
    m_preview = reduced ? ThirtyTwoBitCopy(*reduced) : nullptr;
    return m_preview;
}

CPtr<OrvexGDI::CLtBitmap> PhotoResource::RenderPreview(const CSize& screen, bool original)
{
    const CPtr<OrvexGDI::CLtBitmap> source = GetPreviewSource(screen);
    const CFilterParams* chain = original ? m_original.get() : m_working.get();
    // With nothing to apply, or when the filter fails, the cached copy itself is returned, so
    // callers must not draw on it.
    if (!source || !chain || chain->IsIdentity())
        return source;
    CPtr<OrvexGDI::CLtBitmap> shown = source->Clone();
    if (!shown || chain->CreateFilter()->Apply(*shown) != OrvexGDI::CEffectFilter::Ok)
        return source;
    return shown;
}

bool PhotoResource::NeedsModifiedResource() const
{
    // A non-empty list of effective items proves that m_working is not null, so the last test may
    // dereference it.
    return IsChanged() && !EffectiveItems(m_working.get()).empty() && !m_working->CanApplyAtDrawTime();
}

bool PhotoResource::Finish(OrvexGDI::CEffectFilterProgress* progress)
{
    m_modified = nullptr;
    m_noModifiedResource = true;
    if (!IsChanged())
        return true;
    // Decided before the working chain is rebuilt from its effective items, which may leave it
    // null.
    const bool needsPixels = NeedsModifiedResource();
    // What the picture is given: the adjustments that change it, nothing else.
    m_working = MakeChain(EffectiveItems(m_working.get()));
    if (!needsPixels)
        return true;
    const CPtr<OrvexGDI::CLtBitmap> full = m_resource ? FullSizeBitmap(*m_resource) : nullptr;
    // FullSizeBitmap may return the resource's own bitmap, so the filter runs on a copy.
    CPtr<OrvexGDI::CLtBitmap> copy = full ? ThirtyTwoBitCopy(*full) : nullptr;
    std::unique_ptr<OrvexGDI::CEffectFilter> filter = copy ? m_working->CreateFilter() : nullptr;
    if (filter)
        filter->SetProgress(progress);
    if (!filter || filter->Apply(*copy) != OrvexGDI::CEffectFilter::Ok) {
        // From here on IsChanged reports false; the modified resource stays null, as set at the
        // start.
        m_failed = true;
        return false;
    }
    copy->SetContainerFormat(OrvexGDI::ContainerFormat::JpegXR);
    m_modified = MakePtr<OrvexGDI::BitmapResource>();
    m_modified->Attach(copy.get());
    m_modified->SetImportFilter(OrvexGDI::BitmapResource::Manager().ImportFilterFromGuid(OrvexGDI::ContainerFormat::JpegXR));
    m_modified->SetEmbedding(true);
    // m_resource cannot be null here, because the full-size bitmap came from it.
    m_modified->AttachToManager(m_resource->GetManager());
    m_noModifiedResource = false;
    return true;
}

} // namespace OrvexZazodUvu

CPtr<OrvexGDI::BitmapResource> OrvexZazodUvu::PhotoResource::GetModifiedResource() const
{
    return m_modified;
}
