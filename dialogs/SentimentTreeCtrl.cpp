/*
 * Binds the collection tree to the shared sentiment set and gives its items icons chosen by the
 * kind of node.
 */
#include "dialogs/SentimentTreeCtrl.h"

#include "decor/sentiment/SentimentSet.h"
#include "platform/common/OCConfigurableCollectionNode.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidgetItem>

namespace {

QIcon sentimentTreeIcon(int image)
{
    // Indexed by the Image enum, so the order here must follow its values 0, 1 and 2.
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_FileIcon, QStyle::SP_FileDialogContentsView,
                                              QStyle::SP_DirIcon};
    return QApplication::style()->standardIcon(pixmaps[image]);
}

} // namespace

OCConfigurableSet* CSentimentTreeCtrl::GetSet()
{
    return &SentimentSet::Instance();
}

int CSentimentTreeCtrl::ImageOf(const OCConfigurableCollectionNode& node)
{
    // Tested first, so a fixed category shows the page and not the folder.
    if (node.IsFixed())
        return kImageFixed;
    return node.IsCategory() ? kImageCategory : kImageCollection;
}

HTREEITEM CSentimentTreeCtrl::InsertNode(OCConfigurableCollectionNode* node, HTREEITEM parent)
{
    HTREEITEM item = OUIConfigurableCollectionSetTreeCtrl::InsertNode(node, parent);
    // The base class makes the item; the icon is set afterwards in column 0.
    if (item && node)
        item->setIcon(0, sentimentTreeIcon(ImageOf(*node)));
    return item;
}
