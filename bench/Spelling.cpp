// Spelling: a 25,000-word English text checked again whole by the document's checker (RecheckAll, with the
// installed English dictionary) and the same words through Hunspell's spell alone; one word typed at the end
// of a 250-word frame with auto-correct and checking as the user types; the resident size with one and with
// three documents open (the dictionary is loaded once per process).
#include "bench/BenchSupport.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/SpellEngine.h"
#include "platform/textengine/Story.h"
#include "document/AutoCorrector.h"
#include "text/SpellChecker.h"
#include "text/TextAtt.h"

#include <benchmark/benchmark.h>
#include <hunspell.hxx>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCheckedWords = 25000;
constexpr int kFrameWords = 250;

// Ordinary words with a few slips among them, as typed text has.
QStringList SpellingBenchWords(int count, unsigned seed)
{
    // Of the 36 entries, four are slips (teh, recieve, wich, beautful), so about one word in nine
    // is misspelt: some 2,800 of 25,000. With so few distinct words, each comes up nearly 700
    // times in the long text.
    static const char* const kWordList[] = {
        "the",     "quick",    "brown",   "fox",     "jumps",   "over",    "lazy",    "dog",      "while",
        "printing", "album",   "pages",   "with",    "photos",  "and",     "borders", "of",       "many",
        "colors",  "card",     "calendar", "festive", "greeting", "family", "holiday", "birthday", "garden",
        "teh",     "recieve",  "wich",    "beautful", "memories", "summer", "winter",  "friends",  "wedding"};
    // The standard fixes the output of mt19937 for a given seed, and the plain modulo adds nothing
    // library-specific, so a seed gives the same words on every run. The two 25,000-word
    // benchmarks rely on this: both pass seed 7 and so check identical words.
    std::mt19937 random(seed);
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QString::fromLatin1(kWordList[random() % std::size(kWordList)]);
    return words;
}

// Puts the separator before each word but the first, so the text ends on a word, with no trailing
// space or empty paragraph. With 250 words and 80 per paragraph, breaks fall before words 80, 160
// and 240 (counted from 0), giving three paragraphs of 80 words and one of 10. perParagraph must
// not be zero.
QString JoinInParagraphs(const QStringList& words, int perParagraph)
{
    QString text;
    for (int i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += (i % perParagraph == 0) ? QLatin1Char('\n') : QLatin1Char(' ');
        text += words[i];
    }
    return text;
}

// A document with one text object holding the text, its story in the document's root.
struct SpellingBenchDocument {
    // Declared before object, so it is destroyed after it: the reference to the text object is
    // released while the document still exists.
    std::unique_ptr<CVantilDoc> document = std::make_unique<CVantilDoc>();
    CPtr<CBaseDo> object;

    explicit SpellingBenchDocument(const QString& text, bool frame)
    {
        const CPtr<CSpread> spread = MakePtr<CSpread>();
        document->InsertSpread(0, spread);
        spread->SetDocument(document.get());
        if (frame) {
            auto f = MakePtr<CFrameTextDo>(0);
            // At 72,000 units an inch this is a frame 5 inches wide and 10 high.
            f->FitShapeToRect(CRect(0, 0, 5 * 72000, 10 * 72000), O2DLtGeneral());
            f->GetTextAtts()->SetText(text);
            object = CPtr<CBaseDo>(f.get());
        } else {
            auto a = MakePtr<CArtTextDo>();
            a->SetText(text);
            object = CPtr<CBaseDo>(a.get());
        }
        spread->GetLayer(0)->AddObject(object);
        // Comes last, when the text is set and the object already lies in a layer of the
        // document's spread.
        document->RegisterStories();
    }
    Lettrix::CStory& Story() { return object->GetTextAtts()->GetStory(); }
};

// Times of the latest pass of each benchmark, overwritten by every iteration, so main compares the
// last passes and not averages. Zero means that the benchmark has not run.
double g_recheckMs = 0.0;
double g_hunspellMs = 0.0;

