// The Spell Checker on a 25,000-word project with the installed English dictionary: each step to the next
// problem (Ignore: find it, show it, select it on the page), against the checker's FindNextError walking the same
// text alone in the same run (goal: a step under 50 ms).
#include "bench/BenchSupport.h"
#include "dialogs/SpellCheckerDlg.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "text/SpellChecker.h"
#include "text/TextAtt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

constexpr int kWords = 25000;
constexpr int kPerParagraph = 100;

QString BenchText(int count)
{
    // Three of the 24 entries are misspelt (teh, recieve, wich), so about one word in eight is a
    // problem: some 3,125 in a text of 25,000 words. Changing the list changes how far apart the
    // problems lie, and with it both measured times.
    static const char* const kWordList[] = {"the",     "quick",  "brown",   "fox",     "jumps",    "over",
                                            "lazy",    "dog",    "album",   "pages",   "with",     "photos",
                                            "garden",  "summer", "winter",  "friends", "wedding",  "card",
                                            "teh",     "recieve", "wich",   "memories", "birthday", "family"};
    // The seed is fixed and the generator's raw output is reduced with %, so the same count gives
    // the same text on any standard library. A std distribution would not promise that.
    std::mt19937 random(7u);
    QString text;
    for (int i = 0; i < count; ++i) {
        // The separator goes before a word, so the text ends without one. Word 100 follows a
        // newline and word 101 a space, which splits 25,000 words into 250 paragraphs.
        if (i > 0)
            text += (i % kPerParagraph == 0) ? QLatin1Char('\n') : QLatin1Char(' ');
        text += QString::fromLatin1(kWordList[random() % std::size(kWordList)]);
    }
    return text;
}

struct BenchProject {
    CVantilDoc document;
    CPtr<CBaseDo> object;
    // The text is set and the object is in the layer before RegisterStories runs, so the document
    // already holds the story when it registers them. The object is kept as a member because both
    // benchmarks reach the text through it.
    BenchProject()
    {
        const CPtr<CSpread> spread = MakePtr<CSpread>();
        document.InsertSpread(0, spread);
        spread->SetDocument(&document);
        auto text = MakePtr<CArtTextDo>();
        text->SetText(BenchText(BenchSize(kWords)));
        object = CPtr<CBaseDo>(text.get());
        spread->GetLayer(0)->AddObject(object);
        document.RegisterStories();
    }
};

BenchProject& TheProject()
{
    // Built at the first call from a benchmark, which comes after main has made the QApplication
    // and opened the registry. A plain global would be built before either.
    static BenchProject project;
    return project;
}

// Averages in milliseconds that the two benchmarks leave for main's closing line. They stay 0 when
// a benchmark is filtered out or meets no problem.
double s_stepMs = 0;
double s_findMs = 0;

void BM_FindNextErrorAlone(benchmark::State& state)
{
    BenchProject& project = TheProject();
    CSpellChecker& checker = *project.document.GetSpellChecker();
    Lettrix::CStory& story = project.object->GetTextAtts()->GetStory();
    QElapsedTimer timer;
    double total = 0;
    long long found = 0;
    for (auto _ : state) {
        timer.start();
        for (int p = 0; p < story.GetParagraphCount(); ++p) {
            // The checker is started afresh at each paragraph, and the inner loop then calls
            // FindNextError until it returns false, so the walk covers the whole story without any
            // dialog.
            checker.SetCheckStart(story.GetParagraph(p));
            while (checker.FindNextError())
                ++found;
        }
        total += double(timer.nsecsElapsed()) / 1e6;
    }
    // Both total and found run on over the iterations, so their quotient is the time for one
    // problem. The counter divides by the iterations instead: three passes with 9,000 finds in
    // total report 3,000 problems.
    s_findMs = found ? total / double(found) : 0;
    state.counters["problems"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_FindNextErrorAlone)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_DialogNextProblem(benchmark::State& state)
{
    BenchProject& project = TheProject();
    project.document.GetSelection()->SelectOnly(project.object);
    CSpellCheckerDlg dialog(&project.document, project.document.GetSelection(), nullptr, nullptr);
    double total = 0;
    long long steps = 0;
    // The benchmark loop runs inside the modal hook, because DoModal does not return until the
    // dialog ends. The lambda captures locals by reference, so it must not stay installed after
    // this function; the previous hook is put back below.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        QElapsedTimer timer;
        for (auto _ : state) {
            timer.start();
            dialog.OnIgnore();
            total += double(timer.nsecsElapsed()) / 1e6;
            ++steps;
            // When a step leaves the checking state, OnIgnore is called once more before the next
            // timed step. That call comes after the timer was read, so it is in neither total nor
            // steps, although the benchmark's own iteration time includes it.
            if (dialog.GetState() != CSpellCheckerDlg::kChecking)
                dialog.OnIgnore();
        }
        // Ends the dialog once the iterations are used up, so that DoModal can return.
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    CDialog::SetModalHook(previous);
    s_stepMs = steps ? total / double(steps) : 0;
}
BENCHMARK(BM_DialogNextProblem)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(500));

} // namespace

int main(int argc, char** argv)
{
    // Settings of the bench's own, so that the user's are never touched.
    QTemporaryDir home;
    // Set before the QApplication and the registry exist, so that the stores opened by Init
    // already see these folders. The temporary folder is declared before app and is therefore
    // removed after it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    QApplication app(argc, argv);
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("MivoraBench"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    const int result = RunBenchmarksAndReportPeak(argc, argv, "Peak memory with the Spell Checker (ru_maxrss)");
    // The guard avoids dividing by zero when FindNextError was filtered out or found nothing.
    if (s_findMs > 0)
        std::printf("Next problem: %.3f ms a step, FindNextError alone %.3f ms a problem: %.2fx\n", s_stepMs, s_findMs,
                    s_stepMs / s_findMs);
    return result;
}
