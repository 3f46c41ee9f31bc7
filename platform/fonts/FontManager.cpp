/*
 * Keeps sorted lists of font families, taken from fontconfig, from folders of private fonts and
 * from the user's settings, and tells listeners when the font lists change. Change detection rests
 * on the generation number of OCFontConfig: the installed list is rebuilt when it differs from the
 * one last read, and listeners are called when it differs from the one last told. A folder change
 * restarts a timer, whose timeout runs CheckForChanges; that refreshes fontconfig, rescans the
 * private folders, notifies and extends the watch.
 */
#include "platform/fonts/FontManager.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/fonts/FontConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

const QString kFontsSection = QStringLiteral("Fonts");
const QString kProgramFontsFolder = QStringLiteral("Fonts");
// Copying a font into a folder is many changes: the check waits for them to settle.
constexpr int kFontWatchSettleMs = 500;
const QString kRecentFontsName = QStringLiteral("Recent");
// Only the names listed here are read back by LoadPersistantCollections, so a further collection
// that is to survive a restart needs its name added.
const QString kCollectionNames[] = {QStringLiteral("FavouriteFontList")};
constexpr std::array<int, 16> kPtSizes {80, 90, 100, 110, 120, 140, 160, 180, 200, 220, 240, 260, 280, 360, 480, 720};

// Null while there is no application registry; ReadList then gives an empty list and WriteList
// stores nothing.
OCRegistry* FontSettings()
{
    OCAppRegistry* app = OCAppRegistry::Instance();
    return app ? app->GetRegistry(OCAppRegistry::kUserSettings) : nullptr;
}

// One name a line: family names hold no line ends.
QStringList ReadList(const QString& name)
{
    QString stored;
    if (const OCRegistry* settings = FontSettings())
        settings->Get(kFontsSection, name, stored);
    // Skipping empty parts makes an empty setting an empty list rather than a list holding one
    // empty name.
    return stored.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void WriteList(const QString& name, const QStringList& families)
{
    if (OCRegistry* settings = FontSettings())
        settings->Set(kFontsSection, name, families.join(QLatin1Char('\n')));
}

// Add and Find must both use this order, since the binary search relies on how the names were
// inserted.
bool LessIgnoringCase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

} // namespace

OCFontCollection::OCFontCollection(const QStringList& families)
{
    for (const QString& family : families)
        Add(family);
}

QString OCFontCollection::Get(int i) const { return i >= 0 && i < GetCount() ? m_families.at(i) : QString(); }

int OCFontCollection::Find(const QString& name) const
{
    // lower_bound gives the first name not less than the one sought, which may be a different one:
    // looking for "Courier" in Arial, Times lands on Times, so equality is tested before the
    // position is returned.
    const auto it = std::lower_bound(m_families.begin(), m_families.end(), name, LessIgnoringCase);
    if (it == m_families.end() || it->compare(name, Qt::CaseInsensitive) != 0)
        return -1;
    return int(it - m_families.begin());
}

// The first spelling wins: adding " arial " after "Arial" changes nothing. Inserting at the lower
// bound keeps the list sorted without a separate sort.
void OCFontCollection::Add(const QString& family)
{
    const QString name = family.trimmed();
    if (name.isEmpty() || Contains(name))
        return;
    m_families.insert(std::lower_bound(m_families.begin(), m_families.end(), name, LessIgnoringCase), name);
}

void OCFontCollection::Remove(const QString& family)
{
    const int at = Find(family);
    if (at >= 0)
        m_families.removeAt(at);
}

OCInstalledFonts::OCInstalledFonts()
{
    // fontconfig lists faces, so a family with several styles comes up repeatedly; Add keeps one
    // entry for it.
    for (const OCFaceMatch& face : OCFontConfig::ListFaces())
        Add(face.family);
}

int OCPrivateFonts::AddFolder(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return 0;
    // The folder is recorded even when it holds no fonts yet, so that CheckForChanges looks into
    // it again later.
    if (!m_folders.contains(dir.absolutePath()))
        m_folders << dir.absolutePath();
    int added = 0;
    const QStringList files =
        dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc")}, QDir::Files);
    for (const QString& name : files) {
        const QString file = dir.absoluteFilePath(name);
        // A file that fontconfig refuses is not put in m_files, so the next scan of the folder
        // tries it again.
        if (m_files.contains(file) || !OCFontConfig::AddApplicationFont(file))
            continue;
        m_files.insert(file);
        ++added;
    }
    if (added == 0)
        return 0;
    // The family names come from fontconfig's own listing, matched by file path, because one .ttc
    // file can bring several families.
    for (const OCFaceMatch& face : OCFontConfig::ListFaces()) {
        if (m_files.contains(face.file))
            Add(face.family);
    }
    return added;
}

OCFontManager& OCFontManager::instance()
{
    static OCFontManager manager;
    return manager;
}

