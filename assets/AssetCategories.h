#pragma once
// The catalogue of words content is searched by: category, colour and style names for packs and for assets, and
// the occasions. Filled from the catalogue tree the category service delivers; never written.
//
// Structure below the root: "Packs" and "Assets", each with the lists "Categories", "Colours" and "Styles", and
// the list "Occassions" (so spelt in the catalogues). A list is an element whose items carry their text as value.
#include "platform/kernel/IPropHandler.h"

#include <QStringList>

class IClassProperty;

// The three word lists of packs or of assets, in document order.
struct AssetCategoryGroup {
    QStringList categories;
    QStringList colours;
    QStringList styles;
};

class AssetCategories : public IPropHandler {
public:
    AssetCategoryGroup packs;
    AssetCategoryGroup assets;
    QStringList occasions;

    // Never written: false.
    bool GetProperties(IClassProperty* node) override;
    // Reads the packs group, then the assets group, then the occasions; stops with false at the first group that
    // is missing or holds no word (what follows keeps what it held), and returns whether "Occassions" was there.
    bool SetProperties(IClassProperty* node) override;

    QString GetRuntimeClassName() const override;

private:
    static bool readGroup(AssetCategoryGroup& group, IClassProperty* node);
};
