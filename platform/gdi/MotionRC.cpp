#include "platform/gdi/MotionRC.h"

namespace OrvexGDI {

CMotionRC::CMotionRC() = default;

CMotionRC::~CMotionRC() = default;

} // namespace OrvexGDI
