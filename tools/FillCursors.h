#pragma once
// The pointers of the fill and transparency tools, drawn by the program: over a fill handle, over the fill's
// axis, elsewhere, and over a mesh's points and curves.
#include "platform/ui/Cursor.h"

namespace FillCursors {
constexpr HCURSOR kFillHandle = 427;
constexpr HCURSOR kFillAxis = 475;
constexpr HCURSOR kFillTool = 274;
constexpr HCURSOR kMeshPoint = 238;
constexpr HCURSOR kMeshCurve = 268;

// Gives the resource cursors above their pictures (once, on the user-interface thread).
void Register();
}
