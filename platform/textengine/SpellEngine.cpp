/*
 * Checks words and finds suggestions for numbered sessions, each with its own options and
 * lexicons. A lexicon is either a Hunspell dictionary, shared through a process-wide cache, or a
 * user word list that is written to disk when it changes. A caller opens a session, opens lexicons
 * in it and passes the ids to the other calls. One global lock guards sessions, lists and the
 * cache, while each dictionary has its own lock, so that loading a dictionary or asking Hunspell
 * does not hold up other sessions. Failures come back as negative numbers.
 */
#include "platform/common/OCReplaceFile.h"
#include "platform/textengine/SpellEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#include <hunspell.hxx>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A loaded Hunspell dictionary. Hunspell is not safe across threads: every call holds lock.
struct SpellDictionary {
    // Taken only after the global state lock has been released, so the two are never held
    // together. Keep it that way: a slow Hunspell call would otherwise block every session.
    std::mutex lock;
    std::unique_ptr<Hunspell> hunspell;
    bool utf8 = true;
    QString encoding;
    // What Hunspell answered for words already asked (under lock). The dictionary never changes once loaded,
    // and text repeats its words, so most checks are answered here; emptied when it grows large.
    std::unordered_map<std::string, bool> answers;
    static constexpr std::size_t kMaxAnswers = 65536;

    // Takes the word already encoded for this dictionary, as the cache is keyed by those bytes.
    // The lock stays held from lookup to insertion, because both the map and the Hunspell object
    // need it.
    bool Spell(const std::string& encoded)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (const auto it = answers.find(encoded); it != answers.end())
            return it->second;
        const bool correct = hunspell->spell(encoded);
        // The whole cache is dropped at the limit, which needs no record of age or use; common
        // words soon fill it again. The test comes before the insertion, so the map never exceeds
        // kMaxAnswers.
        if (answers.size() >= kMaxAnswers)
            answers.clear();
        answers.emplace(encoded, correct);
        return correct;
    }

    // Converts a word to the bytes the dictionary expects. An empty result means that its
    // character set cannot express the word, and callers then skip this dictionary. If Qt has no
    // converter for the named encoding, the word goes out as UTF-8.
    std::string Encode(const QString& word) const
    {
        if (utf8)
            return word.toStdString();
        QStringEncoder encoder(encoding.toLatin1().constData());
        if (!encoder.isValid())
            return word.toStdString();
        const QByteArray bytes = encoder.encode(word);
        if (encoder.hasError())
            return {};
        return bytes.toStdString();
    }
    QString Decode(const std::string& bytes) const
    {
        if (utf8)
            return QString::fromStdString(bytes);
        QStringDecoder decoder(encoding.toLatin1().constData());
        if (!decoder.isValid())
            return QString::fromStdString(bytes);
        return decoder.decode(QByteArray::fromStdString(bytes));
    }
};

// A user word list, kept in memory and written back whole when it changes.
struct SpellUserList {
    QString path;
    std::vector<QString> words;   // file order
    // Holds the same words as the vector, for quick lookup and to keep out duplicates. Whatever
    // changes one must change the other.
    std::set<QString> index;
};

// Exactly one of the two pointers is set once Spell_OpenLex has stored the lexicon. Functions that
// work on word lists test list and answer -1 for a dictionary.
struct SpellLexicon {
    std::shared_ptr<SpellDictionary> dictionary;   // either this
    std::shared_ptr<SpellUserList> list;           // or this
};

struct SpellSessionState {
    std::uint32_t options = 0;
    // Only ever counts up, so the id of a closed lexicon is not given out again within the
    // session.
    int nextLexicon = 0;
    std::map<int, SpellLexicon> lexicons;
};

// The largest user list file read; anything beyond is not a word list.
constexpr qint64 kSpellMaxUserListBytes = 16 * 1024 * 1024;

struct SpellEngineState {
    std::mutex lock;   // guards every member
    int nextSession = 0;
    std::map<int, SpellSessionState> sessions;
    // Loaded once per process and kept: every document that checks the language shares them.
    std::map<QString, std::shared_ptr<SpellDictionary>> dictionaries;
};

