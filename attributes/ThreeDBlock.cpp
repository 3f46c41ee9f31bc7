#include "attributes/ThreeDBlock.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"

namespace ThreeDBlock {

O3dApplet::Parameters Read(const CPropertySubtree& block)
{
    // A look given to many objects, and its undo, read one block over and over: reading costs a property tree
    // and trigonometry, comparing only the values, so each thread keeps the last block it read with its set.
    struct LastRead {
        bool held = false;
        CPropertySubtree block;
        O3dApplet::Parameters set;
    };
    thread_local LastRead last;
    if (last.held && last.block == block)
        return last.set;
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetRoot()->PutChild("Params");
    block.WriteTo(node);
    O3dApplet::Parameters set;
    set.SetProperties(node);
    last.block = block;
    last.set = set;
    last.held = true;
    return set;
}

CPropertySubtree Write(const O3dApplet::Parameters& parameters)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetRoot()->PutChild("Params");
    parameters.GetProperties(node);
    CPropertySubtree block;
    block.ReadFrom(node);
    return block;
}

CPropertySubtree Tween(bool aOn, const CPropertySubtree* a, bool bOn, const CPropertySubtree* b, double t)
{
    const O3dApplet::Parameters neutral = O3dApplet::Parameters::Neutral();
    const O3dApplet::Parameters from = aOn && a ? Read(*a) : neutral;
    const O3dApplet::Parameters to = bOn && b ? Read(*b) : neutral;
    return Write(from.MakeTween(to, t));
}

} // namespace ThreeDBlock
