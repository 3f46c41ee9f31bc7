/*
 * Steers the folder of a save chooser by the chosen file type. OnTypeChange compares the selected
 * filter with GetTemplatePattern and swaps folders. m_remembered is both the folder to return to
 * and the sign that the switch to the templates folder has been made. The static helpers work
 * without a dialog.
 */
#include "dialogs/DocSaveDlg.h"

#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr unsigned kDocSaveTemplatesFolderName = 1813;

// Gives a folder one spelling for comparison: "C:/T/" and "C:/T" come out equal.
QString docSaveFolderForm(const QString& folder)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

} // namespace

DocSaveDlg::DocSaveDlg(bool open, const QString& defaultExt, const QString& defaultFile, quint32 flags,
                       const QString& filter, QWidget* parent)
    : OCFileDialog(open ? KindOpen : KindSave, defaultExt, defaultFile, flags, filter, parent), m_open(open)
{
}

QString DocSaveDlg::GetTemplatesFolder()
{
    QString name = LoadResString(kDocSaveTemplatesFolderName);
    if (name.isEmpty())
        name = QStringLiteral("My Templates");
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + name;
}

QString DocSaveDlg::GetTemplatePattern()
{
    return QLatin1Char('*') + OCVersionString::Expand(QStringLiteral("%=FileExtensionTemplate%"));
}

QString DocSaveDlg::RenameForType(const QString& name, const QString& pattern)
{
    const qsizetype nameDot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = nameDot < 0 ? name : name.left(nameDot);
    const qsizetype dot = pattern.lastIndexOf(QLatin1Char('.'));
    QString ext = dot < 0 ? QString() : pattern.mid(dot).trimmed();
    // Keeps the leading run of dots, letters and digits: "*.*" gives ".*", cut to ".", which
    // counts as no extension.
    qsizetype end = 0;
    while (end < ext.size() && (ext[end] == QLatin1Char('.') || ext[end].isLetterOrNumber()))
        ++end;
    ext = ext.left(end);
    return ext.isEmpty() || ext == QLatin1String(".") ? stem : stem + ext;
}

void DocSaveDlg::OnTypeChange()
{
    if (m_open)
        return;
    const int selected = GetSelectedFilter();
    // Filters are numbered from 1, so the list index is one less, and a number out of range is no
    // template type. The joined patterns must match as a whole.
    const bool templateType = selected >= 1 && selected <= GetFilterCount()
                              && GetFilters()[size_t(selected - 1)].patterns.join(QLatin1Char(';'))
                                         .compare(GetTemplatePattern(), Qt::CaseInsensitive) == 0;
    const QString templates = GetTemplatesFolder();
    if (!templateType && !m_remembered.isEmpty()) {
        // A folder the user went to while the template type was chosen is where the user wants to be.
        if (docSaveFolderForm(GetFolder()) != docSaveFolderForm(templates))
            m_remembered = GetFolder();
        SetFolder(m_remembered);
        m_remembered.clear();
    } else if (templateType && m_remembered.isEmpty()) {
        // Remembered before the folder changes. Choosing the template type again finds
        // m_remembered filled and changes nothing.
        m_remembered = GetFolder();
        QDir().mkpath(templates);
        SetFolder(templates);
    }
}
