#pragma once
// The questions a File Save asks before it writes: the version compatibility warning and Save As. Each goes
// through a replaceable prompt, so the dialogs that answer them can be installed once they exist and tests can
// answer them directly.
#include <QString>

#include <functional>

class CVantilDoc;

namespace SavePrompts {

// The warning's "Save to New File" button; its other answers are IDOK (overwrite) and IDCANCEL.
inline constexpr int kSaveToNewFile = 4818;
// The warning's layouts: the project was made by an older or by a newer version.
inline constexpr int kOlderVersionTemplate = 7027;
inline constexpr int kNewerVersionTemplate = 7028;

// Answers the version warning for a project made by an older (true) or newer (false) version.
using VersionWarning = std::function<int(bool older)>;
// Saves the document under a name the user chooses; false when nothing was saved.
using SaveAs = std::function<bool(CVantilDoc& document)>;

// Installs a prompt; an empty one puts the default back. The application installs the warning's dialog; without
// it the warning goes to the message responder as the dialog of its layout. Save As is by default the document's
// DoSave without a name.
void SetVersionWarning(VersionWarning prompt);
void SetSaveAs(SaveAs prompt);

int AskVersionWarning(bool older);
bool RunSaveAs(CVantilDoc& document);

} // namespace SavePrompts
