#pragma once
// CPlaceholderCt: stands in a view's target list for a target that is not built yet. It answers no command,
// not even the shared ones of the base, and only says which class it stands for.
#include "commandtargets/BaseCt.h"

#include <QString>

class CPlaceholderCt : public CBaseCt {
public:
    explicit CPlaceholderCt(QString className) : m_className(std::move(className)) {}
    const QString& GetStandInClassName() const { return m_className; }

private:
    QString m_className;
    DECLARE_MESSAGE_MAP()
};
