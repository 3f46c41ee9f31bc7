#pragma once
// The attribute notification records live with the controls, so that tools can take them too.
#include "controls/AttributeNotify.h"
