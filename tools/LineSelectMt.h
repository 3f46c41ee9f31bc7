#pragma once
// CLineSelectMt: the select tool for lines and curves; its context bar offers the line controls first.
#include "tools/SelectMt.h"

class CLineSelectMt : public CSelectMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CLineSelectMt"); }
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    // After a change of the selection or of its look (hints 2, 7 and 25), outside a drag, the Context toolbar's
    // brush preview shows the selection's line.
    void OnUpdate(void* sender, int hint, void* object) override;
};
