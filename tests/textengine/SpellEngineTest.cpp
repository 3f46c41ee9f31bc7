// The spelling engine on a tiny Hunspell dictionary the test writes: checks, ignore options, suggestions and
// user word lists on disk.
#include "platform/textengine/SpellEngine.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace spell_engine_test {

// Writes x.aff and x.dic with the words; returns the .dic path.
QString WriteTinyDictionary(const QString& folder, const QString& name, const QStringList& words)
{
    // Hunspell pairs this file with the .dic of the same base name. SET UTF-8 has to agree with
    // the toUtf8 bytes written below, and TRY lists the characters Hunspell tries out when it
    // builds suggestions.
    WriteAll(folder + QLatin1Char('/') + name + QStringLiteral(".aff"),
             "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n");
    // A Hunspell .dic opens with its word count, then has one word to a line: the fixture's five
    // words give "5" and five lines.
    QByteArray dic = QByteArray::number(words.size()) + "\n";
    for (const QString& word : words)
        dic += word.toUtf8() + "\n";
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".dic");
    WriteAll(path, dic);
    return path;
}

bool IsMisspelt(int session, const QString& word)
{
    // Only bit 0 decides. A negative error code can have that bit set too (-1 has), so the checks
    // on failing calls look at the sign of the return value and do not go through this helper.
    return (Spell_CheckWord(session, word, nullptr, 0) & 1) != 0;
}

// Unpacks a list of strings that each end in a zero, with one more zero closing the list. For
// "hello" alone the buffer holds h e l l o 0 0: the read at 0 gives the word, pos becomes 6, and
// the zero there ends the loop.
QStringList Suggestions(int session, const QString& word, int count)
{
    // Filled with 0xffff and not with zeros, so the loop below can stop only at a terminator the
    // engine wrote itself, also when there are no suggestions.
    std::vector<char16_t> buffer(1024, 0xffff);
    const int given = Spell_Suggest(session, word, 100, buffer.data(), int(buffer.size()), nullptr, count);
    QStringList out;
    int pos = 0;
    while (buffer[std::size_t(pos)] != 0) {
        const QString s = QString::fromUtf16(buffer.data() + pos);
        out << s;
        pos += int(s.size()) + 1;
    }
    // The returned count and the strings actually found in the buffer have to agree.
    EXPECT_EQ(given, out.size());
    return out;
}

class SpellEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_dic = WriteTinyDictionary(m_dir.path(), QStringLiteral("tiny_TT"),
                                    {QStringLiteral("hello"), QStringLiteral("world"), QStringLiteral("lantern"),
                                     QStringLiteral("yellow"), QStringLiteral("Paris")});
        m_session = Spell_OpenSession();
        ASSERT_GE(m_session, 0);
        // A result of zero or more is a lexicon handle, which the user-list calls take later; a
        // negative one is a failure. The assertion keeps a test body from running without its
        // dictionary.
        ASSERT_GE(Spell_OpenLex(m_session, m_dic, 0), 0);
    }
    void TearDown() override { Spell_CloseSession(m_session); }

    QTemporaryDir m_dir;
    QString m_dic;
    // Stays -1 until SetUp opens a session. googletest calls TearDown even after a fatal failure
    // in SetUp, so that value can reach the close.
    int m_session = -1;
};

TEST_F(SpellEngineTest, WordsAreCheckedAgainstTheDictionaryAndTheIgnoreOptions)
{
    struct Case {
        const char* word;
        std::uint32_t option;
        bool misspelt;
    };
    // Each row with an option uses a form that is not in the dictionary, so false in the last
    // column means the option let the word through, not that it was found.
    const Case cases[] = {
        {"hello", 0, false},
        {"Hello", 0, false},          // capitalised form of a known word
        {"helo", 0, true},
        {"HELO", 0, true},
        {"HELO", SpellOption::IgnoreAllCapitals, false},
        {"Helo", SpellOption::IgnoreInitialCapital, false},
        {"Helo", SpellOption::IgnoreMixedCase, true},  // an initial capital is not mixed case
        {"hELo", SpellOption::IgnoreMixedCase, false},
        {"he2lo", 0, true},
        {"he2lo", SpellOption::IgnoreWithDigits, false},
        {"helo.example", SpellOption::IgnoreDomainNames, false},
        {"helo.", SpellOption::IgnoreDomainNames, true},   // a final full stop is no domain
        {"helo", 0x2000 | 0x4000 | 0x8000 | 0x100000, true},   // accepted bits that mean nothing here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Options are set on a session, so each row opens its own; in m_session the bits of one
        // row would still be on for the next.
        const int session = Spell_OpenSession();
        ASSERT_GE(Spell_OpenLex(session, m_dic, 0), 0);
        // Success is expected for option 0 and for the bits without effect as well.
        EXPECT_EQ(Spell_SetOption(session, c.option, 1), 0);
        EXPECT_EQ(IsMisspelt(session, QString::fromUtf8(c.word)), c.misspelt);
        Spell_CloseSession(session);
    }
}

