/*
 * Matches the built-in table of languages against the Hunspell dictionaries found on disk and
 * keeps the ones that can be proofed. The constructor searches the folders once and fills the
 * list; the lookups by name, code or index then read that list, while the static ones read the
 * whole table. Fetching the shared instance also writes dictionary paths into the user's settings.
 * After construction the list does not change, so the record pointers handed out stay valid as
 * long as their object.
 */
#include "platform/textengine/ProofReaderLanguages.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/textengine/Kinds.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>


#include <mutex>

namespace Lettrix {

namespace {

// One row of the table. The key is both the display name and the last part of the settings key;
// the locale is the file name stem of the dictionary, as in en_GB.dic and en_GB.aff.
struct ProofLanguageRow {
    std::int32_t code;
    const char* key;
    const char* locale;
};

// The languages the program can proof, in the order lists show them.
const ProofLanguageRow kProofLanguageTable[] = {
    {1033, "English (US)", "en_US"},       {2057, "English (UK)", "en_GB"},
    {3081, "English (Australia)", "en_AU"}, {4105, "English (Canada)", "en_CA"},
    {5129, "English (New Zealand)", "en_NZ"}, {7177, "English (South Africa)", "en_ZA"},
    {1031, "German", "de_DE"},             {3079, "German (Austria)", "de_AT"},
    {2055, "German (Switzerland)", "de_CH"}, {1036, "French", "fr_FR"},
    {3084, "French (Canada)", "fr_CA"},    {3082, "Spanish", "es_ES"},
    {1040, "Italian", "it_IT"},            {1043, "Dutch", "nl_NL"},
    {2070, "Portuguese (Portugal)", "pt_PT"}, {1046, "Portuguese (Brazil)", "pt_BR"},
    {1053, "Swedish", "sv_SE"},            {1030, "Danish", "da_DK"},
    {1044, "Norwegian (Bokmal)", "nb_NO"}, {2068, "Norwegian (Nynorsk)", "nn_NO"},
    {1035, "Finnish", "fi_FI"},            {1045, "Polish", "pl_PL"},
    {1029, "Czech", "cs_CZ"},              {1038, "Hungarian", "hu_HU"},
    {1049, "Russian", "ru_RU"},            {1058, "Ukrainian", "uk_UA"},
    {1032, "Greek", "el_GR"},              {1055, "Turkish", "tr_TR"},
    {1027, "Catalan", "ca_ES"},            {1060, "Slovenian", "sl_SI"},
};

// Builds the search list in order of preference, since findDictionary takes the first folder that
// has the files.
QStringList standardDictionaryFolders()
{
    QStringList folders;
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/hunspell");
    // Added even when XDG_DATA_DIRS leaves it out. With the default list it is already there, and
    // removeDuplicates keeps the earlier entry, so the order stands.
    folders << QStringLiteral("/usr/share/hunspell");
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!user.isEmpty())
        folders << user + QStringLiteral("/hunspell");
    folders.removeDuplicates();
    return folders;
}

// Returns the absolute path of the first .dic whose .aff lies readable beside it, or an empty
// string. A word list without its affix file is passed over and the next folder is tried.
QString findDictionary(const QStringList& folders, const QString& locale)
{
    for (const QString& folder : folders) {
        const QString dic = folder + QLatin1Char('/') + locale + QStringLiteral(".dic");
        const QString aff = folder + QLatin1Char('/') + locale + QStringLiteral(".aff");
        if (QFileInfo(dic).isReadable() && QFileInfo(aff).isReadable())
            return QFileInfo(dic).absoluteFilePath();
    }
    return {};
}

// Another installed dictionary of the same language: the table's first of that language, then any in a folder.
QString findSameLanguage(const QStringList& folders, const QString& locale)
{
    // The part before the underscore is the language: for en_NZ it is "en", so the rows en_US,
    // en_GB, en_AU and so on are tried in table order, and the first one with a dictionary in some
    // folder wins.
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    for (const ProofLanguageRow& row : kProofLanguageTable) {
        const QString other = QString::fromLatin1(row.locale);
        if (other != locale && other.section(QLatin1Char('_'), 0, 0) == language) {
            if (QString found = findDictionary(folders, other); !found.isEmpty())
                return found;
        }
    }
    return {};
}

} // namespace

