#pragma once
// A spread for tests: one page of the given rectangle and the named layers, bottom first, each with its objects.
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"

#include <QString>

#include <utility>
#include <vector>

inline CPtr<CSpread> OnePageSpread(const CRect& page,
                                   const std::vector<std::pair<QString, std::vector<CPtr<CBaseDo>>>>& layers)
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->RemoveAllLayers(false);
    spread->InsertPage(0, MakePtr<CPage>(page));
    for (const auto& [name, objects] : layers) {
        CPtr<CLayer> layer = MakePtr<CLayer>(name);
        for (const CPtr<CBaseDo>& object : objects)
            layer->AddObject(object);
        spread->AddLayer(layer, false);
    }
    spread->AttachLayers();
    spread->SetCurrentLayer(0, false);
    return spread;
}
