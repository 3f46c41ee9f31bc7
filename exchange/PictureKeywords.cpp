/*
 * Merges a picture's keyword lists into one without repeats. The comparison is exact, so "Sea" and
 * "sea" both stay; an unread or keyword-free file gives an empty list.
 */
#include "exchange/PictureKeywords.h"

#include <algorithm>

std::vector<QString> MergePictureKeywords(const ImageMetaData::KeywordTexts& texts)
{
    std::vector<QString> words;
    for (const std::vector<QString>* kind : {&texts.xmp, &texts.iptc, &texts.exif})
        for (const QString& word : *kind)
            if (std::find(words.begin(), words.end(), word) == words.end())
                words.push_back(word);
    return words;
}

std::vector<QString> ReadPictureKeywords(const QString& path)
{
    return MergePictureKeywords(ImageMetaData::ReadKeywordTexts(path));
}
