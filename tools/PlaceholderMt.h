#pragma once
// CPlaceholderMt: a tool of the tool set whose own behaviour comes later. It answers its class, the kinds it will
// count as once built and whether it takes the current selection; everything else is the base's.
#include "tools/BaseMt.h"

#include <QStringList>

class CPlaceholderMt : public CBaseMt {
public:
    // kinds: the classes the tool counts as besides its own ("CSelectMt" for a select-tool variant).
    explicit CPlaceholderMt(QString className, QStringList kinds = {})
        : m_className(std::move(className)), m_kinds(std::move(kinds))
    {
    }

    QString GetToolClassName() const override { return m_className; }
    // Whether the tool stands in for that class or for one counted as its kind.
    bool StandsInFor(const QString& className) const { return className == m_className || m_kinds.contains(className); }
    bool IsSelectTool() const override { return StandsInFor(QStringLiteral("CSelectMt")); }
    bool IsStandIn() const override { return true; }
    const QStringList& GetKinds() const { return m_kinds; }
    // A tool the view may return to by "Toggle Tool".
    bool IsToggleTarget() const override { return true; }
    bool AcceptsSelection(const CSelection*) const override { return m_acceptsSelection; }
    void SetAcceptsSelection(bool accepts) { m_acceptsSelection = accepts; }

private:
    QString m_className;
    QStringList m_kinds;
    bool m_acceptsSelection = true;
};
