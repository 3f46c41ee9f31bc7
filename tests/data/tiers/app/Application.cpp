#include "app/Application.h"
#include "view/ui/ViewWidget.h"
#include "dialogs/Picker.h"
