#pragma once
// One input of the PDF reader fuzzer: the bytes opened as a PDF (an empty password tried when it is locked),
// its fonts, page boxes and thumbnail asked for, and its first pages walked with tight limits. Shared by the
// libFuzzer target and the seed test.
#include <cstddef>
#include <cstdint>

enum class PdfFuzzOutcome {
    Ok,
    // The walk handed over a coordinate that is not a finite number, or a picture larger than the limit.
    BadElement,
};

PdfFuzzOutcome RunPdfReaderInput(const uint8_t* data, size_t size);
