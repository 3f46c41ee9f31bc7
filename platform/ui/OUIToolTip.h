#pragma once
// OUIToolTip: a tooltip over one widget, shown at a client point with a text and hidden on request.
#include "platform/win/Point.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class OUIToolTip {
public:
    explicit OUIToolTip(QWidget* owner) : m_owner(owner) {}

    // Shows text at the client point of the owner; an empty text hides the tip.
    void Show(const CPoint& clientPoint, const QString& text);
    void Hide();
    bool IsShown() const { return m_shown; }
    const QString& GetText() const { return m_text; }

private:
    QPointer<QWidget> m_owner;
    QString m_text;
    bool m_shown = false;
};
