#pragma once
// The questions a File Save asks before it writes: the version compatibility warning, Save As and the name to
// save to. Each goes through a replaceable prompt, so that the interface installs the dialogs that answer them
// and tests can answer them directly.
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

// The file a Save As asks for: the dialog's title, the file types offered ("description|*.ext||"), the extension a
// bare name gets, and the proposed folder (empty: the one used last) and file name.
struct SaveNameRequest {
    QString title;
    QString filter;
    QString defaultExt;
    QString folder;
    QString fileName;
};
// Answers with the chosen path, or an empty one when the user cancels.
using SaveName = std::function<QString(const SaveNameRequest& request)>;

// Installs a prompt; an empty one puts the default back. The application installs the warning's dialog; without
// it the warning goes to the message responder as the dialog of its layout. Save As is by default the document's
// DoSave without a name. The application installs the file chooser for the name; without it the question goes to
// the message responder and no name is chosen.
void SetVersionWarning(VersionWarning prompt);
void SetSaveAs(SaveAs prompt);
void SetSaveName(SaveName prompt);

int AskVersionWarning(bool older);
bool RunSaveAs(CVantilDoc& document);
QString AskSaveName(const SaveNameRequest& request);

} // namespace SavePrompts
