#pragma once
// CColourRegistrationCtrl: the colour selector's page for the registration colour. It has nothing to edit: it
// explains the colour, and whatever colour it is given, it holds the registration colour.
#include "platform/ui/ColourControl.h"

class CColourRegistrationCtrl : public OrvexUiGdi::ColourControl {
public:
    explicit CColourRegistrationCtrl(QWidget* parent = nullptr);
    ~CColourRegistrationCtrl() override;

    // "Registration Colour"
    QString GetDescription() const override;
    // Drops colour, holds a new registration colour and announces the change.
    using ColourControl::SetNewColour;
    void SetNewColour(std::unique_ptr<OrvexGDI::CColour> colour) override;

protected:
    void OnDraw(QPainter& painter) override;
};
