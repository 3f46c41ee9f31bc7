/*
 * Runs as an object edit whose new state is prepared just before the base class applies it.
 * InnerDo turns the stored state into a copy of the target that carries the other picture's image,
 * and both directions refresh the target's adjustments after the base step.
 */
#include "commands/CmdReplacePicture.h"

#include "objects/NewBitmapDo.h"
#include "platform/kernel/Verify.h"

namespace {
constexpr unsigned kReplacePhotoText = 2030;   // "Replace Photo"
}

// The base class takes the two objects in the opposite order: the new state first, then the
// target.
CCmdReplacePicture::CCmdReplacePicture(const CPtr<CBaseDo>& target, const CPtr<CBaseDo>& incoming)
    : CCmdEditObject(incoming, target, kReplacePhotoText)
{
}

CCmdReplacePicture::CCmdReplacePicture(const CCmdReplacePicture& other) : Kernel::CRefCount(), CCmdEditObject(other) {}

CCmdReplacePicture::~CCmdReplacePicture() = default;

CPtr<OCCmd> CCmdReplacePicture::Clone() const { return MakePtr<CCmdReplacePicture>(*this); }

void CCmdReplacePicture::InnerDo(CSelection& selection)
{
    const CPtr<CNewBitmapDo> target = GetTarget().Cast<CNewBitmapDo>();
    const CPtr<CNewBitmapDo> incoming = GetState().Cast<CNewBitmapDo>();
    if (!OC_VERIFY(target && incoming))
        return;
    // The stored state becomes the target as it is, showing the incoming image.
    SetState(CPtr<CBaseDo>(target->CloneWithResourceOf(*incoming)));
    CCmdEditObject::InnerDo(selection);
    // This has to follow the base step, because until then the target still shows its previous
    // image.
    target->RefreshAdjustments();
}

void CCmdReplacePicture::InnerUndo(CSelection& selection)
{
    CCmdEditObject::InnerUndo(selection);
    if (const CPtr<CNewBitmapDo> target = GetTarget().Cast<CNewBitmapDo>())
        target->RefreshAdjustments();
}
