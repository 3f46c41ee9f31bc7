#pragma once
// CTabCtrl: a row of tabs of which one is selected. The owner hears of a change twice: the tab being left, then
// the tab entered.
#include <QTabBar>

#include <functional>

class CTabCtrl : public QTabBar {
public:
    explicit CTabCtrl(QWidget* parent = nullptr);

    int InsertItem(int index, const QString& text) { return insertTab(index, text); }
    int GetItemCount() const { return count(); }
    int GetCurSel() const { return currentIndex(); }
    // Selects the tab and tells the owner as a click would.
    void SetCurSel(int index) { setCurrentIndex(index); }

    std::function<void(int left)> onSelChanging;
    std::function<void(int entered)> onSelChange;

private:
    int m_current = -1;
};
