#pragma once
// CLineSelectMt: the select tool for lines and curves; its context bar offers the line controls first.
#include "tools/SelectMt.h"

class CLineSelectMt : public CSelectMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CLineSelectMt"); }
    bool IsOfKind(const QString& className) const override;
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
};
