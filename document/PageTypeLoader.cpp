/*
 * Builds a tree of categories and page types from the XML in a folder, and answers lookups and
 * path questions about it. Load finds the folder in the settings and hands it to LoadFolder, which
 * reads either the index file through SetProperties or the folder's XML files in turn, merging and
 * then sorting the results. Previews are read last, since they need both the tree and m_folder. A
 * nonzero m_loaded ends loading: later calls only add previews that were skipped before. Paths are
 * held with backslashes as lookup keys and become real paths only in ResolvePath.
 */
#include "document/PageTypeLoader.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCXmlFile.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace {

using PageType = PageTypeLoader::PageType;
using PageTypeCategory = PageTypeLoader::PageTypeCategory;

constexpr const char* kPageTypeIndexFile = "index.xml";
// The settings value of the start-up screen's Make & Do folder.
constexpr const char* kMakeAndDoValueName = "MakeAndDo";
constexpr int kReadingMode = 2;
// A documentType outside 0 to this value is reported, but it is kept and does not fail the read.
constexpr int kLastDocumentType = 6;

void ReportPageTypeFault(const QString& text)
{
    OCAssertFailed(__FILE__, __LINE__, text.toUtf8().constData());
}

// Returns whether the value is present, so an empty name still counts as named. A missing value
// clears out only when the node resets missing values; otherwise the old text stays.
bool ReadPageTypeText(IClassProperty* node, const char* name, QString& out)
{
    CVariant value;
    if (!node->GetValue(name, value)) {
        if (node->ResetsMissing())
            out.clear();
        return false;
    }
    out = value.ToString();
    return true;
}

void ReadPageTypeBool(IClassProperty* node, const char* name, bool& out, bool def)
{
    CVariant value;
    if (!node->GetValue(name, value) || !value.ToBool(out)) {
        if (node->ResetsMissing())
            out = def;
    }
}

void ReadPageTypeInt(IClassProperty* node, const char* name, int& out, int def)
{
    CVariant value;
    qint32 number = 0;
    if (node->GetValue(name, value) && value.ToInt32(number))
        out = number;
    else if (node->ResetsMissing())
        out = def;
}

// Keys are compared exactly, so "cards/a" and "cards\a" must come to one form before they are
// stored.
QString BackslashForm(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Reads the items of a list (the node's own items when listName is null) into target; 0 when the list is
// missing or an item failed.
template <class Item>
quint8 ReadPageTypeItems(IClassProperty* node, const char* listName, std::vector<Item>& target)
{
    // A node that does not reset missing values leaves target untouched when the list is absent;
    // in the other cases the old entries are cleared first.
    const bool reset = node->ResetsMissing();
    IClassProperty* list = listName ? node->GetChild(listName) : node;
    if (!reset && !list)
        return 0;
    target.clear();
    if (!list)
        return 0;
    quint8 result = 1;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        Item entry;
        // A failed or null item turns the result to 0 but is still added, so one bad entry does
        // not cost the rest of the list.
        if (!item || !entry.SetProperties(item))
            result = 0;
        target.push_back(std::move(entry));
    }
    return result;
}

// Merges fresh categories into existing ones by name: a matching category takes the fresh page types in front
// of its own (or merges sub-categories the same way); a category without a match is appended.
void MergePageTypeCategories(std::vector<PageTypeCategory>& existing, std::vector<PageTypeCategory>& fresh)
{
    // Categories appended here are candidates for the rest of the loop, so two fresh ones of the
    // same name also become one.
    for (PageTypeCategory& category : fresh) {
        const auto match = std::find_if(existing.begin(), existing.end(),
                                        [&](const PageTypeCategory& c) { return c.name == category.name; });
        if (match == existing.end()) {
            existing.push_back(std::move(category));
            continue;
        }
        // LoadFolder merges files in name order and each goes in front: a.xml with [A, B] and then
        // b.xml with [C] gives [C, A, B] before sorting.
        if (category.subCategories.empty())
            match->pageTypes.insert(match->pageTypes.begin(), category.pageTypes.begin(), category.pageTypes.end());
        else
            MergePageTypeCategories(match->subCategories, category.subCategories);
    }
}

// The comparison is case-sensitive, so "Zoo" comes before "album". Being stable, the sort leaves
// equal names in merge order, with the later file's page type first.
void SortPageTypesByName(PageTypeCategory& category)
{
    for (PageTypeCategory& sub : category.subCategories)
        SortPageTypesByName(sub);
    std::stable_sort(category.pageTypes.begin(), category.pageTypes.end(),
                     [](const PageType& a, const PageType& b) { return a.name < b.name; });
}

// Searches depth first in list order. The result points into the category vectors and goes stale
// when they are reloaded or changed. An empty key matches the first page type with an empty path,
// which custom ones may have.
const PageType* FindPageTypeIn(const std::vector<PageTypeCategory>& categories, const QString& key)
{
    for (const PageTypeCategory& category : categories) {
        if (!category.subCategories.empty()) {
            if (const PageType* found = FindPageTypeIn(category.subCategories, key))
                return found;
            continue;
        }
        for (const PageType& pageType : category.pageTypes)
            if (pageType.relativePath == key)
                return &pageType;
    }
    return nullptr;
}

} // namespace

