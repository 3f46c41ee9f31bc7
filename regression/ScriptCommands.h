#pragma once
// The command package of regression scripts: each builder makes one of the program's undoable commands from Lua
// values and wraps it in a Command that a document's DoCmd performs. A builder that cannot build its command
// returns an empty Command.
#include "platform/common/OCAngle.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/regression/Command.h"

class CScriptDrawObjectArray;
class CScriptDrawObjectProxy;
class CScriptLayerArray;
class CScriptSpreadProxy;

namespace OrvexGDI {
class GDIFill;
class GDILineStyleChangeBuilder;
}

namespace ScriptCommandConstants {
enum RotateOrigin {
    RotateExisting = 0, RotateCenter, RotateTopLeft, RotateTopRight, RotateBottomLeft, RotateBottomRight, RotateTop,
    RotateLeft, RotateRight, RotateBottom
};
enum ScaleEdgeKind { TopLeft = 0, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight, CenterPoint };
enum ShearEdgeKind { ShearTop = 0, ShearLeft, ShearRight, ShearBottom, CentreX, CentreY };
enum FillRule { FillModeAlternate = 1, FillModeWinding = 2 };
enum ColourModeKind { ColourModeRGB = 0, ColourModeCMYK = 1 };
} // namespace ScriptCommandConstants

OrvexRegression::Command CreateCmdAlpha(int alpha, bool bit0, bool bit1, bool flag);
// Blend modes come as Fill.BlendNormal ... (plain numbers in Lua).
OrvexRegression::Command CreateCmdBlendMode(int mode, bool bit0, bool bit1);
OrvexRegression::Command CreateCmdTextBlendMode(int mode);
// The fill of the selection's brush (bit0) and pen (bit1); an empty command when the fill holds nothing.
OrvexRegression::Command CreateCmdChangeFill(const OrvexGDI::GDIFill& fill, bool bit0, bool bit1);
OrvexRegression::Command CreateCmdChangeTextFill(const OrvexGDI::GDIFill& fill);
OrvexRegression::Command CreateCmdColourMode(int mode);
OrvexRegression::Command CreateCmdDelete();
OrvexRegression::Command CreateCmdFillMode(int rule);
OrvexRegression::Command CreateCmdFlip(bool direction);
OrvexRegression::Command CreateCmdObjectInsert(const CScriptSpreadProxy& spread, int layerNumber,
                                               const CScriptDrawObjectProxy& object, int position = 0);
OrvexRegression::Command CreateCmdObjectInsert(const CScriptSpreadProxy& spread, int layerNumber,
                                               const CScriptDrawObjectArray& objects, int position = 0);
OrvexRegression::Command CreateCmdObjectNameChange(const CScriptDrawObjectProxy& object, const char* name);
OrvexRegression::Command CreateCmdObjectRemove();
// The builder's line style merged under its mask; an empty command when it holds no style or no attribute.
OrvexRegression::Command CreateCmdSetLineStyle(const OrvexGDI::GDILineStyleChangeBuilder& builder);
OrvexRegression::Command CreateCmdRemoveLayer(const CScriptSpreadProxy& spread, const CScriptLayerArray& layers);
OrvexRegression::Command CreateCmdRemoveLayer(const CScriptSpreadProxy& spread, const CScriptDrawObjectArray& objects);
OrvexRegression::Command CreateCmdRemoveLayer(const CScriptSpreadProxy& spread, const CScriptLayerArray& layers,
                                              const CScriptDrawObjectArray& objects);
OrvexRegression::Command CreateCmdRotate(const OCAngle& angle, int origin);
OrvexRegression::Command CreateCmdScale(const O2DLtScale& scale, int edge);
OrvexRegression::Command CreateCmdShear(double value, int edge);
OrvexRegression::Command CreateCmdTransform(const O2DLtGeneral& transform);
OrvexRegression::Command CreateCmdTranslate(const O2DLtTranslate& translation);
