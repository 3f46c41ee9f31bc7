#pragma once
// The preview pictures of an installed pack laid out as the content shop serves them to remote packs: below a
// folder, one folder per pack (named by its id made safe), in it one folder per kind with a picture per asset
// ("k.wdp") and for most kinds a 256 x 256 thumbnail ("k_256x256.wdp"), the pack's preview from its first
// layout and the letters' group preview. Pictures are JPEG XR unless the caller writes them otherwise.
#include "platform/kernel/Ptr.h"

#include <QString>
#include <QStringList>

#include <functional>

class AssetPack;

namespace OrvexGDI {
class CLtBitmap;
}

namespace StreamedPreviews {

// Writes one picture to the path; false when it could not (a null picture included). Safe to call from several
// threads at once when the export is given more than one thread.
using PictureWriter = std::function<bool(const CPtr<OrvexGDI::CLtBitmap>& picture, const QString& path)>;
// JPEG XR through the filter manager: 32 bits, quality 30.
PictureWriter JpegXrWriter();

struct PackResult {
    bool skipped = false;   // the pack's folder was there already
    int written = 0;
    QStringList failed;     // the pictures that could not be made or written, relative to the pack's folder
};

// Writes the pack's tree below folder and lets the pack's tables go again; a pack whose folder (or a file of its
// name) exists is left alone. With threads above 1 the pictures, read from the pack on the calling thread, are
// written on that many threads; the files and the result are the same.
PackResult ExportPack(AssetPack& pack, const QString& folder, const PictureWriter& write, int threads = 1);

} // namespace StreamedPreviews
