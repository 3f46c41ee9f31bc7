#pragma once
// OUIMdiWatcher: calls back whenever the children of an MDI area change: one is added, shown, hidden,
// retitled, activated or goes. The tab client and the tab workspace follow the area through it.
#include <QObject>
#include <QPointer>

#include <functional>

class QMdiArea;

class OUIMdiWatcher final : public QObject {
public:
    OUIMdiWatcher(QMdiArea& area, std::function<void()> changed);
    ~OUIMdiWatcher() override;

    QMdiArea* GetArea() const { return m_area; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchSubWindows();

    QPointer<QMdiArea> m_area;
    std::function<void()> m_changed;
};
