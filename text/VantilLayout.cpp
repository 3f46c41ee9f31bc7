/*
 * Makes the layout class creatable at run time under its name.
 */
#include "text/VantilLayout.h"

#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CVantilLayout, "CVantilLayout")
