#pragma once
// Picture metadata (XMP, IPTC and EXIF) read from a file with exiv2, reduced to what the program uses: the
// keyword texts of each kind. Corrupt, unreadable or oversized metadata reads as none. Any thread.
#include <QString>

#include <vector>

namespace ImageMetaData {

struct KeywordTexts {
    // Whether each kind of metadata could be read at all.
    bool hasXmp = false;
    bool hasIptc = false;
    bool hasExif = false;
    // In file order, empty texts left out; duplicates kept.
    std::vector<QString> xmp;    // the XMP subject bag
    std::vector<QString> iptc;   // every "Iptc.Application2.Keywords" record
    std::vector<QString> exif;   // the keyword tag only, split at semicolons
};

// Reads the file's keyword texts; a file that cannot be read, or is no picture, gives an empty result.
KeywordTexts ReadKeywordTexts(const QString& path);

} // namespace ImageMetaData
