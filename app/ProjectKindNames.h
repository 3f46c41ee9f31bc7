#pragma once
// The names of the kinds of project (0 Tavelle, 1 greeting card, 2 photobook, 3 stationery, 4 gift wrap, 5 party
// project) as lists and galleries show them; any other kind is "Other".
#include <QString>

QString GetProjectKindName(int kind);
