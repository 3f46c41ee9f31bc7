/*
 * Mirrors a folder of collection files as a tree of nodes and keeps both in step when the user
 * adds, renames or deletes. Load picks the user's folder, may copy installed content into it, and
 * scans it before any installed folder, so the user's entries win over installed ones of the same
 * name. Each change is made on disk first and in the tree only once that succeeded. The tree
 * exists from Load to Unload, and node pointers handed out are valid no longer than that.
 */
#include "platform/common/OCConfigurableSet.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCConfigurableCollection.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

// How deep categories nest and how many entries one folder may give, so a folder linked into itself or a huge
// folder dropped in by mistake cannot stall the program.
constexpr int kConfigurableMaxDepth = 8;
constexpr int kConfigurableMaxEntries = 10000;
constexpr int kConfigurableMaxNameLength = 120;

using SetNode = OCConfigurableCollectionNode;

} // namespace

OCConfigurableSet::OCConfigurableSet() = default;

OCConfigurableSet::~OCConfigurableSet() = default;

// A valid name can be joined to a folder path as one single part. A leading dot and ".." anywhere
// are refused, so "a..b" fails too; scan applies the same test and leaves out files whose names
// fail it.
bool OCConfigurableSet::IsValidName(const QString& name)
{
    if (name.trimmed().isEmpty() || name.size() > kConfigurableMaxNameLength || name.startsWith(QLatin1Char('.')))
        return false;
    if (name.contains(QLatin1String("..")) || !OCFileName::IsValid(name))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The documents folder comes first if the set uses it, then the folder registered for key, then
// the default user folder. The result may be empty, which Load treats as a failure.
QString OCConfigurableSet::findFolder(const QString& key) const
{
    if (GetUseMyDocuments()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!documents.isEmpty())
            return documents + QLatin1Char('/') + GetFolderName();
    }
    QString folder;
    if (OCAppUserFile::Instance()->GetUserRegFolder(key, GetFolderName(), folder, false))
        return folder;
    return OCAppUserFile::Instance()->GetUserFolderName(GetFolderName(), false);
}

QString OCConfigurableSet::installedFolder() const
{
    const QString path = OCAppUserFile::Instance()->GetInstalledPath(m_key, GetFolderName());
    return QFileInfo(path).isDir() ? path : QString();
}

bool OCConfigurableSet::Load(const QString& key)
{
    Unload();
    m_key = key;
    m_loaded = true;
    m_folder = findFolder(key);
    // Must be tested before mkpath creates the folder, or no load would ever count as the first.
    m_firstLoad = !m_folder.isEmpty() && !QFileInfo(m_folder).isDir();
    const bool made = !m_folder.isEmpty() && QDir().mkpath(m_folder);
    // The root is made even when the folder could not be, so a failed Load leaves an empty tree,
    // not a null one. It is marked fixed, and canAdd makes an exception for it.
    m_root = std::make_unique<SetNode>(this, nullptr, SetNode::Kind::Category, GetFolderName(), m_folder, true);
    if (!made)
        return false;
    // Copied before the scan, so that the new files show up in this same load.
    if (ShouldCopyToAppData())
        CheckIfMoreToInstall();
    scan(m_root.get(), m_folder, false, 0);
    // Without copies the installed collections are shown from where they are, and never changed there.
    if (!ShouldCopyToAppData()) {
        if (const QString installed = installedFolder(); !installed.isEmpty())
            scan(m_root.get(), installed, true, 0);
    }
    return true;
}

void OCConfigurableSet::Unload()
{
    m_root.reset();
    m_loaded = false;
    m_folder.clear();
}

void OCConfigurableSet::CheckIfMoreToInstall()
{
    // Only a folder that did not exist before is filled, so a copied collection the user deletes
    // later does not come back at the next load.
    if (m_firstLoad)
        OCAppUserFile::Instance()->CopyNewFiles(m_key, GetFolderName());
}

