#include "platform/ui/OCFileDialog.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

OCFileDialog::Chooser& installedChooser()
{
    static OCFileDialog::Chooser chooser;
    return chooser;
}

QString withoutDot(const QString& ext)
{
    QString bare = ext.trimmed();
    while (bare.startsWith(QLatin1Char('.')))
        bare.remove(0, 1);
    return bare;
}

QStringList qtPatterns(const QStringList& patterns)
{
    QStringList out;
    for (const QString& pattern : patterns)
        out.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    return out;
}

QFileDialog::Options optionsFor(quint32 flags, int kind)
{
    QFileDialog::Options options;
    if (kind == OCFileDialog::KindSave && !(flags & OFN_OVERWRITEPROMPT))
        options |= QFileDialog::DontConfirmOverwrite;
    return options;
}

QFileDialog::FileMode modeFor(quint32 flags, int kind)
{
    if (kind == OCFileDialog::KindSave)
        return QFileDialog::AnyFile;
    if (flags & OFN_ALLOWMULTISELECT)
        return QFileDialog::ExistingFiles;
    return (flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

// The preview pane beside Qt's file list: follows the current file after a pause, so that running through a
// folder with the arrow keys does not read every file on the way.
void addPreviewPane(QFileDialog& qt, const OCFileDialog::PreviewProvider& provider)
{
    auto* grid = qobject_cast<QGridLayout*>(qt.layout());
    if (!grid)
        return;
    constexpr int kPaneSize = 200;
    auto* pane = new QLabel(&qt);
    pane->setObjectName(QStringLiteral("preview"));
    pane->setFixedSize(kPaneSize, kPaneSize);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
    auto* timer = new QTimer(&qt);
    timer->setSingleShot(true);
    timer->setInterval(OCFileDialog::kPreviewDelayMs);
    auto current = std::make_shared<QString>();
    QObject::connect(&qt, &QFileDialog::currentChanged, timer, [timer, pane, current](const QString& path) {
        *current = path;
        pane->clear();
        timer->start();
    });
    QObject::connect(timer, &QTimer::timeout, pane, [pane, current, provider] {
        const QFileInfo info(*current);
        if (!info.isFile()) {
            pane->clear();
            return;
        }
        QImage picture = provider(*current);
        if (picture.isNull())
            picture = OCFileDialog::MakeNoPreviewPicture(pane->size() - QSize(4, 4));
        pane->setPixmap(QPixmap::fromImage(
            picture.scaled(pane->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });
}

// A pane the dialog made itself: it hears of every change of the current file and times its own picture.
void addOwnPreviewPane(QFileDialog& qt, OCFileDialog& dialog, QWidget* pane)
{
    auto* grid = qobject_cast<QGridLayout*>(qt.layout());
    if (!grid)
        return;
    grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&qt, &QFileDialog::currentChanged, pane, [&dialog](const QString& path) {
        dialog.OnFileNameChange(path);
    });
}

// The dialog's check box under Qt's own layout, bound to its state; null when it has none.
QCheckBox* addCheckBox(QFileDialog& qt, OCFileDialog& dialog)
{
    auto* layout = qobject_cast<QGridLayout*>(qt.layout());
    if (dialog.GetCheckBoxText().isEmpty() || !layout)
        return nullptr;
    auto* check = new QCheckBox(dialog.GetCheckBoxText(), &qt);
    check->setChecked(dialog.GetCheckBoxState());
    check->setEnabled(dialog.IsCheckBoxEnabled());
    layout->addWidget(check, layout->rowCount(), 0, 1, -1);
    QObject::connect(check, &QCheckBox::toggled, &qt, [&dialog](bool on) { dialog.SetCheckBoxState(on); });
    return check;
}

// Documents, or the home folder where the desktop has made none.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The interactive chooser: a QFileDialog set up from the dialog's kind, flags, filters and names.
// Qt's dialog keeps Open disabled for a typed name that the chosen type hides from the list; a person who types
// the name of a file that is there expects it to open whatever the type shows. Our slot runs after Qt's own.
void openTypedFilesOfAnyType(QFileDialog& qt)
{
    auto* name = qt.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        return;
    QObject::connect(name, &QLineEdit::textChanged, &qt, [&qt](const QString& text) {
        const QString typed = text.trimmed();
        if (typed.isEmpty() || !QFileInfo(qt.directory().absoluteFilePath(typed)).isFile())
            return;
        for (QDialogButtonBox* box : qt.findChildren<QDialogButtonBox*>()) {
            if (QPushButton* open = box->button(QDialogButtonBox::Open))
                open->setEnabled(true);
        }
    });
}

int runQtDialog(OCFileDialog& dialog)
{
    QFileDialog qt(dialog.GetParent(), dialog.GetTitle());
    qt.setAcceptMode(dialog.GetKind() == OCFileDialog::KindSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    qt.setFileMode(modeFor(dialog.GetFlags(), dialog.GetKind()));
    QFileDialog::Options options = optionsFor(dialog.GetFlags(), dialog.GetKind());
    const bool open = dialog.GetKind() == OCFileDialog::KindOpen;
    QWidget* pane = open ? dialog.CreatePreviewPane(&qt) : nullptr;
    const bool provided = open && !pane && dialog.GetPreviewProvider();
    const bool ownWidgets = pane || provided || !dialog.GetCheckBoxText().isEmpty();
    // Qt builds its own dialog's widgets when this option is set, so it is decided before anything is added.
    if (OCFileDialog::NeedsOwnQtDialog(ownWidgets, QGuiApplication::platformName()))
        options |= QFileDialog::DontUseNativeDialog;
    qt.setOptions(options);
    if (pane)
        addOwnPreviewPane(qt, dialog, pane);
    else if (provided)
        addPreviewPane(qt, dialog.GetPreviewProvider());
    if (!dialog.GetDefaultExt().isEmpty())
        qt.setDefaultSuffix(dialog.GetDefaultExt());
    QStringList names;
    for (const OCFileDialog::FilterEntry& entry : dialog.GetFilters())
        names.append(OCFileDialog::ToQtNameFilter(entry));
    if (!names.isEmpty()) {
        qt.setNameFilters(names);
        qt.selectNameFilter(names.value(std::max(dialog.GetSelectedFilter(), 1) - 1));
    }
    // A save dialog given no folder starts in Documents, not in whatever folder Qt's dialog showed last (the
    // folder of the last inserted photo).
    if (!dialog.GetFolder().isEmpty())
        qt.setDirectory(dialog.GetFolder());
    else if (!open)
        qt.setDirectory(documentsFolder());
    if (!dialog.GetDefaultFile().isEmpty())
        qt.selectFile(dialog.GetDefaultFile());
    if (open && modeFor(dialog.GetFlags(), dialog.GetKind()) != QFileDialog::Directory)
        openTypedFilesOfAnyType(qt);
    QCheckBox* check = addCheckBox(qt, dialog);
    // A type chosen may move the dialog (the handler sees the folder shown) and tick its box.
    QObject::connect(&qt, &QFileDialog::filterSelected, &qt, [&qt, &dialog, check, names](const QString& filter) {
        const QString shown = qt.directory().absolutePath();
        dialog.SetFolder(shown);
        dialog.ChangeType(static_cast<int>(names.indexOf(filter)) + 1);
        if (dialog.GetFolder() != shown && !dialog.GetFolder().isEmpty())
            qt.setDirectory(dialog.GetFolder());
        if (check)
            check->setChecked(dialog.GetCheckBoxState());
    });
    const int answer = qt.exec();
    dialog.OnPreviewClosing();
    if (answer != QDialog::Accepted)
        return IDCANCEL;
    dialog.SetResults(qt.selectedFiles(), static_cast<int>(names.indexOf(qt.selectedNameFilter())) + 1);
    return IDOK;
}

// Without the interactive responder (tests, regression runs) no window may open: the question goes to the
// installed responder, which answers with buttons, not names, so nothing is chosen.
int askResponder(const OCFileDialog& dialog)
{
    OCModalRequest request;
    request.kind = QStringLiteral("file");
    request.text = dialog.GetTitle();
    request.caption = dialog.GetTitle();
    request.type = MB_OKCANCEL;
    OCGetResponder().Respond(request);
    return IDCANCEL;
}

} // namespace

OCFileDialog::OCFileDialog(int kind, const QString& defaultExt, const QString& defaultFile, quint32 flags,
                           const QString& filter, QWidget* parent)
    : m_kind(kind == KindSave ? KindSave : KindOpen),
      m_defaultExt(withoutDot(defaultExt)),
      m_defaultFile(defaultFile),
      m_flags(flags | OFN_HIDEREADONLY | OFN_ENABLESIZING),
      m_parent(parent)
{
    AddFormattedFilterString(filter);
    // A default file with a folder starts the dialog there.
    const QFileInfo info(defaultFile);
    if (!defaultFile.isEmpty() && info.path() != QLatin1String("."))
        m_folder = info.path();
}

OCFileDialog::~OCFileDialog() = default;

void OCFileDialog::AddFilter(const QString& description, const QString& patterns)
{
    QStringList list;
    for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        if (!trimmed.isEmpty())
            list.append(trimmed);
    }
    if (description.isEmpty() || list.isEmpty())
        return;
    m_filters.push_back({description, list});
}

void OCFileDialog::AddFormattedFilterString(const QString& filter)
{
    for (FilterEntry& entry : ParseFilterString(filter))
        m_filters.push_back(std::move(entry));
}

void OCFileDialog::AddAllTypesFilter()
{
    AddFilter(QStringLiteral("All Files (*.*)"), QStringLiteral("*.*"));
}

void OCFileDialog::SetDefaultExtension(const QString& ext)
{
    m_defaultExt = withoutDot(ext);
}

QWidget* OCFileDialog::CreatePreviewPane(QWidget*)
{
    return nullptr;
}

void OCFileDialog::OnFileNameChange(const QString&)
{
}

void OCFileDialog::SetCheckBox(const QString& text, bool enabled)
{
    m_checkText = text;
    m_checkEnabled = enabled;
}

void OCFileDialog::ChangeType(int index)
{
    SetSelectedFilter(index);
    OnTypeChange();
}

void OCFileDialog::SetSelectedFilter(int index)
{
    if (index >= 1 && index <= GetFilterCount())
        m_selectedFilter = index;
}

QString OCFileDialog::GetSelectedFilterExtension() const
{
    if (m_selectedFilter < 1 || m_selectedFilter > GetFilterCount())
        return {};
    const QString first = m_filters[static_cast<size_t>(m_selectedFilter - 1)].patterns.value(0);
    if (!first.startsWith(QLatin1String("*.")))
        return {};
    const QString ext = first.mid(2);
    return ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')) ? QString() : ext;
}

QImage OCFileDialog::MakeNoPreviewPicture(const QSize& size)
{
    if (size.isEmpty())
        return {};
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    painter.drawLine(0, 0, right, bottom);
    painter.drawLine(right, 0, 0, bottom);
    return picture;
}

int OCFileDialog::DoModal()
{
    m_results.clear();
    const Chooser& chooser = installedChooser();
    int answer = IDCANCEL;
    if (chooser)
        answer = chooser(*this);
    else if (dynamic_cast<OCQtMessageResponder*>(&OCGetResponder()))
        answer = runQtDialog(*this);
    else
        answer = askResponder(*this);
    if (answer != IDOK || m_results.isEmpty()) {
        m_results.clear();
        return IDCANCEL;
    }
    return IDOK;
}

bool OCFileDialog::GetResults(QStringList& paths, quint32) const
{
    paths = m_results;
    return !paths.isEmpty();
}

void OCFileDialog::SetResults(const QStringList& paths, int selectedFilter)
{
    m_results.clear();
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        m_results.append(m_kind == KindSave ? AddDefaultExtension(path, m_defaultExt) : path);
    }
    // A multiple choice is taken only when the caller allowed it.
    if (!(m_flags & OFN_ALLOWMULTISELECT) && m_results.size() > 1)
        m_results = QStringList{m_results.first()};
    if (!m_results.isEmpty())
        m_folder = QFileInfo(m_results.first()).absolutePath();
    SetSelectedFilter(selectedFilter);
}

bool OCFileDialog::RestoreUserState(const QString& section, const QString& key)
{
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    QString state;
    if (!settings || !settings->Get(section, key, state))
        return false;
    // "<filter>|<folder>": the number never holds the bar, a folder may.
    const qsizetype bar = state.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return false;
    bool ok = false;
    const int filter = state.left(bar).toInt(&ok);
    if (ok)
        SetSelectedFilter(filter);
    const QString folder = state.mid(bar + 1);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        m_folder = folder;
    return true;
}

void OCFileDialog::SaveUserState(const QString& section, const QString& key) const
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!settings)
        return;
    settings->Set(section, key, QString::number(m_selectedFilter) + QLatin1Char('|') + m_folder);
}

