// The auto-correct settings, the replacement map and the abbreviations: process-wide, locked inside.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/textengine/AutoCorrect.h"
#include "platform/textengine/ProofReaderLanguages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Lettrix {

namespace {

constexpr std::int32_t kAutoCorrectEnglishUK = 2057;
// The largest replacement file read; anything beyond is not one of ours.
constexpr qint64 kMaxReplacementFileBytes = 4 * 1024 * 1024;
// The limit counts UTF-16 units, as QString::size does, and holds for abbreviations, replacement
// texts and words in the abbreviations dictionary alike.
constexpr int kMaxReplacementText = 255;

// The text is UTF-16 because some replacements, such as U+2192 for "->", lie outside Latin-1; the
// abbreviations are plain Latin-1.
struct DefaultReplacement {
    const char* abbreviation;
    const char16_t* text;
};

const DefaultReplacement kEnglishReplacements[] = {
    {"(c)", u"\u00A9"},     {"(r)", u"\u00AE"},     {"(tm)", u"\u2122"},  {"...", u"\u2026"},
    {"->", u"\u2192"},      {"<-", u"\u2190"},      {"teh", u"the"},      {"adn", u"and"},
    {"hte", u"the"},        {"recieve", u"receive"}, {"seperate", u"separate"}, {"occured", u"occurred"},
    {"wich", u"which"},     {"thier", u"their"},    {"i", u"I"},          {"dont", u"don't"},
};

// Each word keeps its full stop, as IsAbbreviation compares whole words: "Dr." is found, "Dr" is
// not.
const char* const kEnglishAbbreviations[] = {"e.g.", "i.e.", "etc.", "Mr.", "Mrs.", "Ms.", "Dr.", "St.", "approx.",
                                             "vs.", "No.", "p.", "pp.", "Jan.", "Feb.", "Aug.", "Sept.", "Oct.",
                                             "Nov.", "Dec.", "Inc.", "Ltd.", "cf.", "fig.", "ca."};

// Builds a fresh set of maps on each call, so that a reset or a failed load never shares entries
// the user has edited.
std::map<std::int32_t, std::map<QString, QString>> defaultReplacementMaps()
{
    std::map<std::int32_t, std::map<QString, QString>> maps;
    auto& english = maps[kAutoCorrectEnglishUK];
    for (const DefaultReplacement& r : kEnglishReplacements)
        english[QString::fromLatin1(r.abbreviation)] = QString::fromUtf16(r.text);
    // Language 1033 starts with its own copy of the entries; later changes to one of the two
    // languages do not reach the other.
    maps[1033] = english;
    return maps;
}

// May return null, so callers test the result before they use it.
OCRegistry* autoCorrectSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// The one rule for entries, applied both to the user's additions and to those read from the file.
// An abbreviation needs 1 to 255 units and no space; the text may hold spaces and may be empty.
bool validReplacementEntry(const QString& abbreviation, const QString& text)
{
    return !abbreviation.isEmpty() && abbreviation.size() <= kMaxReplacementText && text.size() <= kMaxReplacementText
        && !abbreviation.contains(QLatin1Char(' '));
}

} // namespace

// ---- Settings ----

AutoCorrectCfgOptions* AutoCorrectCfgOptions::Instance()
{
    // The language makes the first call construct the object exactly once, even when several
    // threads arrive together.
    static AutoCorrectCfgOptions instance;
    return &instance;
}

bool AutoCorrectCfgOptions::ReplaceTextAsYouType() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_replaceText;
}

void AutoCorrectCfgOptions::ReplaceTextAsYouType(bool on)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_replaceText = on;
}

// Only disabled rules are stored, so a rule or language nobody has touched counts as enabled.
bool AutoCorrectCfgOptions::IsRuleEnabled(const QString& rule, std::int32_t language) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_disabled.find(language);
    return it == m_disabled.end() || !it->second.count(rule);
}

