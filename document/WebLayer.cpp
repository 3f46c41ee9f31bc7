#include "document/WebLayer.h"

#include "objects/ObjectVisitor.h"
#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CWebLayer, "CWebLayer")

void CWebLayer::Accept(CObjectVisitor& visitor)
{
    visitor.VisitWebLayer(this);
}
