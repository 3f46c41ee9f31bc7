#pragma once
// The automatic lift: before a move or other transform of the selection is submitted, the one selected stencil
// with objects above it (in its layer, or in the isolated group) is lifted without being deleted, by the edit
// target's command below, so that what lay above it is clipped where the stencil stood. Punches never lift. Every
// way of moving a stencil asks here first: dragging it, nudging it with the keys and the Transform pane.
#include "platform/win/WinTypes.h"

class CSelection;
class CSoloModeManager;

constexpr UINT kAutomaticStencilLift = 2220;

bool SelectedStencilNeedsLift(const CSelection& selection, CSoloModeManager* solo);
