// The Options dialog of a project's view: making it with every page and its page tree and tearing it down again,
// with a user dictionary of 5,000 words that the dictionary page lists as the dialog opens.
#include "bench/ui/ViewBenchSupport.h"
#include "dialogs/OptionsManager.h"
#include "text/SpellChecker.h"

#include <QTemporaryDir>

#include <cstdio>

namespace {

void BM_OpenOptionsWithAllPages(benchmark::State& state)
{
    QTemporaryDir dir;
    CVantilDoc doc;
    AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
    std::unique_ptr<CVantilView> view = OpenBenchView(doc, 800, 600);
    CSpellChecker* checker = doc.GetSpellChecker();
    checker->SetUserDictionaryPath(dir.filePath(QStringLiteral("words.txt")));
    QStringList words;
    for (int i = 0; i < 5000; ++i)
        words << QStringLiteral("word%1x").arg(i);
    checker->SaveUserDictionary(words);

    // The dialog is made, its pages build their windows and read their values, and it is cancelled.
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) { dialog.OnCancel(); });
    for (auto _ : state) {
        OptionsManager options(view.get(), nullptr, OptionsManager::kSpellDictionaryPage);
        options.DoModal();
    }
    CDialog::SetModalHook(previous);
    CloseBenchView(doc, *view);
}
BENCHMARK(BM_OpenOptionsWithAllPages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