SpellEngineState& spellState()
{
    // Never destroyed: documents held in statics close their sessions during exit, after a destroyed state would
    // have gone.
    static SpellEngineState* const state = new SpellEngineState;
    return *state;
}

// The characters refused here are the ones the storage formats rely on: a tab parts a word from
// its mark, a line feed ends a line in the file, and NUL ends an entry in userListEntries. The
// length limit counts UTF-16 units.
bool isValidUserWord(const QString& word)
{
    if (word.isEmpty() || word.size() > kSpellMaxUserWord)
        return false;
    return std::none_of(word.begin(), word.end(), [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
}

// Reads one word per line, either bare or followed by a tab and "i". A file that cannot be opened,
// such as one not yet created, gives an empty list that still knows its path, so a later addition
// has somewhere to be written.
std::shared_ptr<SpellUserList> readUserList(const QString& path)
{
    auto list = std::make_shared<SpellUserList>();
    list->path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kSpellMaxUserListBytes)
        return list;
    const QByteArray bytes = file.readAll();
    // Splitting the raw bytes is sound because a line feed byte never occurs inside a multi-byte
    // UTF-8 sequence.
    for (const QByteArray& rawLine : bytes.split('\n')) {
        QByteArray line = rawLine;
        if (line.endsWith('\r'))
            line.chop(1);
        // A new decoder for each line keeps an encoding error in one line from affecting the next.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder.decode(line);
        if (decoder.hasError())
            continue;
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            // "word" and "word", tab, "i" are both taken as "word"; a line with anything else
            // after its first tab is passed over.
            if (text.mid(tab + 1) != QLatin1String("i"))
                continue;
            text.truncate(tab);
        }
        if (!isValidUserWord(text) || list->index.count(text))
            continue;
        list->words.push_back(text);
        list->index.insert(text);
    }
    return list;
}

// Every word is written with its mark, so lines that were read without one gain it at the first
// write. The result is false if the file could not be replaced.
bool writeUserList(const SpellUserList& list)
{
    QByteArray bytes;
    for (const QString& word : list.words)
        bytes += word.toUtf8() + "\ti\n";
    return SUCCEEDED(OCReplaceFile::Replace(list.path, bytes));
}

std::shared_ptr<SpellDictionary> loadDictionary(const QString& dicPath)
{
    QString affPath = dicPath;
    // Relies on the path ending in a four-character extension, which isDictionaryPath has checked:
    // "en.dic" becomes "en.aff".
    affPath.replace(affPath.size() - 4, 4, QStringLiteral(".aff"));
    const QFileInfo dic(dicPath);
    const QFileInfo aff(affPath);
    // Hunspell's constructor does not report a missing file, so both files are tested first. A
    // null result is what Spell_OpenLex turns into -2.
    if (!dic.isFile() || !dic.isReadable() || !aff.isFile() || !aff.isReadable())
        return nullptr;
    auto dictionary = std::make_shared<SpellDictionary>();
    dictionary->hunspell = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                                      QFile::encodeName(dicPath).constData());
    const QString encoding = QString::fromStdString(dictionary->hunspell->get_dict_encoding());
    dictionary->encoding = encoding;
    dictionary->utf8 = encoding.isEmpty() || encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    return dictionary;
}

bool isDictionaryPath(const QString& path)
{
    return path.endsWith(QLatin1String(".dic"), Qt::CaseInsensitive);
}

