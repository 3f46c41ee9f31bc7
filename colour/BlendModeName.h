#pragma once
// The names of the blend modes as the user sees them.
#include <QString>

// "Normal", "Darken", ... "Erase" for the blend modes 0 to 16; empty for any other number.
QString GetBlendModeName(int blendMode);
