#pragma once
// CFillTable: a table of preset fills (a gradient gallery, a colour palette, a document's palette). It has no
// built-in defaults: a table whose file is missing starts empty.
#include "attributes/FillTableBase.h"

#include <memory>

class CFillTable : public CFillTableBase {
    OC_DECLARE_DYNCREATE()
public:
    CFillTable() = default;
    explicit CFillTable(const QString& fileName) : CFillTableBase(fileName) {}
};

// Appends one solid fill per colour of the palette file at path to table, named as the colours are. False, the
// table unchanged, when the file cannot be read as a palette.
bool ImportPaletteAsFillTable(const QString& path, CFillTable& table);
// The same into a new table without a file, named after the file; null when the file cannot be read.
std::unique_ptr<CFillTable> ImportPaletteAsFillTable(const QString& path);