// Ignore options: words the user asked not to have checked.
bool isIgnoredWord(const QString& word, std::uint32_t options)
{
    int upper = 0, lower = 0, digits = 0;
    for (const QChar c : word) {
        if (c.isUpper())
            ++upper;
        else if (c.isLower())
            ++lower;
        else if (c.isDigit())
            ++digits;
    }
    // Only letters with case are counted, so "AB-12" has two letters, both upper, and counts as
    // all capitals, while "12" has none and does not.
    const int letters = upper + lower;
    if ((options & SpellOption::IgnoreWithDigits) && digits > 0)
        return true;
    if ((options & SpellOption::IgnoreAllCapitals) && letters > 0 && lower == 0)
        return true;
    // "Paris" qualifies, having one capital in first place; "McKay" has two and "eBook" has its
    // one in second place, so both fall under mixed case below. The letters test also shields
    // at(0) from an empty word.
    const bool initialCapital = letters > 0 && word.at(0).isUpper() && upper == 1;
    if ((options & SpellOption::IgnoreInitialCapital) && initialCapital)
        return true;
    if ((options & SpellOption::IgnoreMixedCase) && upper > 0 && lower > 0 && !initialCapital)
        return true;
    if (options & SpellOption::IgnoreDomainNames) {
        // Only a first dot with text on both sides counts: "a.b" has it at 1, below 2, and is
        // ignored, whereas "etc." has it at 3, its last position, and is checked.
        const qsizetype dot = word.indexOf(QLatin1Char('.'));
        if (word.contains(QLatin1Char('@')) || word.contains(QLatin1String("://"))
            || word.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
            || (dot > 0 && dot < word.size() - 1))
            return true;
    }
    return false;
}

// The caller must hold the state lock, and the pointer may be used only while that lock is held,
// since another thread could close the session afterwards. The same goes for findLexicon.
SpellSessionState* findSession(SpellEngineState& state, int session)
{
    const auto it = state.sessions.find(session);
    return it == state.sessions.end() ? nullptr : &it->second;
}

SpellLexicon* findLexicon(SpellEngineState& state, int session, int lexicon)
{
    SpellSessionState* s = findSession(state, session);
    if (!s)
        return nullptr;
    const auto it = s->lexicons.find(lexicon);
    return it == s->lexicons.end() ? nullptr : &it->second;
}

QString lowerFirst(const QString& word)
{
    if (word.isEmpty())
        return word;
    return word.left(1).toLower() + word.mid(1);
}

} // namespace

// Ids run from 0 to 32767 and then start again at 0.
int Spell_OpenSession()
{
    SpellEngineState& state = spellState();
    std::lock_guard<std::mutex> guard(state.lock);
    const int id = state.nextSession;
    state.nextSession = state.nextSession == 0x7fff ? 0 : state.nextSession + 1;
    state.sessions[id] = SpellSessionState();
    return id;
}

// Dictionaries outlive the session, as the cache holds its own reference. A check already running
// on another thread keeps its copied pointers and can finish.
int Spell_CloseSession(int session)
{
    SpellEngineState& state = spellState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.sessions.erase(session) ? 0 : -1;
}

// Returns the new lexicon's id, -1 for an unknown session or empty path, or -2 if the dictionary
// cannot be loaded. The extension alone decides between dictionary and word list.
int Spell_OpenLex(int session, const QString& path, long)
{
    SpellEngineState& state = spellState();
    std::unique_lock<std::mutex> guard(state.lock);
    if (!findSession(state, session) || path.isEmpty())
        return -1;
    SpellLexicon lexicon;
    if (isDictionaryPath(path)) {
        // The absolute path is the key, so relative and absolute spellings of one file lead to the
        // same cached dictionary.
        const QString key = QFileInfo(path).absoluteFilePath();
        auto& cached = state.dictionaries[key];
        if (!cached) {
            // Loading takes a while: other sessions go on meanwhile.
            guard.unlock();
            std::shared_ptr<SpellDictionary> loaded = loadDictionary(key);
            guard.lock();
            // The slot is looked up afresh, because another thread may have filled or erased it
            // while the lock was released. If two threads loaded the same file, the first one
            // stored is kept and the other copy is discarded.
            auto& slot = state.dictionaries[key];
            if (!slot)
                slot = loaded;
        }
        lexicon.dictionary = state.dictionaries[key];
        if (!lexicon.dictionary) {
            // Removing the empty entry keeps failures out of the cache, so a later call tries the
            // files again.
            state.dictionaries.erase(key);
            return -2;
        }
    } else {
        lexicon.list = readUserList(path);
    }
    // The session is sought a second time because it may have been closed during loading, which
    // makes any earlier pointer unusable. The dictionary stays cached in that case.
    SpellSessionState* s = findSession(state, session);
    if (!s)
        return -1;
    const int id = s->nextLexicon++;
    s->lexicons[id] = std::move(lexicon);
    return id;
}

