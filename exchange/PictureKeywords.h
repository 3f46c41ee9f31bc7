#pragma once
// The keywords a picture file carries, as the tags of the asset made from it.
#include "platform/img/ImageMetaData.h"

#include <QString>

#include <vector>

// Each keyword once, first place kept, in this order: the XMP keywords, the IPTC keywords, the EXIF texts.
std::vector<QString> MergePictureKeywords(const ImageMetaData::KeywordTexts& texts);
// The keywords of the picture file; none when it has none or cannot be read.
std::vector<QString> ReadPictureKeywords(const QString& path);
