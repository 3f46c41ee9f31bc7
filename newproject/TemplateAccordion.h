#pragma once
// CTemplateAccordion: the template dialog's left column. "Mivo Projects" lists the page-type categories meant
// for layouts; "Bravanes" lists the installed packs that hold layouts. Whatever the user picks in either pane is
// announced as one text: a category's name, or a pack's id.
#include "platform/ui/Accordion.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class CPageTypeCategoryGrid;
class QTreeWidget;

// The content of one pane: the category grid (kind 0) or the tree of packs (kind 1).
class CTemplateAccordionBody : public QWidget {
public:
    static constexpr int kContentId = 4718;

    CTemplateAccordionBody(int kind, std::optional<int> preselection, QWidget* parent = nullptr);

    int GetKind() const { return m_kind; }
    // The selected category's name, or the tree path of the selected pack ("" without a selection).
    QString GetSelectedText() const;
    QString GetTreePath() const;
    // The first category, then the preselected document type's when there is one.
    void SelectFirstCategory();
    // Moves to the next category, as a user's click would (a no-op on the last one or with fewer than two).
    void SelectNextCategory();
    void ClearTreeSelection();
    CPageTypeCategoryGrid* GetGrid() const;
    QTreeWidget* GetTree() const;

    std::function<void(const QString&)> onItemSelected;

private:
    void FillPackTree();
    void Raise(const QString& text);

    QPointer<CPageTypeCategoryGrid> m_grid;
    QPointer<QTreeWidget> m_tree;
    int m_kind;
    std::optional<int> m_preselection;
};

class CTemplateAccordion : public OrvexUiGdi::CAccordion {
public:
    static constexpr int kProjectsPaneTitle = 7129;
    static constexpr int kPacksPaneTitle = 7130;

    explicit CTemplateAccordion(QWidget* parent = nullptr);

    // Set before Initialise: the document type whose category is selected first.
    std::optional<int> InitialDocumentType;
    // Makes the two panes.
    void Initialise();

    // The kind of a pane: 0 categories, 1 packs, none for other indexes.
    static std::optional<int> PaneKind(int index);
    int GetSelectedPaneIndex() const { return GetOpenPane(); }
    QString GetSelectedText() const;
    void ClearTreeSelection();
    void SelectNextCategory();
    CTemplateAccordionBody* GetPaneBody(int index) const;

    // A pane's pick (sender: the accordion).
    std::function<void(const QString&)> onItemSelected;
    // The open pane changed.
    std::function<void(int index)> onSelectedPaneChanged;
};
