#pragma once
// CAccordion: panes stacked under their headers, of which one is open at a time; a click on a header opens its
// pane. A header shows its title and, behind it, a filter text; while the filter text is not empty the header
// offers a button that drops the filter, which the owner hears of.
#include "platform/ui/OUIControl.h"

#include <QPointer>

#include <functional>
#include <vector>

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace OrvexUiGdi {

class CAccordionHeader : public QWidget {
public:
    CAccordionHeader(const QString& title, QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    void SetFilterText(const QString& text);
    const QString& GetFilterText() const { return m_filter; }
    QPushButton* GetTitleButton() const { return m_title; }
    QToolButton* GetRemoveFilterButton() const { return m_remove; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // "Title (filter)"; a filter too long for the header is shortened in its middle, never the brackets.
    void UpdateText();

    QString m_titleText;
    QString m_filter;
    QPushButton* m_title;
    QToolButton* m_remove;
};

class CAccordion : public OUIControl {
public:
    static constexpr int kHeaderHeight = 24;

    explicit CAccordion(QWidget* parent = nullptr);

    // Appends a pane under a header of that title; its index.
    int AddPane(const QString& title, QWidget* body);
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    CAccordionHeader* GetHeader(int index) const;
    QWidget* GetBody(int index) const;
    void OpenPane(int index);
    int GetOpenPane() const { return m_open; }

    // A header's remove-filter button was clicked.
    std::function<void(int index)> onFilterCleared;
    // Another pane was opened (by its header or by OpenPane).
    std::function<void(int index)> onPaneOpened;

private:
    struct Pane {
        QPointer<CAccordionHeader> header;
        QPointer<QWidget> body;
    };
    QVBoxLayout* m_layout;
    std::vector<Pane> m_panes;
    int m_open = -1;
};

} // namespace OrvexUiGdi
