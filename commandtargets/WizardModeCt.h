#pragma once
// CWizardModeCt: the content-preparation commands of wizard mode (the Wizard menu's Batch Tools). Add Bitmap
// Category (2948) asks for a name and adds a user category of that name to the preset-bitmap galleries.
#include "commandtargets/BaseCt.h"

#include <QString>

class CWizardModeCt : public CBaseCt {
public:
    static constexpr UINT kAddCategory = 2948;

    // Whether the name may name a category folder: not empty, no separator, not "." or "..", no control
    // character.
    static bool IsCategoryName(const QString& name);

    void OnAddCategory();

protected:
    DECLARE_MESSAGE_MAP()
};
