#pragma once
// One input of the project-reader fuzzer: the bytes are read as an XML property document, as a ZIP archive of
// property forks, and as a list of entries packed into a fresh archive (so that the fork readers are reached
// past the ZIP checksums). Shared by the libFuzzer target and the seed-corpus test.
#include <cstddef>
#include <cstdint>

class QByteArray;

enum class FuzzOutcome {
    Ok,
    // A tree that was read, written and read again did not write the same bytes the second time.
    RoundTripMismatch,
};

FuzzOutcome RunArchiveForksInput(const uint8_t* data, size_t size);

// The separator of the packed-entry form: entries are "<name>\n<content>" joined by it.
inline constexpr char kFuzzEntrySeparator[] = "\n#entry#\n";

// The entries of the packed-entry form written into a new ZIP archive in memory; false when none was packed.
bool PackFuzzEntries(const QByteArray& bytes, QByteArray& zip);
