#include "platform/fonts/FontManager.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/fonts/FontConfig.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace {

const QString kFontsSection = QStringLiteral("Fonts");
const QString kRecentFontsName = QStringLiteral("Recent");
const QString kCollectionNames[] = {QStringLiteral("FavouriteFontList")};
constexpr std::array<int, 16> kPtSizes {80, 90, 100, 110, 120, 140, 160, 180, 200, 220, 240, 260, 280, 360, 480, 720};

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
    return stored.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void WriteList(const QString& name, const QStringList& families)
{
    if (OCRegistry* settings = FontSettings())
        settings->Set(kFontsSection, name, families.join(QLatin1Char('\n')));
}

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
    const auto it = std::lower_bound(m_families.begin(), m_families.end(), name, LessIgnoringCase);
    if (it == m_families.end() || it->compare(name, Qt::CaseInsensitive) != 0)
        return -1;
    return int(it - m_families.begin());
}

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
    for (const OCFaceMatch& face : OCFontConfig::ListFaces())
        Add(face.family);
}

int OCPrivateFonts::AddFolder(const QString& folder)
{
    int added = 0;
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc")}, QDir::Files);
    for (const QString& file : files) {
        if (!OCFontConfig::AddApplicationFont(QDir(folder).filePath(file)))
            continue;
        ++added;
        for (const OCFaceMatch& face : OCFontConfig::ListFaces()) {
            if (face.file == QDir(folder).filePath(file))
                Add(face.family);
        }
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

int OCFontManager::GetNumPtSizes() { return int(kPtSizes.size()); }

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
    names.removeAll(family);
    names.prepend(family);
    while (names.size() > kMaxCount)
        names.removeLast();
    WriteList(kRecentFontsName, names);
}
