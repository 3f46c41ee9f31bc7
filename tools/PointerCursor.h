#pragma once
// The arrow pointer the tools' own cursors share, with a badge at its foot that says what a drag there does.
#include <QImage>

#include <functional>

class QPainter;

// A 32 x 32 picture: the pointer white with a black edge (it shows on any ground), its tip at the top left; badge
// draws into the rest with the painter as the pointer left it.
QImage PointerCursorWithBadge(const std::function<void(QPainter&)>& badge);
