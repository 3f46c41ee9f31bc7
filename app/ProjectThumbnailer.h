#pragma once
// `mivora --thumbnail IN OUT SIZE`, what file managers run to show a project as a picture: every project holds a
// preview of its first spread, which is written to OUT as PNG, no larger than SIZE pixels a side. It needs no
// window and no display. IN and OUT are paths or file: addresses (any other address is refused); nothing is run
// through a shell. Answers the process's exit code: 0 written, 1 not (no project, no preview, no room, a bad
// argument).
#include <QString>

int RunProjectThumbnailer(const QString& project, const QString& output, int size);

// Finds the switch and its three values among the arguments; -1 when the switch is not given, else the exit code.
int RunProjectThumbnailerIfAsked(int argc, char** argv);
