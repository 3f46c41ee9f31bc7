#pragma once
// Starting the place tool on pictures made elsewhere (scans, camera photos).
class CVantilView;
class PictureImportList;

// Starts placing what the list holds with the view's place tool (the list's placements are taken); the number
// queued, 0 when the list is empty (the tool then stays as it was).
int StartPlacing(CVantilView& view, PictureImportList& pictures);
