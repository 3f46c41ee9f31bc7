// libFuzzer entry of the PDF reader fuzzer.
#include "fuzz/PdfReaderFuzz.h"

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Pictures are handed over as Qt images.
    // Never destroyed: the leak check at exit would otherwise take the font caches Qt lets go of only partly
    // at its end for leaks of the reader.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (RunPdfReaderInput(data, size) != PdfFuzzOutcome::Ok)
        std::abort();
    return 0;
}
