#pragma once
// CWizardModeCt: the content-preparation commands of wizard mode (the Wizard menu's Batch Tools). Add Bitmap
// Category (2948) asks for a name and adds a user category of that name to the preset-bitmap galleries; Resave
// Folder (2833) opens and saves again, in place, every project below a chosen folder; Resave Portfolio (2830)
// saves the installation's portfolio drawings afresh into the user's portfolio folder; Convert Galleries (2863)
// saves them as galleries there, one page per layer; Import Graphic Styles (2946) makes graphic styles of the
// instant-effect presets of a chosen folder, with a progress window.
#include "commandtargets/BaseCt.h"

#include <QString>
#include <QStringList>

class CWizardModeCt : public CBaseCt {
public:
    static constexpr UINT kAddCategory = 2948;
    static constexpr UINT kResaveFolder = 2833;
    static constexpr UINT kImportGraphicStyles = 2946;
    static constexpr UINT kConvertPortfolio = 2830;
    static constexpr UINT kConvertGalleries = 2863;

    // Whether the name may name a category folder: not empty, no separator, not "." or "..", no control
    // character.
    static bool IsCategoryName(const QString& name);

    void OnAddCategory();
    void OnResaveFolder();
    // Starts the import on its own thread and returns at once.
    void OnImportGraphicStyles();
    void OnConvertPortfolio();
    void OnConvertGalleries();

    // Opens every "*.vn?" file below folder, each in a document of its own, refreshes its text and effects and
    // saves it to the same path; a file that does not open is left as it is. The number saved.
    static int ResaveDocumentsBelow(const QString& folder);
    // Opens every "*.vnp" drawing below source, refreshes it as above and saves it at the same path relative to
    // destination, making the folders it needs; a file that does not open is skipped. The number saved.
    static int ResaveDrawingsInto(const QString& source, const QString& destination);
    // What a gallery conversion did: the drawings saved as galleries (or, with another spread count than one,
    // saved unconverted), those already converted, and the files skipped because they are no readable project
    // archive with spreads or do not open, by their paths relative to the source.
    struct GalleryRun {
        int saved = 0;
        int alreadyConverted = 0;
        QStringList skipped;
    };
    // Saves every "*.vnp" drawing below source that holds no gallery entry yet at the same path relative to
    // destination, each single-spread drawing split into one page per layer with the layer names as gallery
    // names and the layer pictures written.
    static GalleryRun ConvertGalleriesInto(const QString& source, const QString& destination);
    // The installation's portfolio drawings ("PortfolioRes" of its "Directories", else "Portfolio"); empty when
    // it names none. The user's portfolio folder ("Directories"/"Portfolio" of the user's files), made when
    // missing; empty when it cannot be.
    static QString PortfolioSourceFolder();
    static QString UserPortfolioFolder();

protected:
    DECLARE_MESSAGE_MAP()
};
