/*
 * Keeps a single process-wide slot holding the current shower and its owner, which Show calls when
 * it is filled.
 */
#include "document/BrushPressureDisplay.h"

#include "platform/gdi/Stroke_Brush.h"

#include <utility>

namespace {

struct BrushPressureShowerSlot {
    const void* owner = nullptr;
    CBrushPressureDisplay::Shower shower;
};

BrushPressureShowerSlot& brushPressureShower()
{
    static BrushPressureShowerSlot slot;
    return slot;
}

} // namespace

void CBrushPressureDisplay::Install(const void* owner, Shower shower)
{
    brushPressureShower() = {owner, std::move(shower)};
}

void CBrushPressureDisplay::Remove(const void* owner)
{
    // If A installs, then B installs, a late Remove from A finds B as owner and leaves B's shower
    // in place.
    if (brushPressureShower().owner == owner)
        brushPressureShower() = {};
}

void CBrushPressureDisplay::Show(const OrvexGDI::CStrokeBrushParams& params)
{
    // A copy: the shower may install another while it runs.
    const Shower shower = brushPressureShower().shower;
    if (shower)
        shower(params);
}
