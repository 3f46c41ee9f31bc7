#pragma once
// ContentPieces: the named pieces of the shipped content, each a list of page objects with the category it is
// filed under and the words search finds it by.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <vector>

class CBaseDo;

namespace ContentPieces {

struct Piece {
    QString name;
    QString category;
    // Separated by commas.
    QString tags;
    std::vector<CPtr<CBaseDo>> objects;
};

// Whole-page papers, gradients and patterns, 12 inches square.
std::vector<Piece> Backgrounds();
// Pieces of artwork of about two inches: hearts, stars, flowers, leaves, balloons, ribbons, corners, banners,
// borders and seasonal shapes.
std::vector<Piece> Embellishments();
// Photo frames, each one frame object with its hole.
std::vector<Piece> Frames();
// Sheets of patterned paper and fabric to cut shapes from, each one object.
std::vector<Piece> Materials();
// Plain outlines for stencils and punches, each one curve object.
std::vector<Piece> StencilShapes();
std::vector<Piece> PunchShapes();

} // namespace ContentPieces
