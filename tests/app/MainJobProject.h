// What the main-window tests read of the project a walk works on, and the shapes they put on its page: the one
// object of a kind on a layer, the newest undo step, a rectangle, the context bar's buttons.
#pragma once

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

class CMainFrame;
class CVantilView;
class CXTPControl;
class CRect;
class MivoApplication;
class QPoint;
class QWidget;

namespace mainjob {

// The project open in the window when it is the only one, else null.
CVantilDoc* OnlyProject(MivoApplication& app);
// The titles of the toasts the view shows.
QStringList ToastTitles(CVantilView& view);
// The open project read from that file, else null.
CVantilDoc* ProjectFrom(MivoApplication& app, const QString& path);
// The first spread's current layer, or null.
CPtr<CLayer> FirstLayer(CVantilDoc& project);
// The objects of the first spread's current layer, bottom first.
std::vector<CPtr<CBaseDo>> FirstLayerObjects(CVantilDoc& project);
// The objects on the first spread, all its layers counted; -1 without a spread.
int FirstSpreadObjectCount(CVantilDoc& project);

// The one object of that kind on the layer; null when the layer holds none or several.
template <class T, class Layer>
CPtr<T> OnlyObjectOf(const CPtr<Layer>& layer)
{
    CPtr<T> found;
    for (int i = 0; layer && i < layer->GetObjectCount(); ++i) {
        if (CPtr<T> object = layer->GetObject(i).template Cast<T>()) {
            if (found)
                return nullptr;
            found = object;
        }
    }
    return found;
}

// The one object of that kind on the first spread's current layer.
template <class T>
CPtr<T> OnlyObjectOf(CVantilDoc& project)
{
    return OnlyObjectOf<T>(FirstLayer(project));
}

class Gestures;

// Inserts pages through Insert > Page until the project has at least count; false when a step fails.
bool InsertPagesUpTo(Gestures& person, CVantilDoc& project, int count);

// What the Edit menu's Undo would take back, or empty.
QString NewestStep(CVantilDoc& project);

// A rectangle curve over the spread's rectangle, filled in that colour when one is given.
CPtr<CBaseDo> RectangleShape(const CRect& rect, std::optional<COLORREF> fill = std::nullopt);

// The context bar's control of the command, or null.
CXTPControl* ContextBarControl(CMainFrame& frame, int command);
// The widget the context bar shows for the command's control, enabled or not; null when the bar has no such
// control.
QWidget* ContextBarWidget(CMainFrame& frame, int command);
// The context bar's button of the command when a person can click it (shown and enabled), else null.
QWidget* ContextBarButton(CMainFrame& frame, int command);
// Clicks the context bar's button of the command once the bars are up to date; false when it cannot be clicked.
bool ClickContextBarButton(CMainFrame& frame, int command);

// How many pixels of the view's tool overlay carry ink within radius pixels of the point (client coordinates),
// once the program has settled.
int InkAround(CVantilView& view, const QPoint& at, int radius = 4);
// Whether a handle shows at the point: ink two pixels off it on each diagonal, where no level or plumb line of a
// selection's outline through the point reaches.
bool HandleAt(CVantilView& view, const QPoint& at);
// The prompt the status bar shows, with the emphasis marks of the string table taken out.
QString Prompt(MivoApplication& app);

} // namespace mainjob
