#pragma once
// The model asks the user through hooks that it declares; these are the interface's answers: the file chooser for
// the name a Save As saves to, the colour selector of "Add to Palette", the frame studio and the password of a
// protected PDF. The application installs them at
// start-up and removes them at exit; tests of the interface install them too.
#include "objects/ClipFrameDo.h"

#include <QString>

#include <optional>

class CVantilDoc;

namespace SavePrompts {
struct SaveNameRequest;
}

namespace ModelHooks {

void Install();
// Puts the model's own answers back.
void Remove();

// The name a Save As saves to, from the save file dialog: it asks before replacing a file, adds the extension to a
// bare name, and starts in the folder and file type used last.
QString AskSaveName(const SavePrompts::SaveNameRequest& request);

// The project of the main window's active project window (without a main window: of the drawing view activated
// last); null when there is none.
CVantilDoc* ActiveProject();

// The password of a protected PDF being opened; none when the user cancelled.
std::optional<QString> AskPdfPassword(const QString& path);

// The holes of a frame drawn in the frame studio; false when the user cancelled.
bool DrawFrameHoles(const CPtr<OrvexGDI::CLtBitmap>& source, CClipFrameDo::StudioResult& result);

} // namespace ModelHooks
