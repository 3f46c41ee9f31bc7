#pragma once
// One input of the project fuzzer with the program's classes: a document opens the bytes as a project file,
// as File Open does (objects, resources and their references read by the program's own SetProperties). In
// "forks" mode the bytes are first packed as entries into a new archive (see kFuzzEntrySeparator), so that
// mutated forks and resource forks reach the document's readers past the archive's checksums, which whole-file
// mutation never gets through. The platform readers and their round-trip check run on the same input. Shared
// by the libFuzzer target and the seed-corpus test.
#include "fuzz/ArchiveForksFuzz.h"

enum class ProjectFuzzMode { File, Forks };

// The mode MIVORA_FUZZ_MODE names: "forks", else the whole file.
ProjectFuzzMode ProjectFuzzModeFromEnvironment();

FuzzOutcome RunProjectReaderInput(const uint8_t* data, size_t size, ProjectFuzzMode mode);
