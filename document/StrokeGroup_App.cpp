#include "document/StrokeGroup_App.h"

#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(StrokeGroup_App, "StrokeGroup_App")
