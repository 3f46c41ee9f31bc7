/*
 * Draws several letters into one picture: the first letter's picture gives the size, a white
 * canvas of that size is made, and a texture mapper lays the letters' previews over it as smaller,
 * shifted quads. A failure before the drawing starts gives null, while a letter without a preview
 * just leaves its place empty.
 */
#include "assets/AssetLetterTable.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/raster/TextureFast.h"

#include <algorithm>
#include <cstring>

OC_IMPLEMENT_DYNCREATE(CAssetLetterTable, "CAssetLetterTable")

namespace {

// The first letter's picture at size: its mip map's, else its preview.
CPtr<OrvexGDI::CLtBitmap> GroupBasePicture(CAssetLetter& first, const CSize& size)
{
    if (const CPtr<OrvexGDI::MipMap> mipMap = first.GetMipMapPreview(true))
        if (CPtr<OrvexGDI::CLtBitmap> picture = mipMap->GetBitmap(size.cx, size.cy, 0))
            return picture;
    return first.GetPreview();
}

CPtr<OrvexGDI::CLtBitmap> WhitePicture(const CSize& size)
{
    CPtr<OrvexGDI::CLtBitmap> picture = OrvexGDI::CLtBitmap::CreateNoFill(size, 32);
    if (!picture)
        return nullptr;
    for (int y = 0; y < size.cy; ++y)
        std::memset(picture->GetRowData(y), 0xFF, size_t(size.cx) * 4);
    return picture;
}

} // namespace

CPtr<OrvexGDI::CLtBitmap> CAssetLetterTable::MakeGroupPreview(const CSize& size, int maxLetters)
{
    if (GetCount() == 0)
        return nullptr;
    // The limit is raised to 1 before the conversion to size_t, where a negative number would
    // become huge.
    const int n = int(std::min<size_t>(GetCount(), size_t(std::max(1, maxLetters))));
    const CPtr<OrvexGDI::CLtBitmap> base = GroupBasePicture(*GetAt(0), size);
    if (!OC_VERIFY(base))
        return nullptr;
    CPtr<OrvexGDI::CLtBitmap> group = WhitePicture(base->GetSize());
    if (!group)
        return nullptr;

    const double width = group->GetWidth();
    const double height = group->GetHeight();
    // With width 400 and three letters l is 0.25: the tiles are 300 wide and step by 50, so the
    // last runs from 100 to 400 and ends at the edge. A single letter gets half the width and no
    // step, which also avoids a division by zero.
    const double l = 1.0 / (n + 1);
    const double tileWidth = width * (1.0 - l);
    const double tileHeight = height * (1.0 - l);
    const double stepX = n > 1 ? width * l / (n - 1) : 0.0;
    const double stepY = n > 1 ? height * l / (n - 1) : 0.0;

    Texture::CTextureFast mapper;
    if (!mapper.Open(group))
        return nullptr;
    mapper.SetOptions(Texture::CTextureFast::kBilinear, Texture::CTextureFast::kClamp, Texture::CTextureFast::kOver);
    // From the back to the front, so that the first letter ends on top.
    for (int i = n - 1; i >= 0; --i) {
        const CPtr<OrvexGDI::CLtBitmap> preview = GetAt(size_t(i))->GetPreview();
        if (!preview)
            continue;
        const double left = i * stepX;
        const double top = i * stepY;
        // Of three letters the first is drawn at 1, the second at 2/3 and the last at 1/3.
        const double value = double(n - i) / n;
        mapper.SetTexture(preview);
        mapper.DrawQuad({{{0, 0, left, top + tileHeight, value},
                          {1, 0, left + tileWidth, top + tileHeight, value},
                          {1, 1, left + tileWidth, top, value},
                          {0, 1, left, top, value}}});
    }
    mapper.Close();
    return group;
}
