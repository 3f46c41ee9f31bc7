#pragma once
// EmbeddedProfile: the colour profile a picture file carries, and the picture made over into sRGB, the space the
// program draws and prints in. A photo from a camera or phone set to a wider space (Adobe RGB, Display P3) looks
// dull and shifted when its numbers are drawn as sRGB; converting it once, when it is imported, mends that for
// every later decode, export and print.
#include <QByteArray>

#include <optional>

namespace OrvexGDI::EmbeddedProfile {

// The ICC profile of a JPEG (its APP2 segments, in order) or PNG (its iCCP chunk), read from the headers alone;
// none for other formats, no profile, or a damaged one.
std::optional<QByteArray> Read(const QByteArray& file);
// Whether the profile is an RGB profile that differs from sRGB (so that converting changes the colours).
bool NeedsConversion(const QByteArray& profile);
// The picture converted from profile into sRGB, turned upright as its EXIF says, encoded again in its own format
// (JPEG at high quality, PNG otherwise) without a profile; empty when it cannot be (no decode, an unusable
// profile). maxPixels bounds the decode: a larger picture is left alone.
QByteArray ConvertToSRgb(const QByteArray& file, const QByteArray& profile, long long maxPixels);

} // namespace OrvexGDI::EmbeddedProfile

namespace EmbeddedProfile = OrvexGDI::EmbeddedProfile;
