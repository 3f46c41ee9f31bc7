#pragma once
// CLightsButtonPropertyCell: the lights row of a property grid. Its button shows a square of each light's colour
// and, for a single light, where it shines from ("Angle %s, Elevation %s"); pressing it runs the owner's action
// (the lights editor), after which the owner hands the row the lights as they now are.
#include "platform/raster/PointLight.h"
#include "platform/ui/PropertyGrid.h"

#include <QPointer>

#include <functional>

class QPainter;
class QPushButton;

class CLightsButtonPropertyCell : public OrvexUiGdi::CButtonPropertyCell {
public:
    // text: what the button says beside the squares when there is not exactly one light.
    CLightsButtonPropertyCell(int id, const QString& label, const QString& text, const CPointLightArray& lights,
                              std::function<void()> pressed);

    const CPointLightArray& GetLights() const { return m_lights; }
    // Shows lights from now on; no one is told.
    void SetLights(const CPointLightArray& lights);
    // For exactly one light its angle (pi less its stored angle) and elevation in degrees; empty otherwise.
    QString GetLightsText() const;
    // Draws the value into rect: a square per light, side the rect's height, each black-edged and filled with
    // the light's colour, then the text of a single light in the window-text colour (grey when disabled).
    void DrawValue(QPainter& painter, const QRect& rect, bool enabled) const;

protected:
    QWidget* createEditor() override;

private:
    void showLights();

    CPointLightArray m_lights;
    QPointer<QPushButton> m_button;
};
