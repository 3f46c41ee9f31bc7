/*
 * Merges the three metadata kinds into one list, keeping first places: XMP a, b and IPTC b, c give
 * a, b, c, and empty texts are dropped.
 */
#include "view/ImageKeywords.h"

#include "platform/img/ImageMetaData.h"

#include <algorithm>

std::vector<QString> GetImageKeywords(const QString& path)
{
    const ImageMetaData::KeywordTexts texts = ImageMetaData::ReadKeywordTexts(path);
    std::vector<QString> keywords;
    for (const std::vector<QString>* kind : {&texts.xmp, &texts.iptc, &texts.exif}) {
        for (const QString& text : *kind) {
            if (!text.isEmpty() && std::find(keywords.begin(), keywords.end(), text) == keywords.end())
                keywords.push_back(text);
        }
    }
    return keywords;
}
