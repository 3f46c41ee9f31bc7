#include "commands/CmdAdjustImage.h"

#include "commands/AttributeWalk.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/raster/FilterParams.h"
#include "document/Selection.h"

namespace {
constexpr unsigned kAdjustPictureText = 2019;   // "Adjust Picture"
}

CCmdAdjustImage::CCmdAdjustImage(const OrvexGDI::CFilterParams* params,
                                 const CPtr<OrvexGDI::BitmapResource>& adjusted)
    : m_params(params ? params->Clone() : nullptr), m_adjusted(adjusted)
{
}

CCmdAdjustImage::CCmdAdjustImage(const CCmdAdjustImage& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_params(other.m_params ? other.m_params->Clone() : nullptr),
      m_adjusted(other.m_adjusted)
{
}

CCmdAdjustImage::~CCmdAdjustImage() = default;

QString CCmdAdjustImage::GetDescription(int) const { return LoadResString(kAdjustPictureText); }
bool CCmdAdjustImage::CanUndo() const { return true; }
CPtr<OCCmd> CCmdAdjustImage::Clone() const { return MakePtr<CCmdAdjustImage>(*this); }

void CCmdAdjustImage::InnerDo(CSelection& selection)
{
    m_oldStates.clear();
    WalkSelectionObjects(selection, [this](const CPtr<CBaseDo>& object) {
        if (auto* picture = dynamic_cast<CNewBitmapDo*>(object.get()))
            m_oldStates.push_back({picture->GetAdjustments(), picture->GetAdjustedResource()});
        return true;
    });
    WalkSelectionObjects(selection, [this](const CPtr<CBaseDo>& object) {
        if (auto* picture = dynamic_cast<CNewBitmapDo*>(object.get())) {
            picture->SetAdjustments(m_params.get(), m_adjusted);
            picture->InvalidateCachedGeometry();
        }
        return true;
    });
}

void CCmdAdjustImage::InnerUndo(CSelection& selection)
{
    size_t next = 0;
    WalkSelectionObjects(selection, [this, &next](const CPtr<CBaseDo>& object) {
        auto* picture = dynamic_cast<CNewBitmapDo*>(object.get());
        if (!picture || next >= m_oldStates.size())
            return true;
        const OldState& old = m_oldStates[next++];
        picture->SetAdjustments(old.params.get(), old.adjusted);
        picture->InvalidateCachedGeometry();
        return true;
    });
}
