#pragma once
// The font families the program offers: collections of family names (the installed ones, the ones the program
// ships, named lists a user keeps such as "FavouriteFontList"), the standard point sizes, and the families used
// last. User-interface thread only.
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class QFileSystemWatcher;
class QObject;
class QTimer;

// A list of families, one entry each, sorted by name (case ignored).
class OCFontCollection {
public:
    OCFontCollection() = default;
    explicit OCFontCollection(const QStringList& families);

    int GetCount() const { return int(m_families.size()); }
    // The family at i; empty out of range.
    QString Get(int i) const;
    // Where the family stands (case ignored); -1 when absent.
    int Find(const QString& name) const;
    bool Contains(const QString& name) const { return Find(name) >= 0; }
    const QStringList& GetFamilies() const { return m_families; }

    void Add(const QString& family);
    void Remove(const QString& family);

private:
    QStringList m_families;
};

// The families fontconfig lists; read again when the font configuration changes.
class OCInstalledFonts : public OCFontCollection {
public:
    OCInstalledFonts();
};

// The fonts the program brings with it, added for this process only.
class OCPrivateFonts : public OCFontCollection {
public:
    // Adds every font file (.ttf, .otf, .ttc) of folder not added before; how many fontconfig took.
    int AddFolder(const QString& folder);
    const QStringList& GetFolders() const { return m_folders; }

private:
    QStringList m_folders;
    QSet<QString> m_files;
};

// Told on the user-interface thread when the font lists change: fonts installed or removed, private fonts added.
class OCFontListener {
public:
    virtual void OnFontListChanged() = 0;

protected:
    ~OCFontListener() = default;
};

class OCFontManager {
public:
    static OCFontManager& instance();

    // The installed families, as fontconfig lists them now.
    const OCInstalledFonts& GetInstalled();
    OCPrivateFonts& GetPrivate() { return m_private; }

    // The named collections kept in the user's settings ("Fonts" section, one family a line).
    void LoadPersistantCollections();
    // The named collection; null when there is none.
    const OCFontCollection* GetCollection(const QString& name) const;
    // Keeps the collection under name, in the settings too.
    void SetCollection(const QString& name, const OCFontCollection& collection);

    // The standard sizes of the size boxes, in tenths of a point, smallest first.
    static int GetNumPtSizes();
    static int GetPtSize(int i);

    // The program's own fonts: the "Fonts" folder of the install folder.
    static QString GetProgramFontsFolder();
    // Adds the fonts of folder as private fonts; listeners are told when some were added.
    int LoadPrivateFonts(const QString& folder);

    // Listeners are told after every change of the font lists until they are removed.
    void AddListener(OCFontListener* listener);
    void RemoveListener(OCFontListener* listener);
    // Reads the font configuration again when its folders changed, then tells the listeners when the lists
    // changed since they were last told.
    void CheckForChanges();
    // Watches the font folders (and the private ones) and checks for changes a moment after one of them
    // changes; the watch belongs to owner and ends with it.
    void WatchFontFolders(QObject* owner);

private:
    OCFontManager() = default;
    void notifyListeners();
    void rewatch();

    std::vector<OCFontListener*> m_listeners;
    unsigned m_toldGeneration = 0;
    QPointer<QFileSystemWatcher> m_watcher;
    QPointer<QTimer> m_settle;

    OCInstalledFonts m_installed;
    unsigned m_installedGeneration = 0;
    bool m_installedRead = false;
    OCPrivateFonts m_private;
    std::map<QString, OCFontCollection> m_collections;
};

// The recently used font families, newest first, at most ten; kept in the settings.
class OCMRUFonts {
public:
    static constexpr int kMaxCount = 10;
    static QStringList Get();
    // Moves the family to the front.
    static void Add(const QString& family);
};
