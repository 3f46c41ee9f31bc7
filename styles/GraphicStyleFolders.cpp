/*
 * Finds the style folders from the registries, lists the categories and style files in them, and
 * reads and writes the XML files that keep their order. Listings run over the listed folders first
 * and the user's folder last, while category orders are written only below the user's. The user
 * and installation pair is computed once and shared under a mutex; a second mutex covers the
 * saving of order files.
 */
#include "styles/GraphicStyleFolders.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyLists.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCXmlForks.h"
#include "styles/GraphicStyle.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <mutex>

namespace GraphicStyleFolders {

namespace LocalGraphicStyleFolders {

const QString kDirectories = QStringLiteral("Directories");
const QString kStyleFolderValue = QStringLiteral("GraphicStyleDir");
const QString kListedKey = QStringLiteral("Directories\\Graphic Styles");
// Writer and reader must use the same list name; with a different one, order files already saved
// would read as empty.
constexpr const char* kOrderList = "order";

// Guards the folder pair and serialises every order-file write.
std::mutex g_pairMutex;
// Null until first use and again after ResetFolderPair.
std::unique_ptr<FolderPair> g_pair;
std::mutex g_writeMutex;

// An empty path stays empty rather than turning into "/", so later isEmpty tests still recognise a
// folder that is not set.
QString AsFolder(QString path)
{
    path = QDir::fromNativeSeparators(path);
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// folder must already end in "/": "C:/S/" with "Basic" gives "C:/S/Basic/".
QString WithSub(const QString& folder, const QString& sub)
{
    return sub.isEmpty() ? folder : AsFolder(folder + sub);
}

QStringList ListedFolders(int kind)
{
    QStringList folders;
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(kind);
    QStringList names;
    if (!registry || !registry->GetValueNameList(kListedKey, names))
        return folders;
    for (const QString& name : names) {
        QString value;
        if (!registry->Get(kListedKey, name, value) || value.isEmpty())
            continue;
        // A relative folder is the installation's.
        if (QDir::isRelativePath(QDir::fromNativeSeparators(value)))
            value = OCAppRegistry::Instance()->GetInstallFolder() + QLatin1Char('/') + value;
        folders << AsFolder(value);
    }
    return folders;
}

// The user's path is normalised here but the installed one is not, so it has to pass through
// AsFolder before a file name is appended.
FolderPair ComputePair()
{
    FolderPair pair;
    QString user;
    if (OCAppUserFile::Instance()->GetUserRegFolder(kDirectories, kStyleFolderValue, user, true))
        pair.user = AsFolder(user);
    if (const OCRegistry* installed = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kInstallValues))
        installed->Get(kDirectories, kStyleFolderValue, pair.installed);
    if (!pair.installed.isEmpty() && QDir::isRelativePath(pair.installed))
        pair.installed = OCAppRegistry::Instance()->GetInstallFolder() + QLatin1Char('/') + pair.installed;
    return pair;
}

QStringList SubFolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace LocalGraphicStyleFolders

using namespace LocalGraphicStyleFolders;

const FolderPair& GetFolderPair()
{
    const std::lock_guard lock(g_pairMutex);
    if (!g_pair)
        g_pair = std::make_unique<FolderPair>(ComputePair());
    return *g_pair;
}

// This destroys the pair, so no reference obtained from GetFolderPair may still be in use.
void ResetFolderPair()
{
    const std::lock_guard lock(g_pairMutex);
    g_pair.reset();
}

QStringList GetFolders(bool withUser, const QString& sub)
{
    QStringList folders = ListedFolders(OCAppRegistry::kInstallValues) + ListedFolders(OCAppRegistry::kUserSettings);
    for (QString& folder : folders)
        folder = WithSub(folder, sub);
    // Sorting comes before the user's folder is appended, which keeps that folder last whatever
    // its name.
    folders.sort(Qt::CaseSensitive);
    folders.removeDuplicates();
    if (withUser && !GetFolderPair().user.isEmpty())
        folders << WithSub(GetFolderPair().user, sub);
    return folders;
}

QStringList GetOrderedCategories(const FolderPair& pair, const QString& sub)
{
    QStringList order = ReadOrderFile(WithSub(pair.user, sub) + QLatin1String(kCategoryOrderFile));
    // The existence test matters: a user's order file that is present but yields no names still
    // keeps the installation's from being used.
    if (order.isEmpty() && !QFileInfo::exists(WithSub(pair.user, sub) + QLatin1String(kCategoryOrderFile))
        && !pair.installed.isEmpty())
        order = ReadOrderFile(WithSub(AsFolder(pair.installed), sub) + QLatin1String(kCategoryOrderFile));
    QStringList found;
    for (const QString& folder : GetFolders(true, sub)) {
        for (const QString& name : SubFolders(folder)) {
            if (!found.contains(name))
                found << name;
        }
    }
    // Names missing from the order share one large position. With order B, A and found A, C, B,
    // the positions are 1, 30000 and 0, giving B, A, C. Ordered names that have no folder are not
    // added.
    const auto position = [&order](const QString& name) {
        const qsizetype at = order.indexOf(name);
        return at < 0 ? qsizetype(30000) : at;
    };
    // The sort must be stable, since all unlisted names compare equal and would otherwise lose the
    // order in which they were found.
    std::stable_sort(found.begin(), found.end(),
                     [&position](const QString& a, const QString& b) { return position(a) < position(b); });
    // Listing can therefore write to disk. The result of the write is ignored, so the caller gets
    // the categories even when saving fails.
    if (order.isEmpty() && !found.isEmpty())
        WriteCategoryOrderFile(pair, found, sub);
    return found;
}

bool IsCategoryOutsideListedFolders(const QString& category, const QString& sub)
{
    const QString relative = sub.isEmpty() ? category : category + QLatin1Char('/') + sub;
    for (const QString& folder : GetFolders(false)) {
        if (QFileInfo(folder + relative).isDir())
            return false;
    }
    return true;
}

// Names come back in lower case, so a name looked up in the list must be lowered first. A folder
// lacking the category adds nothing.
QStringList ListStyleFileNames(const QString& category, const QString& sub)
{
    const QString relative = AsFolder(sub.isEmpty() ? category : category + QLatin1Char('/') + sub);
    const QStringList pattern{QStringLiteral("*.") + QLatin1String(CGraphicStyle::kFileExtension)};
    QStringList names;
    for (const QString& folder : GetFolders(true)) {
        for (const QString& name : QDir(folder + relative).entryList(pattern, QDir::Files))
            names << name.toLower();
    }
    return names;
}

bool WriteOrderFile(const QString& path, const QStringList& names)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    WriteStringList(session->GetRoot(), kOrderList, names);
    // The session is local to the call and is filled before locking; just the save needs to be
    // serialised.
    const std::lock_guard lock(g_writeMutex);
    return SaveAsXMLFile(session.get(), path);
}

QStringList ReadOrderFile(const QString& path)
{
    QStringList names;
    if (!QFileInfo(path).isFile())
        return names;
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    if (GetFromXMLFile(session.get(), path))
        ReadStringList(session->GetRoot(), kOrderList, names);
    // Empty entries are dropped, so the remaining names close up and their indexes serve as
    // positions.
    names.removeAll(QString());
    return names;
}

bool WriteCategoryOrderFile(const FolderPair& pair, const QStringList& names, const QString& sub)
{
    const QString folder = WithSub(pair.user, sub);
    // mkpath also succeeds when the folder already exists, so false here means no user folder is
    // set or it could not be made.
    if (pair.user.isEmpty() || !QDir().mkpath(folder))
        return false;
    return WriteOrderFile(folder + QLatin1String(kCategoryOrderFile), names);
}

// Trimming serves the blank test alone: " a " is accepted with its spaces. Control characters
// below 32 are refused along with the listed ones.
bool IsValidName(const QString& name)
{
    static const QString kRefused = QStringLiteral("\\/:*?\"<>|");
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return kRefused.contains(c) || c.unicode() < 32; });
}

// canonicalFilePath is empty for a path that does not exist, so such a path gives false; call this
// once the file or folder is there. The added "/" keeps a sibling such as "/u/Styles2" from
// matching the root "/u/Styles".
bool IsInsideUserFolder(const QString& path)
{
    const QString root = QFileInfo(GetFolderPair().user).canonicalFilePath();
    const QString target = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !target.isEmpty() && target.startsWith(root + QLatin1Char('/'));
}

} // namespace GraphicStyleFolders