const OCInstalledFonts& OCFontManager::GetInstalled()
{
    const unsigned generation = OCFontConfig::Generation();
    // m_installedRead forces the first read even if the generation is still 0, the initial value
    // of m_installedGeneration. The list is replaced in place, so a reference obtained earlier
    // shows the new families.
    if (!m_installedRead || generation != m_installedGeneration) {
        m_installed = OCInstalledFonts();
        m_installedGeneration = generation;
        m_installedRead = true;
    }
    return m_installed;
}

void OCFontManager::LoadPersistantCollections()
{
    for (const QString& name : kCollectionNames)
        m_collections[name] = OCFontCollection(ReadList(name));
}

const OCFontCollection* OCFontManager::GetCollection(const QString& name) const
{
    const auto it = m_collections.find(name);
    return it == m_collections.end() ? nullptr : &it->second;
}

void OCFontManager::SetCollection(const QString& name, const OCFontCollection& collection)
{
    m_collections[name] = collection;
    WriteList(name, collection.GetFamilies());
}

QString OCFontManager::GetProgramFontsFolder()
{
    const OCAppRegistry* app = OCAppRegistry::Instance();
    return app ? QDir(app->GetInstallFolder()).filePath(kProgramFontsFolder) : QString();
}

int OCFontManager::LoadPrivateFonts(const QString& folder)
{
    const int added = m_private.AddFolder(folder);
    // Done even when nothing was added, since the folder may be new to the watch and fonts may
    // arrive in it later.
    rewatch();
    if (added > 0)
        notifyListeners();
    return added;
}

void OCFontManager::AddListener(OCFontListener* listener)
{
    if (!listener || std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
        return;
    // The first listener starts from the present generation, so it is not told of earlier changes.
    // Later listeners leave the number alone, otherwise a change still to be announced would be
    // lost for those already registered.
    if (m_listeners.empty())
        m_toldGeneration = OCFontConfig::Generation();
    m_listeners.push_back(listener);
}

void OCFontManager::RemoveListener(OCFontListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void OCFontManager::CheckForChanges()
{
    // fontconfig is refreshed and the private folders are rescanned before the generations are
    // compared, so both kinds of change lead to one notification.
    OCFontConfig::BringUpToDate();
    // Private fonts copied into their folders since they were read.
    for (const QString& folder : QStringList(m_private.GetFolders()))
        m_private.AddFolder(folder);
    if (OCFontConfig::Generation() != m_toldGeneration)
        notifyListeners();
    rewatch();
}

void OCFontManager::notifyListeners()
{
    // Recorded before the calls, so a listener that itself runs CheckForChanges does not set off
    // another round for the same generation.
    m_toldGeneration = OCFontConfig::Generation();
    // A listener may remove itself (or another) while told.
    const std::vector<OCFontListener*> listeners = m_listeners;
    // The copy keeps the loop valid while m_listeners changes, and the lookup skips a listener
    // removed during the round. One added during the round is not called in it.
    for (OCFontListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            listener->OnFontListChanged();
    }
}

void OCFontManager::WatchFontFolders(QObject* owner)
{
    // Both objects are children of owner and held by QPointer, so after owner is destroyed the
    // pointers are null and a new owner can start the watch again.
    if (m_watcher || !owner)
        return;
    m_watcher = new QFileSystemWatcher(owner);
    m_settle = new QTimer(owner);
    m_settle->setSingleShot(true);
    m_settle->setInterval(kFontWatchSettleMs);
    QObject::connect(m_settle, &QTimer::timeout, m_settle, [this] { CheckForChanges(); });
    const auto changed = [this] {
        // Starting a running timer restarts it: changes at 0, 200 and 400 ms give a single check
        // at about 900 ms.
        if (m_settle)
            m_settle->start();
    };
    QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_watcher, changed);
    rewatch();
}

void OCFontManager::rewatch()
{
    if (!m_watcher)
        return;
    QStringList folders = OCFontConfig::GetFontFolders() + m_private.GetFolders();
    folders.removeDuplicates();
    QStringList wanted;
    for (const QString& folder : folders) {
        // Folders that do not exist yet are passed over; a later call picks them up once they are
        // there.
        if (QFileInfo(folder).isDir() && !m_watcher->directories().contains(folder))
            wanted << folder;
    }
    if (!wanted.isEmpty())
        m_watcher->addPaths(wanted);
}

int OCFontManager::GetNumPtSizes() { return int(kPtSizes.size()); }

// Tenths of a point: index 3 gives 110, which is 11 pt. An index out of range gives 0.
int OCFontManager::GetPtSize(int i) { return i >= 0 && i < GetNumPtSizes() ? kPtSizes[std::size_t(i)] : 0; }

QStringList OCMRUFonts::Get()
{
    QStringList names = ReadList(kRecentFontsName);
    while (names.size() > kMaxCount)
        names.removeLast();
    return names;
}

void OCMRUFonts::Add(const QString& family)
{
    if (family.trimmed().isEmpty())
        return;
    QStringList names = Get();
    // Removing the name before prepending keeps it single: adding C to A, B, C gives C, A, B. With
    // ten other names stored, the oldest drops off.
    names.removeAll(family);
    names.prepend(family);
    while (names.size() > kMaxCount)
        names.removeLast();
    WriteList(kRecentFontsName, names);
}
