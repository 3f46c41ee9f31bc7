#pragma once
// CVantilLayout: a layout class that older projects name in their "Layout" values. It adds nothing to the engine's
// layout; it exists so that such values can be read, after which the text attachment puts a plain engine layout
// (Clone(true)) in its place, so that none is ever written.
#include "platform/textengine/Layout.h"

class CVantilLayout : public Lettrix::CLayout {
    OC_DECLARE_DYNCREATE()
};
