/*
 * Adds an adjustment to a picture by merging it with the adjustments already there and handing the
 * result to an inner CCmdAdjustImage. The first do that finds a picture builds that inner command;
 * undo and later redos go through the same one. Both directions look the picture up from the
 * selection again and wrap it in a temporary selection of its own.
 */
#include "commands/CmdReplaceFilter.h"

#include "commands/CmdAdjustImage.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/raster/FilterParams.h"
#include "document/Selection.h"

namespace {
constexpr unsigned kReplaceFilterText = 2019;   // "Adjust Picture"
}

CCmdReplaceFilter::CCmdReplaceFilter(const OrvexGDI::CFilterParams& filter) : m_filter(filter.Clone()) {}

CCmdReplaceFilter::CCmdReplaceFilter(const CCmdReplaceFilter& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_filter(other.m_filter->Clone())
{
}

CCmdReplaceFilter::~CCmdReplaceFilter() = default;

QString CCmdReplaceFilter::GetDescription(int) const { return LoadResString(kReplaceFilterText); }
bool CCmdReplaceFilter::CanUndo() const { return true; }
CPtr<OCCmd> CCmdReplaceFilter::Clone() const { return MakePtr<CCmdReplaceFilter>(*this); }

std::unique_ptr<OrvexGDI::CFilterParams> CCmdReplaceFilter::MergeFilter(const OrvexGDI::CFilterParams* current,
                                                                        const OrvexGDI::CFilterParams& filter)
{
    // A picture without adjustments gets the bare filter, not a chain of one.
    if (!current)
        return filter.Clone();
    if (OrvexGDI::FindFilterParams(current, filter.GetType()))
        return OrvexGDI::ReplaceFilterParams(filter, *current);
    // The type test is what permits the static_cast below. The filter is appended to a clone,
    // since current is const and belongs to the caller.
    if (current->GetType() == OrvexGDI::CFilterParams::Composite) {
        std::unique_ptr<OrvexGDI::CFilterParams> chain = current->Clone();
        static_cast<OrvexGDI::CCompositeFilterParams&>(*chain).AddParams(filter.Clone());
        return chain;
    }
    // A lone adjustment of another type has to be wrapped first: current A and filter B give the
    // composite A, B, in that order.
    auto chain = std::make_unique<OrvexGDI::CCompositeFilterParams>();
    chain->AddParams(current->Clone());
    chain->AddParams(filter.Clone());
    return chain;
}

// The adjustment works on the picture alone (a frame's artwork may be a picture too), and its steps run inside
// this command's own, so that the user's selection stays on what they selected.
void CCmdReplaceFilter::InnerDo(CSelection& selection)
{
    const CPtr<CBaseDo> object = GetSelectedBitmap(selection);
    auto* picture = dynamic_cast<CNewBitmapDo*>(object.get());
    if (!picture)
        return;
    CSelection pictureOnly(selection.GetDocument(), object);
    // Merging happens once, against the adjustments found at the first do. A clone of the command
    // starts with m_inner null, so it merges with those of the picture it is run on.
    if (!m_inner) {
        const std::unique_ptr<OrvexGDI::CFilterParams> current = picture->GetAdjustments();
        const std::unique_ptr<OrvexGDI::CFilterParams> chain = MergeFilter(current.get(), *m_filter);
        m_inner = MakePtr<CCmdAdjustImage>(chain.get(), nullptr);
    }
    m_inner->InnerDo(pictureOnly);
}

void CCmdReplaceFilter::InnerUndo(CSelection& selection)
{
    const CPtr<CBaseDo> object = GetSelectedBitmap(selection);
    // m_inner is still null when no do found a picture, and then there is nothing to take back.
    if (!m_inner || !object)
        return;
    CSelection pictureOnly(selection.GetDocument(), object);
    m_inner->InnerUndo(pictureOnly);
}
