// libFuzzer entry of the project fuzzer: MIVORA_FUZZ_MODE=forks packs each input into an archive first.
#include "fuzz/ProjectReaderFuzz.h"

#include <QGuiApplication>

#include <cstdlib>

namespace {
ProjectFuzzMode s_mode = ProjectFuzzMode::File;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The readers use Qt's string, file and picture classes, and documents want an application object.
    // Never destroyed: the leak check at exit would otherwise take the font caches Qt lets go of only partly
    // at its end for leaks of the reader.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    s_mode = ProjectFuzzModeFromEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (RunProjectReaderInput(data, size, s_mode) != FuzzOutcome::Ok)
        std::abort();
    return 0;
}