void AutoCorrectCfgOptions::SetRuleEnabled(const QString& rule, std::int32_t language, bool on)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Enabling a rule may leave an empty set behind for the language; SaveConfiguration skips such
    // sets.
    if (on)
        m_disabled[language].erase(rule);
    else
        m_disabled[language].insert(rule);
}

void AutoCorrectCfgOptions::ResetToDefaults()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_replaceText = true;
    m_disabled.clear();
}

bool AutoCorrectCfgOptions::LoadConfiguration(const QString& key)
{
    const OCRegistry* registry = autoCorrectSettings();
    // The lock is held from the reset to the end of reading, so no other thread sees the defaults
    // with only some of the stored rules applied.
    std::lock_guard<std::mutex> guard(m_lock);
    // Defaults come first, so a missing registry leaves the defaults in force together with the
    // false result, and rules from an earlier load do not linger.
    m_replaceText = true;
    m_disabled.clear();
    if (!registry)
        return false;
    m_replaceText = registry->GetBool(key, QStringLiteral("Replace Text As You Type"), true);
    QStringList names;
    registry->GetValueNameList(key, names);
    for (const QString& name : names) {
        if (!name.startsWith(QLatin1String("Disabled ")))
            continue;
        bool ok = false;
        // The prefix "Disabled " is 9 characters long, so "Disabled 2057" leaves "2057" and gives
        // language 2057. A name whose rest is not a number is skipped, and the other values still
        // load.
        const std::int32_t language = name.mid(9).toInt(&ok);
        QString rules;
        if (!ok || !registry->Get(key, name, rules))
            continue;
        // The value is a comma-separated list: "A, B,,C" gives the rules A, B and C. Rule names
        // must therefore hold no comma, or they would come back as several rules.
        for (const QString& rule : rules.split(QLatin1Char(','), Qt::SkipEmptyParts))
            m_disabled[language].insert(rule.trimmed());
    }
    return true;
}

bool AutoCorrectCfgOptions::SaveConfiguration(const QString& key) const
{
    OCRegistry* registry = autoCorrectSettings();
    if (!registry)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    OCRegistryBatch batch(registry);
    // The key is emptied first because languages without disabled rules write no value; otherwise
    // an old "Disabled 2057" would survive and switch its rules off again at the next load.
    registry->DeleteKey(key);
    bool ok = registry->Set(key, QStringLiteral("Replace Text As You Type"), m_replaceText);
    for (const auto& [language, rules] : m_disabled) {
        if (rules.empty())
            continue;
        QStringList list(rules.begin(), rules.end());
        // Set stands before "&& ok" so that it runs even after an earlier failure: the remaining
        // languages are still written, and the result is false if one write failed.
        ok = registry->Set(key, QStringLiteral("Disabled %1").arg(language), list.join(QLatin1Char(','))) && ok;
    }
    return ok;
}

// ---- The replacement map ----

AutoCorrectReplacementMap* AutoCorrectReplacementMap::Instance()
{
    // The initializer runs once, before other threads can get the pointer, so it fills the map
    // without the lock. The object is never deleted and thus stays usable while other statics are
    // destroyed at exit.
    static AutoCorrectReplacementMap* instance = [] {
        auto* map = new AutoCorrectReplacementMap();
        map->m_maps = defaultReplacementMaps();
        return map;
    }();
    return instance;
}

void AutoCorrectReplacementMap::SetDefaultLanguage(std::int32_t language)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_default = language;
}

std::int32_t AutoCorrectReplacementMap::GetDefaultLanguage() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_default;
}

// An empty path brings back the default location in the user's files.
void AutoCorrectReplacementMap::SetFilePath(const QString& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_path = path;
}

QString AutoCorrectReplacementMap::GetFilePath() const
{
    {
        // The lock covers only the read of m_path and is released before the call below. Since
        // this method takes the lock itself, callers must not hold it: std::mutex is not
        // recursive.
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_path.isEmpty())
            return m_path;
    }
    return OCAppUserFile::Instance()->GetUserFileName(QStringLiteral("AutoCorrect/Replacements.xml"), false);
}

