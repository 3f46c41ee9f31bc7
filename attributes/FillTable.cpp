#include "attributes/FillTable.h"

#include "attributes/ColourTableVn.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/FillSolid.h"

OC_IMPLEMENT_DYNCREATE(CFillTable, "CFillTable")

bool ImportPaletteAsFillTable(const QString& path, CFillTable& table)
{
    CColourTableVn palette;
    if (!palette.LoadFromFile(path))
        return false;
    for (int i = 0; i < palette.GetCount(); ++i) {
        const CColour* colour = palette.GetColour(i);
        if (colour)
            table.AddFill(std::make_unique<OrvexGDI::CFillSolid>(*colour), colour->GetName());
    }
    return true;
}

std::unique_ptr<CFillTable> ImportPaletteAsFillTable(const QString& path)
{
    auto table = std::make_unique<CFillTable>();
    table->SetTableName(OCFileName(path).GetName(), false);
    if (!ImportPaletteAsFillTable(path, *table))
        return nullptr;
    return table;
}