TEST_F(SpellEngineTest, SuggestionsAreBoundedAndWithoutDuplicates)
{
    const QStringList all = Suggestions(m_session, QStringLiteral("helo"), 10);
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.front(), QStringLiteral("hello"));
    // removeDuplicates returns how many entries it took out, so 0 means there were none. It
    // changes the list it is called on, hence the copy: all is compared again below.
    EXPECT_EQ(QStringList(all).removeDuplicates(), 0);
    EXPECT_EQ(Suggestions(m_session, QStringLiteral("helo"), 1).size(), 1);
    EXPECT_TRUE(Suggestions(m_session, QStringLiteral("qqqqxxxx"), 10).isEmpty());
    // The same dictionary opened twice in one session gives each suggestion once.
    ASSERT_GE(Spell_OpenLex(m_session, m_dic, 0), 0);
    // Compares the order as well as the words, so a second copy of the dictionary may not
    // reshuffle the list either.
    const QStringList twice = Suggestions(m_session, QStringLiteral("helo"), 10);
    EXPECT_EQ(twice, all);
}

TEST_F(SpellEngineTest, ADictionaryIsLoadedOncePerProcess)
{
    // SetUp has already opened m_dic in m_session, so this count includes it and three more
    // sessions must leave it unchanged.
    const int before = Spell_LoadedDictionaryCount();
    for (int i = 0; i < 3; ++i) {
        const int session = Spell_OpenSession();
        EXPECT_GE(Spell_OpenLex(session, m_dic, 0), 0);
        Spell_CloseSession(session);
    }
    EXPECT_EQ(Spell_LoadedDictionaryCount(), before);
}

TEST_F(SpellEngineTest, UnreadableLexiconsAndUnknownSessionsFail)
{
    EXPECT_LT(Spell_OpenLex(m_session, m_dir.path() + QStringLiteral("/missing.dic"), 0), 0);
    // The word list itself is well formed; what makes the open fail is that no noaff.aff lies
    // beside it.
    WriteAll(m_dir.path() + QStringLiteral("/noaff.dic"), "1\nword\n");
    EXPECT_LT(Spell_OpenLex(m_session, m_dir.path() + QStringLiteral("/noaff.dic"), 0), 0);
    EXPECT_LT(Spell_OpenLex(12345, m_dic, 0), 0);
    EXPECT_LT(Spell_CheckWord(12345, QStringLiteral("hello"), nullptr, 0), 0);
    // A session with no lexicon accepts nothing.
    const int empty = Spell_OpenSession();
    EXPECT_TRUE(IsMisspelt(empty, QStringLiteral("hello")));
    Spell_CloseSession(empty);
}

