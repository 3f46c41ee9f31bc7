#include "platform/ui/Dialog.h"
#include "platform/print/Print.h"
