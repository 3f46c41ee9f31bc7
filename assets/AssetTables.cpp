// The run-time names of the named tables that add nothing to the generic one.
#include "assets/AssetLayoutTable.h"
#include "assets/AssetRetainedContentTables.h"
#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CAssetLayoutTable, "CAssetLayoutTable")
OC_IMPLEMENT_DYNCREATE(AssetGraphicStyleTable, "AssetGraphicStyleTable")
OC_IMPLEMENT_DYNCREATE(AssetStencilTable, "AssetStencilTable")
