#pragma once
// CPencilMt: the freehand line tool, fitted with the "Freehand Smoothness" preference.
#include "tools/FreehandMt.h"

class CPencilMt : public CFreehandMt {
public:
    CPencilMt();
    ~CPencilMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CPencilMt"); }
    void BuildContextBar() override;
    // Drawing goes on: no "Back" and no node tool's button beside the selection.
    bool OffersBackButton() const override { return false; }
};
