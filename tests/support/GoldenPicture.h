#pragma once
// Reference pictures made by our own drawing code, kept in tests/data.
#include <QString>

namespace OrvexGDI {
class CLtBitmap;
}

// Compares bitmap with tests/data/<relativePath> (MIVORA_UPDATE_GOLDENS=1 writes it anew). The largest difference
// of any channel must stay within tolerance; colour under no coverage carries no meaning and is not compared.
void ExpectMatchesGolden(const OrvexGDI::CLtBitmap& bitmap, const QString& relativePath, int tolerance);
