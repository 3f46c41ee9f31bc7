#pragma once
// Makes a unit field of a running dialog and the spin button beside it: attaches field to the edit with id
// (once) in unitId and gives it a spin button at the edit's right edge, which follows it from then on.
class CDialog;
class CEditUnit;

void AttachUnitFieldSpin(CDialog& dialog, CEditUnit& field, int id, int unitId);
