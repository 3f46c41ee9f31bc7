#pragma once
// Page types: the kinds of page a project can start from (a card of a given size and fold, an album page...),
// each naming a template project in the page-type folder, grouped in categories and sub-categories. The folder
// holds either "index.xml", read alone, or any number of "*.xml" files merged into one tree.
//
// PageTypeLoader reads a folder into that tree; PageTypeManager is the process-wide loader that the program
// fills once at start-up. Every relative path is kept in its stored form, with "\" as separator, and joined to
// the folder with "/" only when it stays inside the folder.
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class IClassProperty;

class PageTypeLoader {
public:
    struct PageType {
        bool isCustom = false;     // no template: the user enters the page setup
        bool hasContent = false;   // the template brings content
        QString helpPath;          // relative, "\" separated
        QString name;
        QString relativePath;      // the template, relative; also the key the program remembers it by

        // Reads the item; false when it has no name, or neither a template nor the custom flag.
        bool SetProperties(IClassProperty* node);
    };

    struct PageTypeCategory {
        std::vector<PageTypeCategory> subCategories;
        QString name;
        std::vector<PageType> pageTypes;
        QImage preview;                // null until loaded
        QString previewRelativePath;   // relative, "\" separated
        int documentType = 0;          // the project kind its page types make, 0 .. 6
        bool isLayoutType = true;

        // Reads the item; false when it has no name (deeper faults do not fail the read).
        bool SetProperties(IClassProperty* node);
        // No page type here nor in any sub-category.
        bool IsEmpty() const;
        // Something inside, and every page type inside, at any depth, has content.
        bool AllPageTypesHaveContent() const;
    };

    // The settings value (section "Directories") of the default folder.
    static constexpr const char* kDefaultValueName = "PageTypes";
    // Project kinds a restricted chooser admits.
    static bool IsRestrictedType(int documentType) { return documentType == 0 || documentType == 2; }

    PageTypeLoader() = default;
    virtual ~PageTypeLoader() = default;
    PageTypeLoader(const PageTypeLoader&) = default;
    PageTypeLoader& operator=(const PageTypeLoader&) = default;

    // Reads the folder named by the user's settings ("Directories", valueName; empty means "PageTypes", which
    // falls back to the installation's "pagetypes" folder). Does nothing once a load succeeded; returns the
    // load's result (0: nothing read).
    quint8 Load(bool loadPreviews, const QString& valueName = QString());
    // The same for a given folder.
    quint8 LoadFolder(const QString& folder, bool loadPreviews);
    // Reads the top-level categories from a root node (and their previews when asked); the list's result.
    bool SetProperties(IClassProperty* root);

    const std::vector<PageTypeCategory>& GetCategories() const { return m_categories; }
    quint8 GetLoaded() const { return m_loaded; }
    const QString& GetFolder() const { return m_folder; }

    // The first page type whose relativePath equals key exactly; null when none.
    const PageType* FindPageType(const QString& key) const;
    // The full paths of a page type's help page and template; empty when the path is empty or leaves the folder.
    QString GetHelpPath(const PageType& pageType) const;
    QString GetTemplatePath(const PageType& pageType) const;
    // A relative path ("\" or "/" separated) joined to the folder; empty when it is empty, absolute or leaves
    // the folder.
    QString ResolvePath(const QString& relativePath) const;
    // The folder the settings name for valueName (see Load).
    static QString FolderFromSettings(const QString& valueName);
    // The folder of the how-to pages the dialogs show beside their choices: "Directories"/"HowToDir", else
    // fallback, else the page-type folder (which holds the installation's pages).
    static QString HowToFolder(const QString& fallback = QString());
    // The page type used last ("Misc"/"LastPageTypeRelativePath"): remembered by its relative path, read back
    // with either separator as the "\" separated key FindPageType takes. Remembering null does nothing.
    static void RememberLastPageType(const std::shared_ptr<const PageType>& pageType);
    static QString GetLastPageTypeKey();

private:
    void readPreviews();
    quint8 loadedWithPreviews(bool loadPreviews);

    std::vector<PageTypeCategory> m_categories;
    quint8 m_loaded = 0;
    bool m_loadPreviews = false;
    QString m_folder;
};

// The program's page types, read once at start-up.
class PageTypeManager : public PageTypeLoader {
public:
    static PageTypeManager& GetInstance();
};

using PageTypePtr = std::shared_ptr<const PageTypeLoader::PageType>;
