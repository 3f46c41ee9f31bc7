#include "view/Edit.h"
#include "document/Model.h"
