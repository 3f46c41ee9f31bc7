#pragma once
// CSearchResultsBreadcrumbItem: the pack manager's trail item that stands for a search. It remembers the search
// text and whether that text is its caption (words picked from the search lists) rather than "Search Results".
#include "platform/ui/Breadcrumb.h"

class CSearchResultsBreadcrumbItem : public OrvexUiGdi::CBreadcrumbItem {
public:
    CSearchResultsBreadcrumbItem(const QString& searchText, bool captionIsText, int id, const QString& caption,
                                 const QImage& picture = QImage());
    CSearchResultsBreadcrumbItem(const CSearchResultsBreadcrumbItem&) = default;

    std::unique_ptr<OrvexUiGdi::CBreadcrumbItem> Clone() const override;

    const QString& GetSearchText() const { return m_searchText; }
    bool IsCaptionText() const { return m_captionIsText; }

private:
    QString m_searchText;
    bool m_captionIsText;
};
