#pragma once
// The line controls a tool's context bar starts with, chosen by the line of the first selected object: a brush
// stroke gets the brush controls (the flow only for a spray brush), any other line the plain line controls.
#include <vector>

class CBaseDo;

// Appends the controls for first (null: the plain line controls) to commands; 0 starts a new group.
void AppendLineBarControls(const CBaseDo* first, std::vector<int>& commands);
