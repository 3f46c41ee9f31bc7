#pragma once
// IViewNotification: a view of a document that can show the user a short notice in its corner. The document
// looks for it among its listeners when it has something to tell that needs no answer.
#include <QSize>
#include <QString>

class IViewNotification {
public:
    virtual ~IViewNotification() = default;
    virtual void ShowNotification(const QString& title, const QString& text) = 0;
    // The notice with the skin's picture at iconPath beside it, in a notice of size pixels (an empty size: the
    // usual one).
    virtual void ShowNotificationWithIcon(const QString& title, const QString& text, const QString& iconPath,
                                          const QSize& size)
    {
        Q_UNUSED(iconPath);
        Q_UNUSED(size);
        ShowNotification(title, text);
    }
};
