#pragma once
// A drop-down list of the lights of a lighting effect: each entry shows the light's colour as a swatch and its
// direction and elevation, so the lights dialog can pick the one to edit.
#include "platform/raster/PointLight.h"

#include <QComboBox>

class CLightsComboBox : public QComboBox {
public:
    // lights belongs to the owner and must outlive the box; null lists nothing.
    explicit CLightsComboBox(const CPointLightArray* lights, QWidget* parent = nullptr);

    // Lists the owner's lights again: "Lights 1", "Lights 2", ... in their order.
    void FillLights();
    // What an entry shows: its list text, then the light's angle and elevation in brackets; empty for an index
    // outside the list.
    QString GetItemLabel(int index) const;
    const CPointLight* GetLight(int index) const;

private:
    const CPointLightArray* m_lights;
};
