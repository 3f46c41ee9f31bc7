#include "document/Model.h"
#include "app/Application.h"   // fault: a model test includes the interface
#include "document/Model.h"
#include "view/Edit.h"
