// libFuzzer entry of the project-reader fuzzer.
#include "fuzz/ArchiveForksFuzz.h"

#include <QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The readers use Qt's string and file classes, which want an application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (RunArchiveForksInput(data, size) != FuzzOutcome::Ok)
        std::abort();
    return 0;
}
