#include "document/ClipboardPictureImport.h"

namespace ClipboardPicture {

std::vector<Attempt> AttemptsFor(int format)
{
    std::vector<Attempt> attempts;
    if (format == kAnyFormat || format == kEnhancedMetafile)
        attempts.push_back({kEnhancedMetafile, 0});
    if (format == kAnyFormat || format == kEnhancedMetafile || format == kMetafilePicture)
        attempts.push_back({kMetafilePicture, 0});
    if (format == kAnyFormat || format == kDeviceIndependentBitmap)
        attempts.push_back({kDeviceIndependentBitmap, 1});
    return attempts;
}

} // namespace ClipboardPicture
