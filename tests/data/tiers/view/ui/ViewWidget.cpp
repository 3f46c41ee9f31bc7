#include "view/ui/ViewWidget.h"
#include "dialogs/Picker.h"
#include "platform/ui/Dialog.h"
