#pragma once
// The keywords of a picture file, from its XMP, IPTC and EXIF metadata in that order, each listed once (exact
// comparison) at its first place. A kind of metadata that cannot be read is skipped; a file without any, or
// with corrupt metadata, has no keywords.
#include <QString>

#include <vector>

std::vector<QString> GetImageKeywords(const QString& path);
