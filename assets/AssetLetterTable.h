#pragma once
// CAssetLetterTable: the letters of a pack, an alphabet. It makes the alphabet's group picture, which a pack
// export writes as the alphabet's preview.
#include "assets/AssetLetter.h"
#include "assets/AssetTable.h"

class CAssetLetterTable : public CAssetTable<CAssetLetter> {
    OC_DECLARE_DYNCREATE()
public:
    // The previews of the first letters (at most maxLetters, at least 1) stacked from the top-left corner to
    // the bottom-right on white, the first on top and the others fading behind it, on a picture of the first
    // letter's picture at size. Null for an empty table or a first letter without a picture.
    CPtr<OrvexGDI::CLtBitmap> MakeGroupPreview(const CSize& size, int maxLetters);
};