// Takes no lock: the caller must hold m_lock and keep it while using the pointer, since a reset or
// a load replaces the maps. A language without a map of its own gets the default language's map,
// or null if that is missing too.
const std::map<QString, QString>* AutoCorrectReplacementMap::mapFor(std::int32_t language) const
{
    auto it = m_maps.find(language);
    if (it == m_maps.end())
        it = m_maps.find(m_default);
    return it == m_maps.end() ? nullptr : &it->second;
}

void AutoCorrectReplacementMap::PopulateLanguageList(IListSink& sink, int) const
{
    // The lock is held while the sink is filled, so the sink must not call back into this object.
    std::lock_guard<std::mutex> guard(m_lock);
    sink.Clear();
    for (const auto& [language, map] : m_maps) {
        const int index = sink.Add(ProofReaderLanguage::GetName(language), language, false);
        // Nothing is selected when the default language has no map of its own.
        if (language == m_default)
            sink.Select(index);
    }
}

void AutoCorrectReplacementMap::PopulateReplacementList(std::int32_t language, IListSink& sink) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    sink.Clear();
    // For a language without its own map this lists the default language's entries. Each row joins
    // abbreviation and text with a tab, such as "teh", tab, "the".
    if (const auto* map = mapFor(language)) {
        for (const auto& [abbreviation, text] : *map)
            sink.Add(abbreviation + QLatin1Char('\t') + text, 0, false);
    }
}

bool AutoCorrectReplacementMap::CheckRepMapSymbol(const QString& abbreviation, AtCorrectReplacementText& text,
                                                  std::int32_t language) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto* map = mapFor(language);
    if (!map)
        return false;
    // The match is exact, including case: "teh" is found, "Teh" is not. On failure text stays
    // untouched.
    const auto it = map->find(abbreviation);
    if (it == map->end())
        return false;
    text.SetText(it->second, false);
    return true;
}

void AutoCorrectReplacementMap::AddReplaceRepMapSymbol(const QString& abbreviation, const QString& text,
                                                       std::int32_t language)
{
    if (!validReplacementEntry(abbreviation, text))
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    // An existing abbreviation gets the new text. The first entry for a language creates its map,
    // and from then on mapFor returns that map instead of the default language's: after adding
    // "abc" for a language that had none, its lookups know "abc" alone.
    m_maps[language][abbreviation] = text;
}

void AutoCorrectReplacementMap::RemoveRepMapSymbol(const QString& abbreviation, std::int32_t language)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Looks up the language itself, without mapFor's fallback, so removing an entry for a language
    // without a map does not change the default language's entries.
    const auto it = m_maps.find(language);
    if (it != m_maps.end())
        it->second.erase(abbreviation);
}

void AutoCorrectReplacementMap::ResetToDefaults()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_maps = defaultReplacementMaps();
}

bool AutoCorrectReplacementMap::LoadConfiguration(const QString&)
{
    // The path is fetched before m_lock is taken, as GetFilePath locks it too. The file is then
    // parsed into a local map without the lock, so lookups go on with the old entries until the
    // finished result is swapped in.
    const QString path = GetFilePath();
    std::map<std::int32_t, std::map<QString, QString>> read;
    bool ok = false;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxReplacementFileBytes) {
        QXmlStreamReader xml(&file);
        ok = xml.readNextStartElement() && xml.name() == QLatin1String("AutoCorrect");
        // Stays -1 until a Language element is met, so entries that precede the first one are
        // ignored.
        std::int32_t language = -1;
        // The reader's atEnd also turns true on a parse error, so the loop ends on broken XML;
        // hasError below then tells that case from a complete file.
        while (ok && !xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("Language")) {
                // A code that is not a number clears ok, which ends the loop and rejects the whole
                // file, whereas an invalid Entry is merely dropped.
                language = xml.attributes().value(QLatin1String("code")).toInt(&ok);
                // Creates the map even if no entry follows. A language whose entries were all
                // removed thus stays present and empty, and does not fall back to the default
                // language after a reload.
                if (ok)
                    read[language];
            } else if (xml.name() == QLatin1String("Entry") && language >= 0) {
                const QString abbreviation = xml.attributes().value(QLatin1String("abbreviation")).toString();
                const QString text = xml.attributes().value(QLatin1String("text")).toString();
                if (validReplacementEntry(abbreviation, text))
                    read[language][abbreviation] = text;
            }
        }
        ok = ok && !xml.hasError();
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // A damaged file is left as it is: the defaults serve until the user changes the map.
    m_maps = ok ? std::move(read) : defaultReplacementMaps();
    return ok;
}

