// The photo the decoupage benches cut and publish: a gradient with a fine pattern, so that it compresses like a
// real photo rather than a flat colour.
#pragma once

#include <QString>

class QTemporaryDir;

// Writes the photo at that size as a JPEG in the folder; its path. Each seed gives a photo of its own (seed 0 is
// "photo.jpg").
QString WriteBenchPhoto(const QTemporaryDir& dir, int width, int height, int seed = 0);
