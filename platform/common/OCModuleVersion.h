#pragma once
// The program's name as it is written into files and compared with a file's writer.
#include <QString>

class OCModuleVersion {
public:
    // "<ProductName> <FileVersion>" from the installed version information. The build date callers pass does
    // not enter the name, so files written by different builds of one version name the same writer.
    static QString GetFullProductName(const char* buildDate = nullptr);
};
