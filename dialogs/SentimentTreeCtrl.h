#pragma once
// CSentimentTreeCtrl: the sentiment set's categories and collections in the sentiment dialogs: a page for fixed
// (installed) entries, a folder for a category and a diamond for a collection.
#include "platform/ui/OUIConfigurableCollectionSetTreeCtrl.h"

class CSentimentTreeCtrl : public OUIConfigurableCollectionSetTreeCtrl {
public:
    enum Image { kImageFixed = 0, kImageCollection = 1, kImageCategory = 2 };

    OCConfigurableSet* GetSet() override;
    // The image an item of the node shows.
    static int ImageOf(const OCConfigurableCollectionNode& node);

protected:
    HTREEITEM InsertNode(OCConfigurableCollectionNode* node, HTREEITEM parent) override;
};