TEST_F(SpellEngineTest, UserListsAcceptTheirWordsAndAreSavedAtOnce)
{
    const QString path = m_dir.path() + QStringLiteral("/user/words.txt");
    // Unlike missing.dic in the test above, a .txt path with no file behind it opens well and
    // gives an empty list.
    const int lexicon = Spell_OpenLex(m_session, path, 0);
    ASSERT_GE(lexicon, 0);
    EXPECT_FALSE(QFileInfo::exists(path));   // opening a missing list writes nothing
    EXPECT_TRUE(IsMisspelt(m_session, QStringLiteral("Mivora")));

    // The list was opened before its folder existed; the adds below write words.txt into it.
    QDir().mkpath(m_dir.path() + QStringLiteral("/user"));
    EXPECT_EQ(Spell_AddToLex(m_session, lexicon, QStringLiteral("Mivora"), kSpellActionAccept, QString()), 0);
    EXPECT_EQ(Spell_AddToLex(m_session, lexicon, QStringLiteral("grüße"), kSpellActionAccept, QString()), 0);
    EXPECT_FALSE(IsMisspelt(m_session, QStringLiteral("Mivora")));
    EXPECT_TRUE(IsMisspelt(m_session, QStringLiteral("mivora")));   // user words are exact
    // One line per entry: word, tab, i, newline, in UTF-8 and in the order added. The literal is
    // split before the e because a hex escape would otherwise take that letter as another digit.
    EXPECT_EQ(ReadAll(path), QByteArray("Mivora\ti\ngr\xc3\xbc\xc3\x9f" "e\ti\n"));

    // Other actions and words that cannot be list entries are refused.
    EXPECT_LT(Spell_AddToLex(m_session, lexicon, QStringLiteral("other"), 'c', QString()), 0);
    // Refused in turn: an empty word, one of 80 characters and one with a space inside. The list
    // read back below still holds just the two good entries.
    EXPECT_LT(Spell_AddToLex(m_session, lexicon, QString(), kSpellActionAccept, QString()), 0);
    EXPECT_LT(Spell_AddToLex(m_session, lexicon, QString(80, QChar('a')), kSpellActionAccept, QString()), 0);
    EXPECT_LT(Spell_AddToLex(m_session, lexicon, QStringLiteral("two words"), kSpellActionAccept, QString()), 0);

    long size = 0;
    ASSERT_EQ(Spell_GetLexInfo(m_session, lexicon, &size, nullptr, nullptr), 0);
    std::vector<char16_t> buffer(std::size_t(size), 0xffff);
    ASSERT_EQ(Spell_GetLex(m_session, lexicon, buffer.data(), size), 0);
    // The size counts UTF-16 units including the zeros: 8 + 1 for the first entry, 7 + 1 for the
    // second and 1 to close the list, 18 in all. Passing it on makes fromUtf16 read past the inner
    // zeros.
    EXPECT_EQ(QString::fromUtf16(buffer.data(), size), QStringLiteral("Mivora\ti") + QChar(0) + QStringLiteral("grüße\ti") + QChar(0) + QChar(0));

    // Clearing works on the list in memory and on the file, which is left with no bytes.
    EXPECT_EQ(Spell_ClearLex(m_session, lexicon), 0);
    EXPECT_TRUE(IsMisspelt(m_session, QStringLiteral("Mivora")));
    EXPECT_EQ(ReadAll(path), QByteArray());
}

TEST_F(SpellEngineTest, BadLinesOfAUserListAreSkippedAndTheFileLeftAlone)
{
    const QString path = m_dir.path() + QStringLiteral("/list.txt");
    // Bad here are the blank lines, the 120-character word, the word with a space, the action c
    // and the bytes that are not UTF-8. A line without tab and action, like bare, still counts,
    // and so does one ending in CR LF, like last.
    const QByteArray bytes = QByteArray("good\ti\n\n   \nbare\n") + QByteArray(120, 'x') + "\ti\nwith space\ti\n"
        + "other\tc\nbad\xff\xfe\ti\r\nlast\ti\r\n";
    WriteAll(path, bytes);
    const int lexicon = Spell_OpenLex(m_session, path, 0);
    ASSERT_GE(lexicon, 0);
    for (const char* word : {"good", "bare", "last"})
        EXPECT_FALSE(IsMisspelt(m_session, QString::fromLatin1(word))) << word;
    // "with" is looked up to show that the line "with space" is dropped whole and not cut at the
    // space.
    for (const char* word : {"other", "with"})
        EXPECT_TRUE(IsMisspelt(m_session, QString::fromLatin1(word))) << word;
    // Opening must not write a tidied copy back: skipped lines and CR LF endings are still there
    // byte for byte.
    EXPECT_EQ(ReadAll(path), bytes);
}

} // namespace spell_engine_test
