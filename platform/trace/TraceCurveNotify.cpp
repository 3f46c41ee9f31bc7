#include "platform/trace/TraceCurveNotify.h"

TraceCurveNotify::~TraceCurveNotify() = default;
