#pragma once
// One input of the SVG-reader fuzzer: the bytes are read as a drawing (plain or compressed) into a sink that
// checks the calls it gets are well formed: one BeginImport before everything else, clips and transforms
// balanced, one EndImport last, every element's coordinates finite and within the units' range. Shared by the
// libFuzzer target and the seed-corpus test.
#include <cstddef>
#include <cstdint>

enum class SvgFuzzOutcome {
    Ok,
    // The reader accepted the drawing but called its sink out of order or unbalanced.
    BadSinkSequence,
};

SvgFuzzOutcome RunSvgReaderInput(const uint8_t* data, size_t size);