int Spell_CloseLex(int session, int lexicon)
{
    SpellEngineState& state = spellState();
    std::lock_guard<std::mutex> guard(state.lock);
    SpellSessionState* s = findSession(state, session);
    return s && s->lexicons.erase(lexicon) ? 0 : -1;
}

// Works on word lists only. The file is rewritten at once; -3 means that this failed, and the list
// in memory is empty by then either way.
int Spell_ClearLex(int session, int lexicon)
{
    SpellEngineState& state = spellState();
    std::lock_guard<std::mutex> guard(state.lock);
    SpellLexicon* lex = findLexicon(state, session, lexicon);
    if (!lex || !lex->list)
        return -1;
    lex->list->words.clear();
    lex->list->index.clear();
    return writeUserList(*lex->list) ? 0 : -3;
}

// option is a bit mask and value only says on or off. With options 5, option 4 and value 0, the
// result is 1.
int Spell_SetOption(int session, std::uint32_t option, std::uint32_t value)
{
    SpellEngineState& state = spellState();
    std::lock_guard<std::mutex> guard(state.lock);
    SpellSessionState* s = findSession(state, session);
    if (!s)
        return -1;
    if (value)
        s->options |= option;
    else
        s->options &= ~option;
    return 0;
}

// Returns 0 for a word that is accepted or ignored, 1 for one that no lexicon accepts, and -1 for
// an unknown session. Options and word lists are consulted first, under the global lock;
// dictionaries are only collected there and asked after it is released. The copied shared pointers
// keep them alive meanwhile.
int Spell_CheckWord(int session, const QString& word, char16_t*, int)
{
    std::vector<std::shared_ptr<SpellDictionary>> dictionaries;
    {
        SpellEngineState& state = spellState();
        std::lock_guard<std::mutex> guard(state.lock);
        SpellSessionState* s = findSession(state, session);
        if (!s)
            return -1;
        if (isIgnoredWord(word, s->options))
            return 0;
        // Lets a listed "kernel" also accept "Kernel" at the start of a sentence. It does not work
        // in reverse: a listed "Kernel" does not accept "kernel".
        const QString lowered = lowerFirst(word);
        for (const auto& [id, lexicon] : s->lexicons) {
            if (lexicon.list && (lexicon.list->index.count(word) || lexicon.list->index.count(lowered)))
                return 0;
            if (lexicon.dictionary)
                dictionaries.push_back(lexicon.dictionary);
        }
    }
    for (const auto& dictionary : dictionaries) {
        const std::string encoded = dictionary->Encode(word);
        if (encoded.empty())
            continue;
        if (dictionary->Spell(encoded))
            return 0;
    }
    return 1;
}

// Fills buffer with NUL-terminated suggestions, closed by an empty string, and returns how many
// were written. size counts char16_t units, and scores, if given, needs room for count entries.
// Session options and word lists play no part here.
int Spell_Suggest(int session, const QString& word, int, char16_t* buffer, int size, int* scores, int count)
{
    if (!buffer || size < 1)
        return -1;
    // Done before the session lookup, so the caller finds an empty list in the buffer even when
    // that fails.
    buffer[0] = 0;
    std::vector<std::shared_ptr<SpellDictionary>> dictionaries;
    {
        SpellEngineState& state = spellState();
        std::lock_guard<std::mutex> guard(state.lock);
        SpellSessionState* s = findSession(state, session);
        if (!s)
            return -1;
        for (const auto& [id, lexicon] : s->lexicons) {
            if (lexicon.dictionary)
                dictionaries.push_back(lexicon.dictionary);
        }
    }
    std::vector<QString> found;
    // Dictionaries are asked in the order their lexicons were opened, and a later one only if the
    // earlier ones found fewer than count.
    for (const auto& dictionary : dictionaries) {
        if (int(found.size()) >= count)
            break;
        const std::string encoded = dictionary->Encode(word);
        if (encoded.empty())
            continue;
        std::vector<std::string> suggestions;
        {
            // This call goes to Hunspell directly, not through Spell, so it must take the
            // dictionary's lock itself. Decoding can then happen outside it.
            std::lock_guard<std::mutex> guard(dictionary->lock);
            suggestions = dictionary->hunspell->suggest(encoded);
        }
        for (const std::string& s : suggestions) {
            const QString text = dictionary->Decode(s);
            if (int(found.size()) < count && !text.isEmpty() && std::find(found.begin(), found.end(), text) == found.end())
                found.push_back(text);
        }
    }
    int used = 0;
    int given = 0;
    for (const QString& text : found) {
        // Room for this one, its NUL and the closing empty string.
        if (used + int(text.size()) + 2 > size)
            break;
        std::copy(text.utf16(), text.utf16() + text.size(), buffer + used);
        used += int(text.size());
        buffer[used++] = 0;
        if (scores)
            scores[given] = 100 - given;
        ++given;
    }
    buffer[used] = 0;
    return given;
}

