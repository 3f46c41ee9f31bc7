#pragma once
// CQuickShapeSelectMt: the select tool for quick shapes. Quick shapes scale freely unless Shift is held, and the
// context bar offers the shape's type and its parameters.
#include "tools/SelectMt.h"

class CQuickShapeSelectMt : public CSelectMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CQuickShapeSelectMt"); }
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;

protected:
    void ScaleDragStep(UINT flags) override;
};
