#pragma once
// CAttributeVisitor: what an object shows the colours of its attributes to (CBaseDo::AcceptAttributeVisitor):
// its fills and transparency, and through containers those of its children.
#include "platform/gdi/ColourVisitor.h"

class CAttributeVisitor : public OrvexGDI::CColourVisitor {};
