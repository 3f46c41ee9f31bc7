#pragma once
// The tables that bind each value of a layer-effect kind of a graphic style to the member of the effect it
// stands for. Shared by the effect component and the 3D effect's table, which lives in a file of its own.
#include "platform/raster/LayerEffect.h"
#include "styles/GraphicStyleValue.h"

#include <vector>

// One value of a kind: how it is stored, and the effect member it stands for (none: kept by the style only).
struct GraphicStyleEffectBinding {
    StyleValueSpec spec;
    double (*get)(const CLayerEffect&) = nullptr;
    void (*set)(CLayerEffect&, double) = nullptr;
    // Whether the effect holds the member now (a texture function's value belongs to one kind of function);
    // none: always.
    bool (*has)(const CLayerEffect&) = nullptr;
};

struct GraphicStyleEffectTable {
    int kind;
    LayerEffectKind effect;
    int enableId;
    int firstId;
    int lastId;
    // In the order in which they are applied.
    std::vector<GraphicStyleEffectBinding> values;
};

// The values of the 3D effect (kind 14, ids 109..190) that are plain numbers, in the order of applying.
std::vector<GraphicStyleEffectBinding> ThreeDEffectValues();