bool PageTypeLoader::PageType::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool named = ReadPageTypeText(node, "name", name);
    ReadPageTypeBool(node, "hasContent", hasContent, false);
    ReadPageTypeText(node, "helpPath", helpPath);
    ReadPageTypeBool(node, "isCustom", isCustom, false);
    ReadPageTypeText(node, "relativePath", relativePath);
    helpPath = BackslashForm(helpPath);
    relativePath = BackslashForm(relativePath);
    // A custom page type may lack a template path; any other needs one, as the path is its key.
    return named && (isCustom || !relativePath.isEmpty());
}

bool PageTypeLoader::PageTypeCategory::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Sub-categories are read first because their presence decides whether page types are read at
    // all.
    ReadPageTypeItems(node, "Categories", subCategories);
    ReadPageTypeInt(node, "documentType", documentType, 0);
    ReadPageTypeBool(node, "isLayoutType", isLayoutType, true);
    ReadPageTypeText(node, "previewRelativePath", previewRelativePath);
    if (subCategories.empty())
        ReadPageTypeItems(node, "PageTypes", pageTypes);
    // The name is read before the checks below so that the report can quote it.
    const bool named = ReadPageTypeText(node, "name", name);
    previewRelativePath = BackslashForm(previewRelativePath);
    preview = QImage();
    if (documentType < 0 || documentType > kLastDocumentType)
        ReportPageTypeFault(QStringLiteral("An invalid value ('%1') was specified for attribute 'documentType' in "
                                           "page type '%2'!").arg(documentType).arg(name));
    if (!named)
        ReportPageTypeFault(QStringLiteral("Verify failed"));
    return named;
}

bool PageTypeLoader::PageTypeCategory::IsEmpty() const
{
    if (!pageTypes.empty())
        return false;
    // The recursion ends at a category with neither list, since all_of over nothing is true.
    return std::all_of(subCategories.begin(), subCategories.end(), [](const auto& c) { return c.IsEmpty(); });
}

bool PageTypeLoader::PageTypeCategory::AllPageTypesHaveContent() const
{
    // Without this test all_of would call an empty category true. An empty sub-category therefore
    // makes its parent false as well, even if its siblings all have content.
    if (subCategories.empty() && pageTypes.empty())
        return false;
    return std::all_of(subCategories.begin(), subCategories.end(),
                       [](const auto& c) { return c.AllPageTypesHaveContent(); })
        && std::all_of(pageTypes.begin(), pageTypes.end(), [](const PageType& p) { return p.hasContent; });
}

