#pragma once
// SentimentSet: the program's one set of sentiment categories and collections, under the folder "SentimentSet".
// Made on first use; its collections are let go when the application object goes.
#include "platform/common/OCConfigurableSet.h"

class SentimentSet : public OCConfigurableSet {
public:
    static SentimentSet& Instance();

    CPtr<OCConfigurableCollection> CreateCollection() const override;
    QString GetFolderName() const override;
    bool GetUseMyDocuments() const override { return false; }
};
