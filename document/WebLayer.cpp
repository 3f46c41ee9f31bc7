#include "document/WebLayer.h"

#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CWebLayer, "CWebLayer")
