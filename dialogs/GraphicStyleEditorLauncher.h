#pragma once
// The way to the graphic style editor: the styles pane and the style manager add, edit and copy styles through
// the launcher the editor installs. Until one is installed, their Add, Edit and Copy entries are disabled.
#include <QString>

#include <functional>

class CGraphicStyle;
class QWidget;

namespace GraphicStyleEditorLauncher {

// What the editor is asked to do: edit style (a new one, an existing one or a copy), proposing name and
// category. On OK the editor has written the style's file (path is then where), or, for the project's own
// category, handed the edited style back in style with inProject set, for the caller to keep in the project.
struct Request {
    CGraphicStyle* style = nullptr;
    QString name;
    QString category;
    QString subcategory;
    bool existing = false;
    QString path;
    bool inProject = false;
};

// True when the request was carried out (the style saved).
using Launcher = std::function<bool(Request& request, QWidget* parent)>;

void Install(Launcher launcher);
bool IsInstalled();
// False without a launcher or when the editor was cancelled.
bool Launch(Request& request, QWidget* parent);

// The category the styles pane shows, where a style made from the selection is proposed to go; the pane keeps
// it up to date.
void SetShownCategory(const QString& category);
QString GetShownCategory();

} // namespace GraphicStyleEditorLauncher
