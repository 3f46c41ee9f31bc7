/*
 * Stateless lookups on spreads, layers and runs, which answer unusable input with a fallback value
 * such as -1, false, 0 or null.
 */
#include "commands/RunFrames.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

namespace RunFrames {

int LayerIndexIn(const CSpread* spread, const CLayer* layer)
{
    if (!spread || !layer)
        return -1;
    const auto& layers = spread->GetLayers();
    const auto it = std::find_if(layers.begin(), layers.end(), [layer](const CPtr<CLayer>& l) { return l.get() == layer; });
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

CPtr<CLayer> LayerOnFrame(const CSpread& spread, int index)
{
    if (index >= 0 && index < spread.GetLayerCount())
        return spread.GetLayer(index);
    // A missing layer asserts but still yields layer 0, so callers get null only from a spread
    // without layers.
    OCAssertFailed(__FILE__, __LINE__, "the frame lacks the layer");
    return spread.GetLayerCount() > 0 ? spread.GetLayer(0) : nullptr;
}

CPoint CentreOf(CBaseDo& object)
{
    const CRect bounds = object.GetBounds();
    // Integer division drops the half: edges 0 and 5 give 2, edges -5 and 0 give -2.
    return CPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

bool HasNoGap(const CAnimationRun& run)
{
    int first = 0;
    int last = 0;
    // A run without a frame range counts as having a gap.
    if (!run.GetFrameRange(first, last))
        return false;
    for (int frame = first; frame <= last; ++frame) {
        if (!run.GetObjectAtFrame(frame))
            return false;
    }
    return true;
}

int PositionAbove(const CLayer& layer, const std::deque<quint32>& ids)
{
    int position = 0;
    for (quint32 id : ids) {
        for (int k = 0; k < layer.GetObjectCount(); ++k) {
            const CPtr<CBaseDo> object = layer.GetObject(k);
            // Later matches overwrite earlier ones. With ids 7 then 9, object 7 at index 4 and
            // object 9 at index 1, the result is 2; for one id on several objects the highest
            // index stands.
            if (object && object->GetAnimationID() == id)
                position = k + 1;
        }
    }
    return position;
}

} // namespace RunFrames