void BM_RecheckAll25000Words(benchmark::State& state)
{
    SpellingBenchDocument doc(JoinInParagraphs(SpellingBenchWords(kCheckedWords, 7u), 100), false);
    CSpellChecker& checker = *doc.document->GetSpellChecker();
    // The first check loads the dictionary and composes the text: the bench measures checking again.
    checker.RecheckAll(doc.document.get());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        checker.RecheckAll(doc.document.get());
        g_recheckMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
}
BENCHMARK(BM_RecheckAll25000Words)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_HunspellSpell25000Words(benchmark::State& state)
{
    const Lettrix::ProofReaderLanguage* english =
        Lettrix::ProofReaderLanguages::GetInstance()->Get(std::int32_t(Lettrix::LanguageCode::EnglishUS));
    if (!english) {
        state.SkipWithError("no English dictionary installed");
        return;
    }
    QString aff = english->GetDictionaryPath();
    // Relies on the dictionary path ending in a dot and three letters: a name such as "en.dic"
    // becomes "en.aff". Hunspell takes the affix file first, then the word list.
    aff.replace(aff.size() - 4, 4, QStringLiteral(".aff"));
    Hunspell hunspell(QFile::encodeName(aff).constData(), QFile::encodeName(english->GetDictionaryPath()).constData());
    // Converted before the timed loop, so that the loop measures spell and not the change from
    // QString to UTF-8.
    std::vector<std::string> words;
    for (const QString& word : SpellingBenchWords(kCheckedWords, 7u))
        words.push_back(word.toStdString());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int wrong = 0;
        for (const std::string& word : words)
            wrong += hunspell.spell(word) ? 0 : 1;
        benchmark::DoNotOptimize(wrong);
        g_hunspellMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
}
BENCHMARK(BM_HunspellSpell25000Words)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_TypeOneWordInA250WordFrame(benchmark::State& state)
{
    SpellingBenchDocument doc(JoinInParagraphs(SpellingBenchWords(kFrameWords, 11u), 80), true);
    CVantilDoc& document = *doc.document;
    Lettrix::CRoot& root = *document.GetTextRoot();
    auto selection = MakePtr<Lettrix::CSelection>(&doc.Story());
    root.SetCurrentSelection(selection.get());
    // Composes the whole text before timing starts, so the first keystroke does not bear that
    // cost.
    root.FullUpdate(false);
    AutoCorrector& engine = *document.GetAutoCorrector();
    // The closing space is a keystroke like the others, so every iteration also covers the moment
    // a word ends. The document is kept between iterations: 50 of them make 400 keystrokes into
    // the same story.
    const QString word = QStringLiteral("greting ");
    for (auto _ : state) {
        for (const QChar key : word) {
            // Taken anew for each key and held to the end of the loop body, so the update below
            // still runs under it.
            Lettrix::StoryRootLock lock(root);
            engine.SetSelection(selection.get());
            // When PreOnChar returns true the insert command is skipped and only OnChar follows.
            // Otherwise the character is inserted first, so that OnChar runs with it already in
            // the story.
            if (engine.PreOnChar(key.unicode(), 1, 0, 0)) {
                engine.OnChar(key.unicode(), 1, 0, 0);
            } else {
                document.DoTextCommand(MakePtr<Lettrix::CCmdInsertText>(QString(key)), selection.get());
                engine.OnChar(key.unicode(), 1, 0, 0);
            }
            // Checking as the user types: the typed word's paragraph is checked and composed again.
            root.FastUpdate();
        }
    }
}
BENCHMARK(BM_TypeOneWordInA250WordFrame)->Iterations(50)->Unit(benchmark::kMicrosecond);

void ReportDocumentMemory()
{
    const double before = ResidentMB();
    // Keeps every document alive until the last reading; otherwise the figure for three would not
    // hold all three.
    std::vector<std::unique_ptr<SpellingBenchDocument>> documents;
    double one = 0.0;
    for (int i = 0; i < 3; ++i) {
        documents.push_back(std::make_unique<SpellingBenchDocument>(JoinInParagraphs(SpellingBenchWords(kFrameWords, 20u + i), 80), true));
        documents.back()->document->GetSpellChecker()->RecheckAll(documents.back()->document.get());
        // Read after the first check, so this figure includes the loaded dictionary, and the step
        // from one to three shows what two more documents add.
        if (i == 0)
            one = ResidentMB();
    }
    const double three = ResidentMB();
    std::printf("Resident size: %.1f MB before, %.1f MB with one document, %.1f MB with three documents "
                "(dictionaries loaded: %d)\n",
                before, one, three, Spell_LoadedDictionaryCount());
}

} // namespace

int main(int argc, char** argv)
{
    // Settings of the bench's own, so that the user's are never touched.
    QTemporaryDir home;
    // Must be set before the application object, the registry and the preferences are first used,
    // since paths worked out earlier would point to the user's own directories.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Mivora"));
    QCoreApplication::setApplicationName(QStringLiteral("MivoraBench"));
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("MivoraBench"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    // Checking as the user types is on, as the "AutoSpell" preference has it by default.
    CPreferences::Instance()->SetAutoSpell(true);
    // Runs ahead of the benchmarks, which would load the dictionary and enlarge the process before
    // the first reading.
    ReportDocumentMemory();
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    // Stays zero when a filter leaves the Hunspell benchmark out or no English dictionary is
    // found; the ratio is then not printed, which also avoids dividing by zero.
    if (g_hunspellMs > 0.0)
        std::printf("RecheckAll %.1f ms, Hunspell spell alone %.1f ms: %.2fx\n", g_recheckMs, g_hunspellMs,
                    g_recheckMs / g_hunspellMs);
    return result;
}
