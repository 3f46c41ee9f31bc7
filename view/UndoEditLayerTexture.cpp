/*
 * Keeps four parallel lists, filled together by AddLayer: layer, texture copy, scale and blend
 * model. Both Apply and SetTexture send each recorded layer through targetsOf, which widens it to
 * the matching layers of all frames in a keyframe animation, and gather the changed layers in one
 * hint. Call AddLayer before SetTexture, because Apply can give back only what was recorded by
 * then.
 */
#include "view/UndoEditLayerTexture.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/gdi/Fill.h"
#include "view/DocChangeScope.h"
#include "document/LayersEditHint.h"
#include "document/Selection.h"

#include <algorithm>

CUndoEditLayerTexture::CUndoEditLayerTexture(CVantilDoc* document, const CSpread* spread)
    : CUndoEvent(document, spread)
{
}

CUndoEditLayerTexture::~CUndoEditLayerTexture() = default;

void CUndoEditLayerTexture::AddLayer(const CPtr<CLayer>& layer)
{
    if (!layer)
        return;
    m_layers.push_back(layer);
    const OrvexGDI::CFill* texture = layer->GetPaperTexture();
    // A clone, so that the record does not depend on the layer keeping its texture. A layer
    // without one still gets a null entry, which keeps the four lists in step.
    m_textures.push_back(texture ? texture->Clone() : nullptr);
    m_scales.push_back(layer->GetPaperTextureScale());
    m_blendModels.push_back(layer->GetPaperTextureBlendModel());
}

// Falls back to the layer alone without a document, outside keyframe animations, or when the layer
// is not found in its spread.
std::vector<CPtr<CLayer>> CUndoEditLayerTexture::targetsOf(const CPtr<CLayer>& layer) const
{
    CVantilDoc* document = GetDocument();
    const CSpread* own = layer->GetSpread();
    if (!document || !document->IsKeyframeAnimation() || !own)
        return {layer};
    const auto& ownLayers = own->GetLayers();
    const auto it = std::find(ownLayers.begin(), ownLayers.end(), layer);
    if (it == ownLayers.end())
        return {layer};
    const int index = static_cast<int>(it - ownLayers.begin());
    std::vector<CPtr<CLayer>> targets;
    for (const CPtr<CSpread>& spread : document->GetSpreads()) {
        // Frames may differ in layer count: for index 3, a frame with three layers contributes no
        // target.
        if (spread && index < spread->GetLayerCount())
            targets.push_back(spread->GetLayer(index));
    }
    return targets;
}

std::unique_ptr<CUndoEvent> CUndoEditLayerTexture::Apply()
{
    CVantilDoc* document = GetDocument();
    auto opposite = std::make_unique<CUndoEditLayerTexture>(document, GetSpread().get());
    if (document && !document->GetSelection()->IsEmpty()) {
        const CDocChangeScope scope(document);
        document->GetSelection()->RemoveAll();
    }
    CLayersEditHint hint(CLayersEditHint::kChanged);
    for (size_t i = 0; i < m_layers.size(); ++i) {
        // Recorded before the loop below replaces the texture; later it would copy the restored
        // one.
        opposite->AddLayer(m_layers[i]);
        // One kept texture serves all targets. m_textures owns it until the lists are cleared
        // after the broadcast.
        for (const CPtr<CLayer>& target : targetsOf(m_layers[i])) {
            // The texture's scale and blend go back with it: a restored texture keeps its look.
            target->SetPaperTexture(m_textures[i].get(), m_scales[i], m_blendModels[i]);
            hint.AddLayer(target);
        }
    }
    if (document)
        document->BroadcastHint(Broadcast::LayersEdited, &hint);
    m_layers.clear();
    m_textures.clear();
    m_scales.clear();
    m_blendModels.clear();
    return opposite;
}

// Leaves the recorded lists untouched, so a later Apply still returns to the textures from before
// this call. Removing passes a null texture and blend model 0.
void CUndoEditLayerTexture::SetTexture(bool remove, const OrvexGDI::CFill* texture, double scale, int blendModel)
{
    CVantilDoc* document = GetDocument();
    CLayersEditHint hint(CLayersEditHint::kChanged);
    for (const CPtr<CLayer>& layer : m_layers) {
        for (const CPtr<CLayer>& target : targetsOf(layer)) {
            target->SetPaperTexture(remove ? nullptr : texture, scale, remove ? 0 : blendModel);
            hint.AddLayer(target);
        }
    }
    if (document) {
        document->BroadcastHint(Broadcast::LayersEdited, &hint);
    }
}
