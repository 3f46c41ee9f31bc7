#pragma once
// ViewNotices: the notices a document has for the person, shown in the first of its views that shows notices. A
// document opened into a new window tells before its view listens: what finds no such view is kept for the first
// one that comes.
#include "document/DocListener.h"
#include "document/ViewNotification.h"

#include <QSize>
#include <QString>

#include <utility>
#include <vector>

class ViewNotices {
public:
    struct Notice {
        QString title;
        QString text;
        QString iconPath;   // empty: no picture
        QSize size;         // empty: the usual size
    };

    // Shows the notice in the first of views that shows notices, else keeps it.
    void Tell(const std::vector<IDocListener*>& views, Notice notice)
    {
        for (IDocListener* listener : views) {
            if (auto* view = dynamic_cast<IViewNotification*>(listener)) {
                show(*view, notice);
                return;
            }
        }
        m_kept.push_back(std::move(notice));
    }

    // Gives the notices kept so far to a view that has just come, when it shows notices.
    void Deliver(IDocListener* listener)
    {
        auto* view = dynamic_cast<IViewNotification*>(listener);
        if (!view || m_kept.empty())
            return;
        const std::vector<Notice> kept = std::exchange(m_kept, {});
        for (const Notice& notice : kept)
            show(*view, notice);
    }

private:
    static void show(IViewNotification& view, const Notice& notice)
    {
        if (notice.iconPath.isEmpty() && notice.size.isEmpty())
            view.ShowNotification(notice.title, notice.text);
        else
            view.ShowNotificationWithIcon(notice.title, notice.text, notice.iconPath, notice.size);
    }

    std::vector<Notice> m_kept;
};
