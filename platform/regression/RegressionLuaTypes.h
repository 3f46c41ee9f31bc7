#pragma once
// Included by the generated tolua++ glue only: the script API's types under the global names that Lua knows them
// by, and the constants of the graphics bindings.
#include "platform/common/OCAngle.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/regression/GeometryBindings.h"
#include "platform/regression/LineStyleChangeBuilder.h"
#include "platform/regression/ScriptFill.h"
#include "platform/regression/ScriptCore.h"
#include "platform/regression/ScriptValues.h"
#include "platform/win/Rect.h"

using OrvexGDI::GDIFill;
using OrvexGDI::GDILineStyleChangeBuilder;
using OrvexRegression::Command;
using OrvexRegression::DrawObjectType;
using OrvexRegression::OutputContext;
using OrvexRegression::OutputItem;
using OrvexRegression::Resource;
using OrvexRegression::ScriptTicket;

