#pragma once
// CUndoEditLayerTexture: records layers' paper textures; applying it gives the layers their recorded textures
// back (in keyframe animations the layers at the same place in every frame) and returns the opposite event.
#include "document/UndoEvent.h"

#include <memory>
#include <vector>

class CLayer;
namespace OrvexGDI {
class CFill;
}

class CUndoEditLayerTexture : public CUndoEvent {
public:
    CUndoEditLayerTexture(CVantilDoc* document, const CSpread* spread);
    ~CUndoEditLayerTexture() override;

    // Appends the layer and a copy of its present texture (none for a layer without one).
    void AddLayer(const CPtr<CLayer>& layer);
    std::unique_ptr<CUndoEvent> Apply() override;
    // Gives the recorded layers a new texture (remove: none) as one command group.
    void SetTexture(bool remove, const OrvexGDI::CFill* texture, double scale, int blendModel);

    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }

private:
    // The layer, or in a keyframe animation the layer at its place in every frame.
    std::vector<CPtr<CLayer>> targetsOf(const CPtr<CLayer>& layer) const;

    std::vector<CPtr<CLayer>> m_layers;
    std::vector<std::unique_ptr<OrvexGDI::CFill>> m_textures;   // parallel to m_layers
    std::vector<double> m_scales;                                // parallel to m_layers
    std::vector<int> m_blendModels;                              // parallel to m_layers
};
