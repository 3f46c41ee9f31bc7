// libFuzzer entry of the SVG-reader fuzzer.
#include "fuzz/SvgReaderFuzz.h"

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt SVG lays text out with the application's fonts.
    // Never destroyed: the leak check at exit would otherwise take the font caches Qt lets go of only partly
    // at its end for leaks of the reader.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (RunSvgReaderInput(data, size) != SvgFuzzOutcome::Ok)
        std::abort();
    return 0;
}
