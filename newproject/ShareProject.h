#pragma once
// Share: the spreads to share and their resolution (CShareDialog), then their export as JPEG files for the
// online gallery (CUploadDialog); a toast tells when both ended with OK. Autosave waits meanwhile.
class CVantilView;

// True when the pictures were written and the user closed with Done.
bool ShareProject(CVantilView& view);
