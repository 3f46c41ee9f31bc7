#include "dialogs/Picker.h"
#include "app/Application.h"     // fault: app stands on a floor above dialogs
#include "view/ui/ViewWidget.h"   // fault: view/ui stands on a floor above dialogs
