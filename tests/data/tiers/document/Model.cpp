#include "document/Model.h"

#include "dialogs/Picker.h"        // fault: the model includes the interface
#include "platform/gdi/Fill.h"
#include "platform/ui/Dialog.h"    // fault: the model includes platform/ui
#include "platform/widgets/X.h"    // fault: a platform module in no tier
#include "document/Selection.h"
#include "view/ui/ViewWidget.h"    // fault: a model folder's ui/ half is interface
#include "Local.h"
#include <QWidget>
// #include "app/Application.h" stays out: a comment
