// The font map's substitutes and its resolution order, and symbol-charset text in faces that are not symbol
// fonts.
#include "PrivateFontConfig.h"

#include "platform/fonts/FontMap.h"
#include "platform/fonts/SymbolCharset.h"

namespace {

class FontMapTest : public PrivateFontsTest {};

TEST_F(FontMapTest, MissingFacesTakeTheFirstInstalledSubstitute)
{
    OCFontMap map;
    const LOGFONTW requested = OCMakeLogFont(QStringLiteral("Old Brochure Face"), 700, false);
    OCMappedFonts& entry = map.GetMap(requested);
    EXPECT_EQ(entry.GetRequested().GetState(), OCMappedFont::kMissing);
    EXPECT_EQ(entry.GetRequested().GetFullFace(), QStringLiteral("Old Brochure Face Bold"));
    ASSERT_EQ(entry.GetSize(), 1);   // the default substitute, an installed face
    EXPECT_TRUE(OCFontMap::IsInstalled(entry.GetAt(0).GetLogFont()));

    entry.Clear();
    entry.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("Not Installed Either"), 700)));
    entry.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("DejaVu Serif"), 700)));
    entry.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("Liberation Sans"), 700)));
    const OCFontResolution r = map.Resolve(requested);
    ASSERT_TRUE(r.face);
    EXPECT_EQ(r.face->GetFamily(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(r.face->IsSyntheticBold());
    EXPECT_TRUE(r.missing);   // still listed as missing for the document
    EXPECT_EQ(OCFont(requested, &map).GetFace(), r.face);

    // The same entry answers however the name is written; a different weight is another entry.
    EXPECT_EQ(&map.GetMap(OCMakeLogFont(QStringLiteral("old brochure face"), 800)), &entry);
    EXPECT_EQ(map.Find(OCMakeLogFont(QStringLiteral("Old Brochure Face"), 400)), nullptr);
    EXPECT_EQ(map.GetSize(), 1);
}

TEST_F(FontMapTest, AnEntryStaysWhereItIsWhileLaterFacesAreAddedOrAnEarlierOneGoes)
{
    OCFontMap map;
    map.GetMap(OCMakeLogFont(QStringLiteral("First Gone Face")));
    OCMappedFonts& kept = map.GetMap(OCMakeLogFont(QStringLiteral("Kept Face")));
    for (int i = 0; i < 64; ++i)
        map.GetMap(OCMakeLogFont(QStringLiteral("Later Face %1").arg(i)));
    map.Remove(0);
    EXPECT_EQ(&map.GetMap(OCMakeLogFont(QStringLiteral("Kept Face"))), &kept);
    EXPECT_EQ(&map.GetAt(0), &kept);
    EXPECT_EQ(kept.GetRequested().GetFullFace(), QStringLiteral("Kept Face"));
}

TEST_F(FontMapTest, InstalledFacesIgnoreTheMap)
{
    OCFontMap map;
    const LOGFONTW installed = OCMakeLogFont(QStringLiteral("DejaVu Sans"));
    OCMappedFonts& entry = map.GetMap(installed);
    EXPECT_EQ(entry.GetRequested().GetState(), 0);
    EXPECT_EQ(entry.GetSize(), 0);
    entry.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("DejaVu Serif"))));
    const OCFontResolution r = map.Resolve(installed);
    ASSERT_TRUE(r.face);
    EXPECT_EQ(r.face->GetFamily(), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(r.missing);
}

TEST(MappedFontsTest, SubstitutesMoveAndGo)
{
    OCMappedFonts entry(OCMappedFont(OCMakeLogFont(QStringLiteral("Gone"))));
    for (const char* name : {"A", "B", "C", "D"})
        entry.Add(OCMappedFont(OCMakeLogFont(QString::fromLatin1(name))));
    const auto order = [&entry] {
        QString names;
        for (int i = 0; i < entry.GetSize(); ++i)
            names += entry.GetAt(i).GetFaceName();
        return names;
    };
    struct Case {
        int index;
        int step;
        const char* after;
    };
    const Case kMoves[] = {{0, 1, "BACD"}, {3, -2, "BDAC"}, {1, 10, "BACD"}, {2, -10, "CBAD"}, {9, 1, "CBAD"}, {0, 0, "CBAD"}};
    for (const Case& c : kMoves) {
        entry.MoveBy(c.index, c.step);
        EXPECT_EQ(order(), QString::fromLatin1(c.after)) << c.index << " by " << c.step;
    }
    EXPECT_EQ(entry.Find(OCMakeLogFont(QStringLiteral("b"))), 1);
    EXPECT_EQ(entry.Find(OCMakeLogFont(QStringLiteral("B"), 700)), -1);
    entry.Delete(1);
    entry.Delete(-1);
    entry.Delete(7);
    EXPECT_EQ(order(), QStringLiteral("CAD"));
    entry.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("E"))), true);
    EXPECT_EQ(order(), QStringLiteral("ECAD"));
}

