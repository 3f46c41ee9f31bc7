#include "app/Application.h"
#include "document/Model.h"
