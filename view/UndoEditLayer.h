#pragma once
// CUndoEditLayer: records layers' name, colour, freeze resolution, mask depth, flag bits 0 to 4 and web flag;
// applying it restores them (in keyframe animations on the layer at the same place in every frame) and returns
// the opposite event.
#include "document/UndoEvent.h"

#include <QString>

#include <vector>

class CLayer;

class CUndoEditLayer : public CUndoEvent {
public:
    CUndoEditLayer(CVantilDoc* document, const CSpread* spread);
    ~CUndoEditLayer() override;

    // Appends the layer's present state.
    void AddLayer(const CPtr<CLayer>& layer);
    std::unique_ptr<CUndoEvent> Apply() override;

    int GetLayerCount() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        CPtr<CLayer> layer;
        QString name;
        qint32 colour = 0;
        qint32 freezeDpi = 0;
        qint32 maskDepth = 0;
        qint32 flags = 0;     // bit i: CLayer::HasFlag(i), i from 0 to 4
        qint32 webFlag = 0;   // 0 to 8; anything else was kept as 0
    };
    static void restore(const Entry& entry, CLayer& layer);

    std::vector<Entry> m_entries;
};
