#include "platform/gdi/Stroke_SprayBrush.h"

#include "platform/common/OCObjectFactory.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CStroke_SprayBrush, "CStroke_SprayBrush")

CStroke_SprayBrush::CStroke_SprayBrush() = default;
CStroke_SprayBrush::CStroke_SprayBrush(const CStroke_SprayBrush& other) : Kernel::CRefCount(), CStroke_Brush(other) {}
CStroke_SprayBrush::~CStroke_SprayBrush() = default;

} // namespace OrvexGDI