OCFileDialog::Chooser OCFileDialog::SetChooser(Chooser chooser)
{
    return std::exchange(installedChooser(), std::move(chooser));
}

std::vector<OCFileDialog::FilterEntry> OCFileDialog::ParseFilterString(const QString& filter)
{
    std::vector<FilterEntry> entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!pattern.trimmed().isEmpty())
                patterns.append(pattern.trimmed());
        }
        if (description.isEmpty() || patterns.isEmpty())
            break;
        entries.push_back({description, patterns});
    }
    return entries;
}

QString OCFileDialog::AddDefaultExtension(const QString& path, const QString& ext)
{
    const QString bare = withoutDot(ext);
    if (bare.isEmpty() || path.isEmpty())
        return path;
    QString name = path;
    // A name ending in dots has no extension; the dots go.
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    const QString fileName = QFileInfo(name).fileName();
    if (fileName.isEmpty())
        return path;
    // A leading dot names a hidden file, not an extension.
    if (fileName.lastIndexOf(QLatin1Char('.')) > 0)
        return name;
    return name + QLatin1Char('.') + bare;
}

bool OCFileDialog::NeedsOwnQtDialog(bool holdsOwnWidgets, const QString& platformName)
{
    return holdsOwnWidgets || platformName == QLatin1String("offscreen");
}

QString OCFileDialog::ToQtNameFilter(const FilterEntry& entry)
{
    const QStringList patterns = qtPatterns(entry.patterns);
    QString description = entry.description.trimmed();
    // "Project (*.mivo)" already names its patterns; Qt reads the last parentheses, so ours replace them.
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open > 0 && description.endsWith(QLatin1Char(')'))) {
        const QString named = description.mid(open + 1, description.size() - open - 2);
        if (qtPatterns(named.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) == patterns)
            description = description.left(open).trimmed();
    }
    return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
