/*
 * Builds two lists of named sheets, each closed by the same custom entry. Paper names come from
 * the string table with a built-in word to fall back on; screen sizes carry fixed names and are
 * converted from pixels to the units of OCPaperSize.
 */
#include "platform/common/OCPaperSizes.h"

#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kCustomPaperName = 598;
// One pixel at 96 per inch, in 1/72000 inch.
constexpr int kUnitsPerScreenPixel = 750;

struct PaperName {
    qint16 code;
    unsigned nameId;
    const char* fallback;   // when the string table lacks the id
};

// Row order is list order. Each code must be one that OCPaperSize::FromCode knows, or the name
// would stand beside an empty custom sheet.
constexpr PaperName kPaperNames[] = {
    {OCPaperSize::kLetter, 586, "Letter"}, {5, 587, "Legal"}, {3, 588, "Tabloid"}, {4, 589, "Ledger"},
    {8, 590, "A3"}, {OCPaperSize::kA4, 591, "A4"}, {11, 592, "A5"}, {13, 593, "B5"},
};

struct ScreenSize {
    const char* name;
    int width;   // pixels
    int height;
};

constexpr ScreenSize kScreenSizes[] = {
    {"640 x 480", 640, 480}, {"800 x 600", 800, 600}, {"1024 x 768", 1024, 768}, {"1280 x 720", 1280, 720},
    {"1920 x 1080", 1920, 1080},
};

QString PaperNameText(unsigned id, const char* fallback)
{
    // The fallback serves both a missing id and an id whose text is empty.
    const QString text = OCResString::Exists(id) ? LoadResString(id) : QString();
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

OCPaperSizes::Entry CustomEntry()
{
    // No row has code -1, so the lookup runs through to the custom name.
    return {OCPaperSizes::GetPaperNameFor(-1), OCPaperSize()};
}

} // namespace

std::vector<OCPaperSizes::Entry> OCPaperSizes::LoadDefaults()
{
    std::vector<Entry> entries;
    for (const PaperName& paper : kPaperNames)
        entries.push_back({PaperNameText(paper.nameId, paper.fallback), OCPaperSize::FromCode(paper.code)});
    entries.push_back(CustomEntry());
    return entries;
}

std::vector<OCPaperSizes::Entry> OCPaperSizes::LoadAnimationDefaults()
{
    std::vector<Entry> entries;
    for (const ScreenSize& screen : kScreenSizes) {
        // 640 x 480 pixels become 480000 x 360000 units; being wider than high, the sheet is
        // stored shorter side first and marked landscape.
        const CSize size(screen.width * kUnitsPerScreenPixel, screen.height * kUnitsPerScreenPixel);
        entries.push_back({QString::fromLatin1(screen.name), OCPaperSize::FromSize(size)});
    }
    entries.push_back(CustomEntry());
    return entries;
}

QString OCPaperSizes::GetPaperNameFor(int code)
{
    for (const PaperName& paper : kPaperNames) {
        if (paper.code == code)
            return PaperNameText(paper.nameId, paper.fallback);
    }
    return PaperNameText(kCustomPaperName, "Custom");
}