TEST_F(FontMapTest, TheStoredFormKeepsEveryEntryAndRefusesWhatIsNotAMap)
{
    OCFontMap map;
    OCMappedFonts& gone = map.GetMap(OCMakeLogFont(QStringLiteral("Old Brochure Face"), 700, true));
    gone.Clear();
    gone.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("DejaVu Serif"), 700, true)));
    gone.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("Liberation Sans"))));
    LOGFONTW symbol = OCMakeLogFont(QStringLiteral("Gone Symbols"));
    symbol.lfCharSet = 2;
    const OCFontMap::Panose panose {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    map.GetMap(symbol, &panose).Clear();
    map.GetMap(OCMakeLogFont(QStringLiteral("DejaVu Sans")));   // installed: no substitutes

    const QByteArray stored = map.ToArchive();
    ASSERT_FALSE(stored.isEmpty());
    OCFontMap read;
    ASSERT_TRUE(read.FromArchive(stored));
    ASSERT_EQ(read.GetSize(), 3);
    const OCMappedFonts& first = read.GetAt(0);
    EXPECT_EQ(first.GetRequested().GetFullFace(), QStringLiteral("Old Brochure Face Bold Italic"));
    EXPECT_EQ(first.GetRequested().GetState(), OCMappedFont::kMissing);
    ASSERT_EQ(first.GetSize(), 2);
    EXPECT_EQ(first.GetAt(0).GetFullFace(), QStringLiteral("DejaVu Serif Bold Italic"));
    EXPECT_EQ(first.GetAt(1).GetFullFace(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(read.GetAt(1).GetRequested().GetLogFont().lfCharSet, 2);
    EXPECT_EQ(read.GetAt(1).GetSize(), 0);
    EXPECT_EQ(read.GetAt(2).GetRequested().GetState(), 0);

    struct Bad {
        const char* name;
        QByteArray bytes;
    };
    const Bad bad[] = {
        {"empty", QByteArray()},
        {"not an archive", QByteArray("Font Map")},
        {"cut short", stored.left(stored.size() / 2)},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        OCFontMap kept;
        kept.GetMap(OCMakeLogFont(QStringLiteral("DejaVu Sans")));
        EXPECT_FALSE(kept.FromArchive(b.bytes));
        EXPECT_EQ(kept.GetSize(), 1) << "a map that fails to read keeps its entries";
    }
}

TEST(SymbolCharsetTest, SymbolCodePointsBecomeUnicode)
{
    struct Case {
        const char* face;
        char32_t ch;
        char32_t unicode;   // 0: none
    };
    const Case kCases[] = {
        {"Symbol", 0xB7, U'\u2022'},   {"Symbol", 0xF0B7, U'\u2022'}, {"Symbol", 0x61, U'\u03B1'},
        {"Symbol", 0x57, U'\u03A9'},   {"Symbol", 0x31, U'1'},        {"Symbol", 0xFF, 0},
        {"Wingdings", 0x6C, U'\u25CF'}, {"wingdings", 0xF0A7, U'\u25AA'}, {"Wingdings", 0xD8, U'\u27A2'},
        {"Wingdings", 0x41, 0},        {"Symbol", 0x100, 0},          {"Symbol", 0x10, 0},
    };
    for (const Case& c : kCases) {
        const std::optional<char32_t> mapped = OCSymbolToUnicode(QString::fromLatin1(c.face), c.ch);
        EXPECT_EQ(mapped.value_or(0), c.unicode) << c.face << " " << std::hex << unsigned(c.ch);
    }
}

TEST_F(FontMapTest, SymbolCharsetTextInAPlainFaceIsMarkedForMapping)
{
    LOGFONTW symbol = OCMakeLogFont(QStringLiteral("Symbol"));
    symbol.lfCharSet = 2;
    const OCFontResolution r = OCResolveFont(symbol);
    ASSERT_TRUE(r.face);
    EXPECT_TRUE(r.mapSymbols);
    EXPECT_TRUE(r.missing);
    EXPECT_NE(r.face->GetGlyphIndex(*OCSymbolToUnicode(QStringLiteral("Symbol"), 0xB7)), 0u);
    EXPECT_FALSE(OCResolveFont(OCMakeLogFont(QStringLiteral("Symbol"))).mapSymbols);
}

} // namespace
