#pragma once
// Where the CMYK colour mapping table is.
#include <QString>

// The full path of the mapping table: the folder that "Directories"/"REQUIRED_FILES" names when it is set and
// exists, else the program's folder; the file that "Misc"/"MappingTable" names, "Euroscale Coated.dat" when it
// is not set or is not a plain file name. The file itself need not exist.
QString GetColourMappingTablePath();
