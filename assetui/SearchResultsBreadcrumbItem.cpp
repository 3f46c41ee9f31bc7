/*
 * Lets a search travel with a trail item: both its text and its caption flag are copied whenever
 * the item is cloned through its base type.
 */
#include "assetui/SearchResultsBreadcrumbItem.h"

CSearchResultsBreadcrumbItem::CSearchResultsBreadcrumbItem(const QString& searchText, bool captionIsText, int id,
                                                           const QString& caption, const QImage& picture)
    : CBreadcrumbItem(caption, id, 0, picture), m_searchText(searchText), m_captionIsText(captionIsText)
{
}

std::unique_ptr<OrvexUiGdi::CBreadcrumbItem> CSearchResultsBreadcrumbItem::Clone() const
{
    return std::make_unique<CSearchResultsBreadcrumbItem>(*this);
}
