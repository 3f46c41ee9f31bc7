/*
 * Keeps one process-wide language code and its table of interface texts behind one mutex, and
 * answers text lookups from them. The code is settled by Choose or, failing that, from the
 * system's language list on the first call that needs it; the table is read by Choose or by the
 * first UiText. Readers copy the shared pointer under the lock and search the table afterwards, so
 * a later Choose can put in another table without disturbing them. StringInLanguage does not use
 * this state and reads the table files on each call.
 */
#include "platform/common/OCLanguage.h"

#include "platform/common/OCResString.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <mutex>
#include <optional>

namespace {

using UiTable = QHash<QString, QString>;

// An empty code means that no language is settled yet, a null uiTable that no texts were read yet.
// The two fill separately: Current can set code while uiTable is still null.
struct LanguageState {
    std::mutex mutex;
    std::optional<QString> code;
    std::shared_ptr<const UiTable> uiTable;
};

LanguageState& languageState()
{
    static LanguageState state;
    return state;
}

const QString& english()
{
    static const QString code = QStringLiteral("en");
    return code;
}

// The string table alone decides: a language that has only a ui file does not count. English
// passes without a look at the files.
bool hasSet(const QString& code)
{
    return code == english() || QFile::exists(OCLanguage::StringTablePath(code));
}

// "de-DE", "de_DE.UTF-8" and "de" all name the German set; the first language with a set wins, so a desktop
// that prefers English before German keeps English.
QString firstWithSet(const QStringList& languages)
{
    for (const QString& language : languages) {
        // "de_DE.UTF-8" is cut at the dot to "de_DE", turned into "de-DE" and cut again to "de".
        const QString code = language.section(QLatin1Char('.'), 0, 0).replace(QLatin1Char('_'), QLatin1Char('-'))
                                 .section(QLatin1Char('-'), 0, 0).toLower();
        if (!code.isEmpty() && hasSet(code))
            return code;
    }
    return english();
}

// The set's file: "<English><TAB><text>" a line, escaped as the string table is; "#" starts a comment line.
std::shared_ptr<const UiTable> readUiTable(const QString& code)
{
    auto table = std::make_shared<UiTable>();
    // English and an unreadable file give an empty table, not a null one, so UiText sees it as
    // loaded and does not try the file again.
    if (code == english())
        return table;
    QFile file(OCLanguage::UiTablePath(code));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    for (const QString& rawLine : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringView line = QStringView(rawLine).endsWith(u'\r') ? QStringView(rawLine).chopped(1) : QStringView(rawLine);
        const qsizetype tab = line.indexOf(u'\t');
        // A tab position of -1 is a line without a tab, 0 a line with an empty key; both are
        // skipped.
        if (line.startsWith(u'#') || tab <= 0)
            continue;
        // When a key occurs twice, the later line replaces the earlier one.
        table->insert(OCResString::Unescaped(line.left(tab)), OCResString::Unescaped(line.mid(tab + 1)));
    }
    return table;
}

// The caller must already hold state.mutex; it is not recursive, so locking it here again would
// hang.
QString currentLocked(LanguageState& state)
{
    if (!state.code)
        state.code = firstWithSet(QLocale::system().uiLanguages());
    return *state.code;
}

// The text of id in one table file; none when the file cannot be read or has no such entry.
std::optional<QString> tableText(const QString& path, unsigned int id)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The tab belongs to the prefix so that id 58 does not match the line of id 586.
    const QString prefix = QString::number(id) + QLatin1Char('\t');
    for (const QString& rawLine : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringView line = QStringView(rawLine).endsWith(u'\r') ? QStringView(rawLine).chopped(1) : QStringView(rawLine);
        if (line.startsWith(prefix))
            return OCResString::Unescaped(line.mid(prefix.size()));
    }
    return std::nullopt;
}

} // namespace

// An empty text in the language's own table counts as missing and gives way to the English one.
QString OCLanguage::StringInLanguage(unsigned int id, const QString& code)
{
    if (code != english()) {
        if (std::optional<QString> text = tableText(StringTablePath(code), id); text && !text->isEmpty())
            return *text;
    }
    return tableText(StringTablePath(english()), id).value_or(QString());
}

QString OCLanguage::Current()
{
    LanguageState& state = languageState();
    std::lock_guard lock(state.mutex);
    return currentLocked(state);
}

QString OCLanguage::Choose(const QStringList& languages)
{
    const QString code = firstWithSet(languages);
    // The file is read before the lock is taken, so other threads do not wait for it; code and
    // table then change together under one lock, and no reader sees one without the other.
    auto table = readUiTable(code);
    {
        LanguageState& state = languageState();
        std::lock_guard lock(state.mutex);
        state.code = code;
        state.uiTable = std::move(table);
    }
    OCResString::UseLanguage(code);
    return code;
}

QStringList OCLanguage::Available()
{
    QStringList codes{english()};
    const QStringList sets = QDir(QStringLiteral(":/mivora/strings")).entryList({QStringLiteral("strings.*.txt")},
                                                                               QDir::Files, QDir::Name);
    // The part between the first two dots is the code: "strings.de.txt" gives "de".
    for (const QString& set : sets)
        codes.append(set.section(QLatin1Char('.'), 1, 1));
    return codes;
}

QString OCLanguage::UiText(const QString& english)
{
    std::shared_ptr<const UiTable> table;
    {
        LanguageState& state = languageState();
        std::lock_guard lock(state.mutex);
        // Reading under the lock lets one thread load the table while others wait for it, instead
        // of each loading its own.
        if (!state.uiTable)
            state.uiTable = readUiTable(currentLocked(state));
        table = state.uiTable;
    }
    const auto it = table->constFind(english);
    // Inside this method the parameter english hides the helper function of that name. An empty
    // translation is treated like a missing one.
    return it == table->constEnd() || it->isEmpty() ? english : *it;
}

QString OCLanguage::StringTablePath(const QString& code)
{
    return code == english() ? OCResString::DefaultTablePath()
                             : QStringLiteral(":/mivora/strings/strings.%1.txt").arg(code);
}

QString OCLanguage::UiTablePath(const QString& code)
{
    return QStringLiteral(":/mivora/strings/ui.%1.txt").arg(code);
}

QTranslator* OCLanguage::InstallQtTranslations()
{
    const QString code = Current();
    if (code == english() || !QCoreApplication::instance())
        return nullptr;
    // Until release the unique_ptr deletes the translator on a failed load or install; after it,
    // the application object, as its parent, does.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}