void OCConfigurableSet::scan(SetNode* category, const QString& folder, bool fixed, int depth)
{
    // The root is scanned at depth 0, so nodes appear down to eight levels below it; a category on
    // the eighth level is shown, but its content is not read.
    if (depth >= kConfigurableMaxDepth)
        return;
    const QString extension = GetCollectionFileExtension();
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    int count = 0;
    for (const QFileInfo& entry : entries) {
        // Entries skipped further down count as well, so the limit bounds the work done and not
        // just the nodes made.
        if (++count > kConfigurableMaxEntries)
            break;
        const bool isFolder = entry.isDir();
        if (!isFolder && entry.suffix().compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        // Only the last extension is cut off: "a.b.ext" gives the name "a.b", and collectionPath
        // puts the same file name together again.
        const QString name = isFolder ? entry.fileName() : entry.completeBaseName();
        if (!IsValidName(name))
            continue;
        // A merged category keeps the path and fixed state of the node found first; nodes added
        // under it take those of the folder being scanned. Any other clash of names, such as a
        // collection named like a category, leaves the later entry out.
        if (SetNode* existing = category->FindChild(name)) {
            // The installed category and the user's one of the same name show as one.
            if (isFolder && existing->IsCategory())
                scan(existing, entry.filePath(), fixed, depth + 1);
            continue;
        }
        SetNode* node = category->addChild(std::make_unique<SetNode>(
            this, category, isFolder ? SetNode::Kind::Category : SetNode::Kind::Collection, name, entry.filePath(), fixed));
        if (isFolder)
            scan(node, entry.filePath(), fixed, depth + 1);
    }
}

OCConfigurableCollectionNode* OCConfigurableSet::FindCollection(const QString& name, SetNode* parent) const
{
    const SetNode* category = parent ? parent : m_root.get();
    SetNode* node = category ? category->FindChild(name) : nullptr;
    return node && node->IsCollection() ? node : nullptr;
}

SetNode* OCConfigurableSet::categoryFor(SetNode* parent) const
{
    if (!parent)
        return m_root.get();
    // With a collection selected, the new entry goes beside it, into the same category.
    return parent->IsCategory() ? parent : parent->GetParent();
}

// Sets exists only when the name is taken in the tree, so a caller can tell a duplicate from the
// other refusals. Before Load there is no root, and everything is refused.
bool OCConfigurableSet::canAdd(SetNode* category, const QString& name, bool& exists) const
{
    exists = false;
    // An installed category shown in place belongs to the installation.
    if (!category || (category->IsFixed() && category != m_root.get()) || !IsValidName(name))
        return false;
    exists = category->FindChild(name) != nullptr;
    return !exists;
}

QString OCConfigurableSet::collectionPath(const SetNode* category, const QString& name) const
{
    // The extension must come without its dot, since scan compares it with a suffix that has none.
    return category->GetPath() + QLatin1Char('/') + name + QLatin1Char('.') + GetCollectionFileExtension();
}

CPtr<OCConfigurableCollection> OCConfigurableSet::makeCollection(const SetNode& node) const
{
    CPtr<OCConfigurableCollection> collection = CreateCollection();
    if (!collection)
        return nullptr;
    collection->SetName(node.GetName());
    collection->SetFilePath(node.GetPath());
    // This is what makes Save refuse to write a collection of a fixed node.
    collection->SetReadOnly(node.IsFixed());
    return collection;
}

SetNode* OCConfigurableSet::AddCategory(SetNode* parent, const QString& name, bool& exists)
{
    SetNode* category = categoryFor(parent);
    if (!canAdd(category, name, exists))
        return nullptr;
    const QString path = category->GetPath() + QLatin1Char('/') + name;
    // Something on disk may be absent from the tree, for example a file that scan skipped. It is
    // left alone, and exists stays false.
    if (QFileInfo::exists(path) || !QDir().mkpath(path))
        return nullptr;
    return category->addChild(std::make_unique<SetNode>(this, category, SetNode::Kind::Category, name, path, false));
}

SetNode* OCConfigurableSet::AddCollection(SetNode* parent, const QString& name, bool& exists)
{
    SetNode* category = categoryFor(parent);
    if (!canAdd(category, name, exists))
        return nullptr;
    const QString path = collectionPath(category, name);
    if (QFileInfo::exists(path))
        return nullptr;
    // The node stays outside the tree until its file is saved; on failure it is simply destroyed
    // and the tree is unchanged.
    auto node = std::make_unique<SetNode>(this, category, SetNode::Kind::Collection, name, path, false);
    // The file exists from now on, so the category shows it in the next run too.
    const CPtr<OCConfigurableCollection> collection = node->GetCollection();
    if (!collection || !collection->Save())
        return nullptr;
    return category->addChild(std::move(node));
}

bool OCConfigurableSet::RenameNode(SetNode* node, const QString& name, bool& exists)
{
    exists = false;
    SetNode* parent = node ? node->GetParent() : nullptr;
    if (!parent || node->IsFixed() || !IsValidName(name))
        return false;
    if (node->GetName() == name)
        return true;
    const SetNode* other = parent->FindChild(name);
    // FindChild ignores case, so renaming "Trees" to "trees" finds the node itself, which is no
    // duplicate.
    exists = other && other != node;
    if (exists)
        return false;
    const QString path = node->IsCategory() ? parent->GetPath() + QLatin1Char('/') + name : collectionPath(parent, name);
    // Only the case of the name changes: the file system may see the same file.
    const bool sameFile = node->GetPath().compare(path, Qt::CaseInsensitive) == 0;
    if (!sameFile && QFileInfo::exists(path))
        return false;
    if (!QDir().rename(node->GetPath(), path))
        return false;
    // Taken out and added again because the order of the children depends on the name. The node
    // object stays the same, so pointers to it remain valid.
    std::unique_ptr<SetNode> taken = parent->takeChild(node);
    taken->moveTo(name, path);
    parent->addChild(std::move(taken));
    return true;
}

bool OCConfigurableSet::DeleteNode(SetNode* node)
{
    SetNode* parent = node ? node->GetParent() : nullptr;
    if (!parent || node->IsFixed())
        return false;
    // A collection whose file is already gone counts as removed, so its node can still be deleted.
    const bool removed = node->IsCategory() ? OCFileName::DeleteDirectory(node->GetPath())
                                            : (!QFileInfo::exists(node->GetPath()) || QFile::remove(node->GetPath()));
    if (!removed)
        return false;
    // The returned owner is dropped at once, which destroys the node and everything under it; the
    // caller's pointer must not be used after a true result.
    parent->takeChild(node);
    return true;
}
