/*
 * Extends the platform file chooser with a filter list, a starting folder and name, and rules for
 * reading and adding extensions. The extension helpers are static and work on an entry list passed
 * in; GetPathNameWithFilterExt applies two of them to the current choice. The export constructor
 * settles the format first, since the filter, the type list and the default extension all come
 * from it. Entry numbers count from 1 in the selection calls and from 0 in the helpers.
 */
#include "dialogs/KFileDialog.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/Filter.h"
#include "platform/gdi/FilterManager.h"

#include <QFileInfo>

namespace {

constexpr quint32 kKFileDialogFlags = OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr int kKFileDialogMaxName = 259;
constexpr unsigned kKFileGalleryTitle = 888;
constexpr unsigned kKFileExportTitle = 529;

const QString kKFileDirectories = QStringLiteral("Directories");
const QString kKFileImportExport = QStringLiteral("Import/Export");

OCRegistry* kFileSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

QString readKFileSetting(const QString& section, const QString& name)
{
    QString text;
    // The text stays empty without a settings registry, so callers need no check of their own.
    if (const OCRegistry* settings = kFileSettings())
        settings->Get(section, name, text);
    return text;
}

OrvexGDI::FilterManager* kFileFilterManager()
{
    return OrvexGDI::FilterManager::GetInstance();
}

} // namespace

CKFileDialog::CKFileDialog(int kind, quint32 flags, QWidget* parent)
    : OCFileDialog(kind, QString(), QString(), flags | kKFileDialogFlags, QString(), parent)
{
}

void CKFileDialog::SetInitialDir(const QString& folder)
{
    SetFolder(folder);
}

void CKFileDialog::SetInitialDirAndFilter(const QString& folder, const QString& filter, int index)
{
    SetInitialDir(folder);
    // The list goes in before an entry is selected. The index counts from 1, so 0 and below become
    // 1.
    if (!filter.isEmpty())
        AddFormattedFilterString(filter);
    SetSelectedFilter(index <= 0 ? 1 : index);
}

void CKFileDialog::SetFileName(const QString& name)
{
    SetDefaultFile(name.left(kKFileDialogMaxName));
}

void CKFileDialog::SelectFilterByPattern(const QString& pattern)
{
    const std::vector<FilterEntry>& entries = GetFilters();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The whole joined list must match: "*.jpg;*.jpeg" fits an entry with both patterns, while
        // "*.jpg" alone does not.
        if (entries[i].patterns.join(QLatin1Char(';')).compare(pattern, Qt::CaseInsensitive) == 0) {
            SetSelectedFilter(int(i) + 1);
            return;
        }
    }
}

QString CKFileDialog::GetFilterExtension(const std::vector<FilterEntry>& entries, int entry, int n)
{
    if (entry < 0 || entry >= int(entries.size()))
        return {};
    // value(n) gives an empty string for a missing n, which then has no dot. The first dot counts,
    // so "*.tar.gz" gives "tar.gz".
    const QString pattern = entries[size_t(entry)].patterns.value(n);
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : pattern.mid(dot + 1);
}

QString CKFileDialog::GetTypeExtension(const std::vector<FilterEntry>& entries, int entry)
{
    if (entry < 0 || entry >= int(entries.size()))
        return {};
    const QString patterns = entries[size_t(entry)].patterns.join(QLatin1Char(';'));
    const qsizetype dot = patterns.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const QString tail = patterns.mid(dot).trimmed();
    qsizetype end = 0;
    // For "*.tif;*.htm?" the tail is ".htm?" and the scan stops at '?', leaving ".htm".
    while (end < tail.size() && (tail[end] == QLatin1Char('.') || tail[end].isLetterOrNumber()))
        ++end;
    return tail.left(end);
}

QString CKFileDialog::AddFilterExtension(const QString& path, const QString& ext)
{
    // Only the file name is tested, so with "jpg" the path "art.old/sign" becomes
    // "art.old/sign.jpg", while "sign.v2" stays as it is. An extension with a wildcard is never
    // added.
    const QString name = QFileInfo(path).fileName();
    const bool plainExt = !ext.isEmpty() && !ext.contains(QLatin1Char('*')) && !ext.contains(QLatin1Char('?'));
    if (name.isEmpty() || name.contains(QLatin1Char('.')) || !plainExt)
        return path;
    return path + QLatin1Char('.') + ext;
}

QString CKFileDialog::GetPathNameWithFilterExt() const
{
    const int entry = GetSelectedFilter() - 1;
    if (entry < 0)
        return GetPathName();
    return AddFilterExtension(GetPathName(), GetFilterExtension(GetFilters(), entry, 0));
}

// ---- Export ----

CExportDlg::CExportDlg(QWidget* parent, int kind, const QUuid& format, const QString& defaultName)
    : CKFileDialog(KindSave, 0, parent), m_dialogKind(kind), m_format(format)
{
    if (kind == kGalleryBitmap) {
        m_format = OrvexGDI::ContainerFormat::Jpeg;
        SetTitle(LoadResString(kKFileGalleryTitle));
    } else {
        SetTitle(LoadResString(kKFileExportTitle));
        // The stored id is read only when the caller gave none; text that is no valid id leaves
        // the format null.
        if (m_format.isNull())
            m_format = QUuid::fromString(readKFileSetting(kKFileImportExport, QStringLiteral("LastGraphicExportGuid")));
    }
    // A format with no export filter leaves the list empty and sets no default extension.
    const OrvexGDI::Filter* filter = kFileFilterManager() ? kFileFilterManager()->ExportFilterFromGuid(m_format) : nullptr;
    const QString list = filter ? filter->GetDescription() + QLatin1Char('|') + filter->GetFilePatterns()
                                      + QStringLiteral("||")
                                : QString();
    SetInitialDirAndFilter(readKFileSetting(kKFileDirectories, QStringLiteral("GraphicExportDir")), list, 0);
    SetFileName(defaultName);
    // The name gets the format's extension when the user types none.
    if (filter)
        SetDefaultExtension(filter->GetDefaultExtension());
}