QString PageTypeLoader::FolderFromSettings(const QString& valueName)
{
    const QString name = valueName.isEmpty() ? QString::fromLatin1(kDefaultValueName) : valueName;
    QString folder;
    if (const OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        user->Get(QStringLiteral("Directories"), name, folder);
    if (!folder.isEmpty())
        return folder;
    // Unless the user names folders of their own, the installation's are used.
    if (name == QLatin1String(kDefaultValueName))
        return OCAppRegistry::Instance()->GetInstallFolder() + QStringLiteral("/pagetypes");
    if (name == QLatin1String(kMakeAndDoValueName))
        return OCAppRegistry::Instance()->GetInstallFolder() + QStringLiteral("/MakeAndDo");
    // Any other value name without a setting gives an empty folder, which LoadFolder refuses.
    return folder;
}

QString PageTypeLoader::HowToFolder(const QString& fallback)
{
    QString folder;
    if (const OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        user->Get(QStringLiteral("Directories"), QStringLiteral("HowToDir"), folder);
    if (folder.isEmpty())
        folder = fallback.isEmpty() ? FolderFromSettings(QString()) : fallback;
    return folder;
}

quint8 PageTypeLoader::Load(bool loadPreviews, const QString& valueName)
{
    if (m_loaded)
        return loadedWithPreviews(loadPreviews);
    return LoadFolder(FolderFromSettings(valueName), loadPreviews);
}

quint8 PageTypeLoader::loadedWithPreviews(bool loadPreviews)
{
    // A loader first read without pictures reads them when a later caller wants them.
    if (loadPreviews && !m_loadPreviews) {
        // Set so that the next call does not read the pictures again.
        m_loadPreviews = true;
        readPreviews();
    }
    return m_loaded;
}

quint8 PageTypeLoader::LoadFolder(const QString& folder, bool loadPreviews)
{
    if (m_loaded)
        return loadedWithPreviews(loadPreviews);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return m_loaded;
    // The flag and the folder are set before any reading: SetProperties consults the flag, and
    // ResolvePath needs the cleaned absolute folder for its prefix test.
    m_loadPreviews = loadPreviews;
    m_folder = QDir::cleanPath(QDir(folder).absolutePath());
    // Every attempt starts afresh, so a failed one leaves nothing behind for the next to merge into.
    m_categories.clear();
    const QDir dir(m_folder);
    if (dir.exists(QString::fromLatin1(kPageTypeIndexFile))) {
        OCXmlFile file;
        if (file.Load(dir.filePath(QString::fromLatin1(kPageTypeIndexFile)))) {
            file.SetMode(kReadingMode);
            m_loaded = SetProperties(file.GetRoot()) ? 1 : 0;
        }
        // An index file that exists is final: if it fails to load, the other XML files are not
        // tried. Its order is kept, as only merged trees are sorted.
        return m_loaded;
    }
    const QStringList names = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        OCXmlFile file;
        if (!file.Load(dir.filePath(name)) || !file.GetRoot())
            continue;
        file.SetMode(kReadingMode);
        std::vector<PageTypeCategory> fresh;
        // One file read without a failed item is enough to make the whole load count as done;
        // categories from files with failed items are merged all the same.
        m_loaded |= ReadPageTypeItems(file.GetRoot(), nullptr, fresh);
        MergePageTypeCategories(m_categories, fresh);
    }
    for (PageTypeCategory& category : m_categories)
        SortPageTypesByName(category);
    if (m_loadPreviews)
        readPreviews();
    return m_loaded;
}

bool PageTypeLoader::SetProperties(IClassProperty* root)
{
    if (!root)
        return false;
    const quint8 result = ReadPageTypeItems(root, nullptr, m_categories);
    if (m_loadPreviews)
        readPreviews();
    return result != 0;
}

// Covers top-level categories only. A missing or unreadable picture is reported and leaves a null
// preview, without changing the load result.
void PageTypeLoader::readPreviews()
{
    for (PageTypeCategory& category : m_categories) {
        category.preview = QImage();
        if (category.previewRelativePath.isEmpty())
            continue;
        const QString path = ResolvePath(category.previewRelativePath);
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            ReportPageTypeFault(QStringLiteral("File not found!\r\n%1").arg(path.isEmpty() ? category.previewRelativePath : path));
            continue;
        }
        QImageReader reader(path);
        category.preview = reader.read();
        if (category.preview.isNull())
            ReportPageTypeFault(QStringLiteral("Verify failed"));
    }
}

const PageTypeLoader::PageType* PageTypeLoader::FindPageType(const QString& key) const
{
    return FindPageTypeIn(m_categories, key);
}

QString PageTypeLoader::ResolvePath(const QString& relativePath) const
{
    if (relativePath.isEmpty() || m_folder.isEmpty())
        return QString();
    QString relative = relativePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(relative) || relative.startsWith(QLatin1Char('/')))
        return QString();
    // cleanPath folds ".." away before the prefix test. With the folder /opt/pagetypes,
    // "cards\..\a.xml" gives /opt/pagetypes/a.xml and passes, while "..\pagetypes2\a.xml" gives
    // /opt/pagetypes2/a.xml and fails because of the slash added to the prefix.
    const QString joined = QDir::cleanPath(m_folder + QLatin1Char('/') + relative);
    if (!joined.startsWith(m_folder + QLatin1Char('/')))
        return QString();
    return joined;
}

QString PageTypeLoader::GetHelpPath(const PageType& pageType) const
{
    return ResolvePath(pageType.helpPath);
}

QString PageTypeLoader::GetTemplatePath(const PageType& pageType) const
{
    return ResolvePath(pageType.relativePath);
}

PageTypeManager& PageTypeManager::GetInstance()
{
    // Created on the first call, and only once even if several threads make it together.
    static PageTypeManager instance;
    return instance;
}

void PageTypeLoader::RememberLastPageType(const std::shared_ptr<const PageType>& pageType)
{
    if (!pageType)
        return;
    if (OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        user->Set(QStringLiteral("Misc"), QStringLiteral("LastPageTypeRelativePath"), pageType->relativePath);
}

QString PageTypeLoader::GetLastPageTypeKey()
{
    QString key;
    if (const OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        user->Get(QStringLiteral("Misc"), QStringLiteral("LastPageTypeRelativePath"), key);
    // Page types are known by "\" separated paths; a hand-edited value may use the other separator.
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return key;
}
