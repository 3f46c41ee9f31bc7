#pragma once
// InfoVisitor: counts the spreads, layers and objects of what it walks (the save path sizes its progress so).
#include "objects/ObjectVisitor.h"

class InfoVisitor : public CObjectVisitor {
public:
    InfoVisitor() = default;

    // Counts the spread and walks all of it, whatever the stop flag says.
    void VisitSpread(CSpread* spread) override;
    void VisitLayer(CLayer* layer) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

    int GetSpreadCount() const { return m_spreads; }
    int GetLayerCount() const { return m_layers; }
    int GetObjectCount() const { return m_objects; }

private:
    int m_spreads = 0;
    int m_layers = 0;
    int m_objects = 0;
};
