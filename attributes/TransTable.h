#pragma once
// CTransTable: a table of preset transparencies. Made with a file name it carries the built-in presets (no
// transparency, three flat opacities and one of each gradient kind); made by class name it carries none.
#include "attributes/FillTableBase.h"

class CTransTable : public CFillTableBase {
    OC_DECLARE_DYNCREATE()
public:
    CTransTable() = default;
    explicit CTransTable(const QString& fileName);
};
