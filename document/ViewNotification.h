#pragma once
// IViewNotification: a view of a document that can show the user a short notice in its corner. The document
// looks for it among its listeners when it has something to tell that needs no answer.
#include <QString>

class IViewNotification {
public:
    virtual ~IViewNotification() = default;
    virtual void ShowNotification(const QString& title, const QString& text) = 0;
};