bool AutoCorrectReplacementMap::SaveConfiguration(const QString&) const
{
    const QString path = GetFilePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The lock is taken inside the callback, while the entries are written, and not around
    // GetFilePath above, which would lock the same mutex a second time.
    return SUCCEEDED(OCReplaceFile::Replace(path, [this](QIODevice& file) {
        std::lock_guard<std::mutex> guard(m_lock);
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("AutoCorrect"));
        for (const auto& [language, map] : m_maps) {
            xml.writeStartElement(QStringLiteral("Language"));
            xml.writeAttribute(QStringLiteral("code"), QString::number(language));
            for (const auto& [abbreviation, text] : map) {
                xml.writeStartElement(QStringLiteral("Entry"));
                xml.writeAttribute(QStringLiteral("abbreviation"), abbreviation);
                xml.writeAttribute(QStringLiteral("text"), text);
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndDocument();
        return !xml.hasError();
    }));
}

// ---- Abbreviations ----

AbbreviationsDictionary* AbbreviationsDictionary::Instance()
{
    static AbbreviationsDictionary* instance = [] {
        auto* dictionary = new AbbreviationsDictionary();
        for (const char* word : kEnglishAbbreviations)
            dictionary->m_words[kAutoCorrectEnglishUK].insert(QString::fromLatin1(word));
        // Language 1033 gets its own copy of the words, separate from the set it was copied from.
        dictionary->m_words[1033] = dictionary->m_words[kAutoCorrectEnglishUK];
        return dictionary;
    }();
    return instance;
}

void AbbreviationsDictionary::SetDefaultLanguage(std::int32_t language)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_default = language;
}

bool AbbreviationsDictionary::IsAbbreviation(const QString& word, std::int32_t language) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A language with a set of its own uses that set alone; the default language's words serve
    // only when there is none.
    auto it = m_words.find(language);
    if (it == m_words.end())
        it = m_words.find(m_default);
    return it != m_words.end() && it->second.count(word);
}

void AbbreviationsDictionary::Add(const QString& word, std::int32_t language)
{
    if (word.isEmpty() || word.size() > kMaxReplacementText)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_words[language].insert(word);
}

bool AbbreviationsDictionary::LoadConfiguration(const QString& key)
{
    const OCRegistry* registry = autoCorrectSettings();
    if (!registry)
        return false;
    QStringList names;
    registry->GetValueNameList(key, names);
    std::lock_guard<std::mutex> guard(m_lock);
    for (const QString& name : names) {
        bool ok = false;
        // Value names are plain language numbers, such as "2057" with the value "e.g. i.e. etc.";
        // other names are skipped.
        const std::int32_t language = name.toInt(&ok);
        QString words;
        if (!ok || !registry->Get(key, name, words))
            continue;
        for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Loaded words join those already held, since nothing is cleared first; duplicates
            // collapse in the set.
            if (word.size() <= kMaxReplacementText)
                m_words[language].insert(word);
        }
    }
    return true;
}

bool AbbreviationsDictionary::SaveConfiguration(const QString& key) const
{
    OCRegistry* registry = autoCorrectSettings();
    if (!registry)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    OCRegistryBatch batch(registry);
    bool ok = true;
    for (const auto& [language, words] : m_words) {
        const QStringList list(words.begin(), words.end());
        ok = registry->Set(key, QString::number(language), list.join(QLatin1Char(' '))) && ok;
    }
    return ok;
}

} // namespace Lettrix