// Returns 0 when the word is in the list afterwards, -1 for a refused word, action or lexicon, and
// -3 when the file could not be written. A word already present causes no write.
int Spell_AddToLex(int session, int lexicon, const QString& word, int action, const QString&)
{
    if (action != kSpellActionAccept || !isValidUserWord(word))
        return -1;
    SpellEngineState& state = spellState();
    std::lock_guard<std::mutex> guard(state.lock);
    SpellLexicon* lex = findLexicon(state, session, lexicon);
    if (!lex || !lex->list)
        return -1;
    if (lex->list->index.count(word))
        return 0;
    lex->list->words.push_back(word);
    lex->list->index.insert(word);
    if (writeUserList(*lex->list))
        return 0;
    // Undoes the addition so that memory matches what is on disk. pop_back removes the right word
    // because the lock has been held since it was appended.
    lex->list->words.pop_back();
    lex->list->index.erase(word);
    return -3;
}

namespace {

// Builds the list as Spell_GetLex hands it out: each word with a tab and "i", ended by NUL, and
// one more NUL at the end. A list holding only "ab" takes 5+1=6 units, an empty list 1.
QString userListEntries(const SpellUserList& list)
{
    QString out;
    for (const QString& word : list.words) {
        out += word;
        out += QLatin1String("\ti");
        out += QChar(0);
    }
    out += QChar(0);
    return out;
}

} // namespace

// The size is in char16_t units and includes the closing NUL, so it is the buffer length
// Spell_GetLex needs. Each output pointer may be null.
int Spell_GetLexInfo(int session, int lexicon, long* size, int* format, int* language)
{
    SpellEngineState& state = spellState();
    std::lock_guard<std::mutex> guard(state.lock);
    SpellLexicon* lex = findLexicon(state, session, lexicon);
    if (!lex || !lex->list)
        return -1;
    if (size)
        *size = long(userListEntries(*lex->list).size());
    if (format)
        *format = 0;
    if (language)
        *language = 0;
    return 0;
}

int Spell_GetLex(int session, int lexicon, char16_t* buffer, long size)
{
    SpellEngineState& state = spellState();
    std::lock_guard<std::mutex> guard(state.lock);
    SpellLexicon* lex = findLexicon(state, session, lexicon);
    if (!lex || !lex->list || !buffer)
        return -1;
    const QString entries = userListEntries(*lex->list);
    // The list may have grown since the caller asked for its size, so the length is tested again;
    // on -4 the buffer is left untouched.
    if (long(entries.size()) > size)
        return -4;
    std::copy(entries.utf16(), entries.utf16() + entries.size(), buffer);
    return 0;
}

int Spell_LoadedDictionaryCount()
{
    SpellEngineState& state = spellState();
    std::lock_guard<std::mutex> guard(state.lock);
    // Null entries are left out because Spell_OpenLex puts an empty slot in the map before it
    // releases the lock to load.
    return int(std::count_if(state.dictionaries.begin(), state.dictionaries.end(),
                             [](const auto& entry) { return entry.second != nullptr; }));
}
