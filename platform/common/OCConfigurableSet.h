#pragma once
// OCConfigurableSet: stored collections of one kind (stencil categories, sentiment collections) kept outside
// documents. Categories are folders and collections files under the set's folder in the user's data folder
// (U/GetFolderName(), or the folder the settings name for it); installed collections are copied there, or with
// ShouldCopyToAppData false shown from the installation as fixed nodes. Names become file names only when
// IsValidName accepts them.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <memory>

class OCConfigurableCollection;
class OCConfigurableCollectionNode;

class OCConfigurableSet {
public:
    OCConfigurableSet();
    virtual ~OCConfigurableSet();
    OCConfigurableSet(const OCConfigurableSet&) = delete;
    OCConfigurableSet& operator=(const OCConfigurableSet&) = delete;

    // Load
    // Finds the set's folder through the settings section key, brings in installed collections and reads the
    // tree of categories and collections (collections themselves load on demand). False when the folder could
    // not be made; the set is then empty but loaded.
    bool Load(const QString& key);
    bool IsLoaded() const { return m_loaded; }
    // Lets every node and collection go (the set is loaded again on its next use).
    void Unload();
    // The set's folder; empty before Load.
    const QString& GetFolder() const { return m_folder; }
    // The top category (the set's folder); null before Load.
    OCConfigurableCollectionNode* GetRoot() const { return m_root.get(); }
    // The collection node of that name at the top, or under parent.
    OCConfigurableCollectionNode* FindCollection(const QString& name, OCConfigurableCollectionNode* parent = nullptr) const;

    // Change. A null parent is the top category; a collection node as parent stands for its category. Each
    // refuses names IsValidName does not accept, and sets exists (and fails) when the parent holds that name.
    OCConfigurableCollectionNode* AddCategory(OCConfigurableCollectionNode* parent, const QString& name, bool& exists);
    // The new collection's file is written at once, empty.
    OCConfigurableCollectionNode* AddCollection(OCConfigurableCollectionNode* parent, const QString& name, bool& exists);
    bool RenameNode(OCConfigurableCollectionNode* node, const QString& name, bool& exists);
    // Removes the node's file or folder (with everything in it) and the node. Fixed nodes and the top stay.
    bool DeleteNode(OCConfigurableCollectionNode* node);

    // A name that may become a file or folder name: not empty, not only blanks, no path separators, no "..",
    // no control characters, no characters file systems refuse, not starting with "." and at most 120
    // characters.
    static bool IsValidName(const QString& name);

    // What the kind of set decides
    virtual CPtr<OCConfigurableCollection> CreateCollection() const = 0;
    virtual QString GetFolderName() const = 0;
    virtual QString GetCollectionFileExtension() const { return QStringLiteral("ocol"); }
    // Keep the set under the user's documents folder instead of the data folder.
    virtual bool GetUseMyDocuments() const { return false; }
    virtual bool ShouldCopyToAppData() const { return true; }
    // Brings in installed collections the user lacks; by default only when the set's folder was first made.
    virtual void CheckIfMoreToInstall();

protected:
    // The settings section Load was given.
    const QString& GetKey() const { return m_key; }
    // Whether Load made the set's folder (a first run).
    bool IsFirstLoad() const { return m_firstLoad; }

private:
    friend class OCConfigurableCollectionNode;

    QString findFolder(const QString& key) const;
    QString installedFolder() const;
    void scan(OCConfigurableCollectionNode* category, const QString& folder, bool fixed, int depth);
    OCConfigurableCollectionNode* categoryFor(OCConfigurableCollectionNode* parent) const;
    bool canAdd(OCConfigurableCollectionNode* category, const QString& name, bool& exists) const;
    QString collectionPath(const OCConfigurableCollectionNode* category, const QString& name) const;
    // The node's collection, made once.
    CPtr<OCConfigurableCollection> makeCollection(const OCConfigurableCollectionNode& node) const;

    std::unique_ptr<OCConfigurableCollectionNode> m_root;
    QString m_key;
    QString m_folder;
    bool m_loaded = false;
    bool m_firstLoad = false;
};
