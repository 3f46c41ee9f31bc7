#pragma once
// CWizardModeCt: the content-preparation commands of wizard mode (the Wizard menu's Batch Tools). Add Bitmap
// Category (2948) asks for a name and adds a user category of that name to the preset-bitmap galleries; Resave
// Folder (2833) opens and saves again, in place, every project below a chosen folder; Import Graphic Styles (2946)
// makes graphic styles of the instant-effect presets of a chosen folder, with a progress window.
#include "commandtargets/BaseCt.h"

#include <QString>

class CWizardModeCt : public CBaseCt {
public:
    static constexpr UINT kAddCategory = 2948;
    static constexpr UINT kResaveFolder = 2833;
    static constexpr UINT kImportGraphicStyles = 2946;

    // Whether the name may name a category folder: not empty, no separator, not "." or "..", no control
    // character.
    static bool IsCategoryName(const QString& name);

    void OnAddCategory();
    void OnResaveFolder();
    // Starts the import on its own thread and returns at once.
    void OnImportGraphicStyles();

    // Opens every "*.vn?" file below folder, each in a document of its own, refreshes its text and effects and
    // saves it to the same path; a file that does not open is left as it is. The number saved.
    static int ResaveDocumentsBelow(const QString& folder);

protected:
    DECLARE_MESSAGE_MAP()
};
