// A picture's keywords as an asset's tags: the three kinds in order, each word once.
#include "exchange/PictureKeywords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PictureKeywords, TheThreeKindsComeInOrderEachWordOnce)
{
    // The arguments stand in the order in which the words are merged: xmp, iptc, exif.
    const auto texts = [](std::vector<QString> xmp, std::vector<QString> iptc, std::vector<QString> exif) {
        ImageMetaData::KeywordTexts t;
        t.xmp = std::move(xmp);
        t.iptc = std::move(iptc);
        t.exif = std::move(exif);
        return t;
    };
    const struct {
        const char* name;
        ImageMetaData::KeywordTexts in;
        std::vector<QString> out;
    } cases[] = {
        {"none", texts({}, {}, {}), {}},
        {"kinds in order", texts({"sea"}, {"sand"}, {"sun"}), {"sea", "sand", "sun"}},
        {"a word in two kinds stays where it came first", texts({"sea", "sky"}, {"sand", "sea"}, {"sky", "sun"}),
         {"sea", "sky", "sand", "sun"}},
        {"repeats within one kind", texts({"a", "a"}, {}, {"b", "b"}), {"a", "b"}},
        {"case tells words apart", texts({"Sea"}, {"sea"}, {}), {"Sea", "sea"}},
    };
    // A word keeps its first place and later copies are dropped: sea, sky, then sand, sea, then
    // sky, sun gives sea, sky, sand, sun. Words are compared exactly, so Sea and sea both stay.
    for (const auto& c : cases)
        EXPECT_EQ(MergePictureKeywords(c.in), c.out) << c.name;
}

TEST(PictureKeywords, AFileThatCannotBeReadHasNone)
{
    QTemporaryDir dir;
    // A missing file and an empty path both give an empty list, so a caller can't tell them from a
    // picture without keywords.
    EXPECT_TRUE(ReadPictureKeywords(dir.filePath(QStringLiteral("gone.png"))).empty());
    EXPECT_TRUE(ReadPictureKeywords(QString()).empty());
}
