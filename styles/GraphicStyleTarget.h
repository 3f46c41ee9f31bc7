#pragma once
// What a graphic style works on while it is captured from or applied to one object: the object's look, read
// once, its bounds (fills are kept fitted to the default control rectangle and fitted back to these), and a
// copy of its layer effects that the effect components change in place.
#include "attributes/ObjectLook.h"
#include "platform/win/Rect.h"

#include <memory>

class CBaseDo;
class CLayerEffects;

struct GraphicStyleTarget {
    GraphicStyleTarget();
    ~GraphicStyleTarget();
    GraphicStyleTarget(GraphicStyleTarget&&) noexcept;

    // Reads the parts of object's look that a style working on parts may change.
    static GraphicStyleTarget Read(CBaseDo& object, LookMask parts);

    // The effect set to read or change; made (the holder's starting set) when the object has none yet.
    CLayerEffects& Effects();
    const CLayerEffects& Effects() const;
    // Puts the changed effects back into the look; done once, after every component has had its turn.
    void Finish();

    CObjectLook look;
    // The object read (not counted: the target lives only while the object is worked on).
    CBaseDo* object = nullptr;
    CRect bounds;
    // The parts the components changed.
    LookMask changed;
    // The effects' scale-with-object flag as the look keeps it.
    int effectsScale = 1;
    bool effectsToText = true;

private:
    mutable std::unique_ptr<CLayerEffects> m_effects;
};
