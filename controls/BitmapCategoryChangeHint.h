#pragma once
// CBitmapCategoryChangeHint: the payload of notification 22: the gallery category whose items changed. Built on
// the stack for one broadcast.
#include "platform/common/OCObject.h"

class CBitmapCategoryChangeHint : public OCObject {
public:
    explicit CBitmapCategoryChangeHint(int category) : m_category(category) {}
    QString GetRuntimeClassName() const override { return QStringLiteral("CBitmapCategoryChangeHint"); }

    int m_category;
};
