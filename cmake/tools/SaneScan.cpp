// mivora-scan: one scan in a process of its own, for the program's scanner dialog (see CSaneScanner).
#include "platform/ui/SaneScanner.h"

int main(int argc, char** argv)
{
    return CSaneScanner::RunScanProcess(argc, argv);
}