ProofReaderLanguage::ProofReaderLanguage(std::int32_t code, QString key, QString dictionary)
    : m_code(code), m_key(std::move(key)), m_dictionary(std::move(dictionary))
{
}

QString ProofReaderLanguage::GetRegKey() const
{
    return ProofReaderLanguages::GetBaseKey() + QLatin1Char('\\') + m_key;
}

QString ProofReaderLanguage::GetName(std::int32_t code)
{
    // Searches the table, not the installed languages, so a code has a name here without a
    // dictionary. A code outside the table gives an empty string.
    for (const ProofLanguageRow& row : kProofLanguageTable) {
        if (row.code == code)
            return QString::fromLatin1(row.key);
    }
    return {};
}

ProofReaderLanguages::ProofReaderLanguages(const QStringList& folders)
{
    const QStringList searched = folders.isEmpty() ? standardDictionaryFolders() : folders;
    for (const ProofLanguageRow& row : kProofLanguageTable) {
        const QString locale = QString::fromLatin1(row.locale);
        QString dictionary = findDictionary(searched, locale);
        // The exact locale has gone through every folder before a related one is considered, so a
        // near match in an early folder cannot displace the right dictionary in a later one.
        if (dictionary.isEmpty())
            dictionary = findSameLanguage(searched, locale);
        if (!dictionary.isEmpty())
            m_languages.emplace_back(row.code, QString::fromLatin1(row.key), dictionary);
    }
}

ProofReaderLanguages* ProofReaderLanguages::GetInstance()
{
    static std::mutex lock;
    static ProofReaderLanguages* instance = nullptr;
    // Covers both the creation and the settings write below, so two threads fetching the instance
    // at once neither build it twice nor interleave their writes.
    std::lock_guard<std::mutex> guard(lock);
    if (!instance)
        instance = new ProofReaderLanguages();
    // Repeated on each fetch because the settings may not have been open the last time; the values
    // are then filled in by a later call.
    instance->WriteLexiconValues();
    return instance;
}

void ProofReaderLanguages::WriteLexiconValues()
{
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!registry)
        return;
    OCRegistryBatch batch(registry);
    for (const ProofReaderLanguage& language : m_languages) {
        QString existing;
        // A value already present is left alone, even when it names another dictionary than the
        // one found here.
        if (!registry->Get(language.GetRegKey(), QStringLiteral("Spelling 1"), existing))
            registry->Set(language.GetRegKey(), QStringLiteral("Spelling 1"), language.GetDictionaryPath());
    }
}

std::int32_t ProofReaderLanguages::GetCodeAt(int index) const
{
    // An index outside the list gives the no-proofing code instead of reading past the vector.
    if (index < 0 || index >= GetCount())
        return LanguageCode::NoProofing;
    return m_languages[std::size_t(index)].GetCode();
}

QStringList ProofReaderLanguages::GetNames() const
{
    QStringList names;
    for (const ProofReaderLanguage& language : m_languages)
        names << language.GetName();
    return names;
}

QString ProofReaderLanguages::GetName(std::int32_t code) const
{
    const ProofReaderLanguage* language = Get(code);
    return language ? language->GetName() : QString();
}

const ProofReaderLanguage* ProofReaderLanguages::Get(const QString& name) const
{
    // The comparison is exact and case-sensitive, on the same text GetNames returns.
    for (const ProofReaderLanguage& language : m_languages) {
        if (language.GetName() == name)
            return &language;
    }
    return nullptr;
}

const ProofReaderLanguage* ProofReaderLanguages::Get(std::int32_t code) const
{
    for (const ProofReaderLanguage& language : m_languages) {
        if (language.GetCode() == code)
            return &language;
    }
    return nullptr;
}

std::int32_t ProofReaderLanguages::GetCode(const QString& name) const
{
    const ProofReaderLanguage* language = Get(name);
    return language ? language->GetCode() : std::int32_t(LanguageCode::NoProofing);
}

std::int32_t ProofReaderLanguages::GetCodeByKey(const QString& key)
{
    // Reads the table, so a key stored in the settings still resolves after its dictionary was
    // removed.
    for (const ProofLanguageRow& row : kProofLanguageTable) {
        if (key == QLatin1String(row.key))
            return row.code;
    }
    return LanguageCode::NoProofing;
}

QString ProofReaderLanguages::GetKey(std::int32_t code)
{
    return ProofReaderLanguage::GetName(code);
}

} // namespace Lettrix
