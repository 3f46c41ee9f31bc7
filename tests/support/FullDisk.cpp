/*
 * Hooks into file replacement and, once a temporary exists, finds its descriptor through the links
 * in /proc/self/fd and swaps the file behind it. The writer keeps its descriptor number and
 * notices only when writing.
 */
#include "support/FullDisk.h"

#include "platform/common/OCReplaceFile.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Every open descriptor of this process whose file is a replacement's temporary now writes to /dev/full.
void fillTheDisk(OCReplaceFile::Step step)
{
    if (step != OCReplaceFile::Step::TemporaryCreated)
        return;
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return;
    // Gathered first and swapped after the listing, since opening /dev/full adds descriptors to
    // the very folder being read.
    std::vector<int> temporaries;
    while (const dirent* entry = ::readdir(descriptors)) {
        char target[4096];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        // readlink adds no terminator, so one byte is kept free for it.
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        if (length <= 0)
            continue;
        target[length] = '\0';
        if (std::strstr(target, OCReplaceFile::kTemporaryMarker))
            temporaries.push_back(std::atoi(entry->d_name));
    }
    ::closedir(descriptors);
    for (const int fd : temporaries) {
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full < 0)
            return;
        ::dup3(full, fd, O_CLOEXEC);
        ::close(full);
    }
}

} // namespace

FullDisk::FullDisk()
{
    OCReplaceFile::SetStepHook(&fillTheDisk);
}

FullDisk::~FullDisk()
{
    OCReplaceFile::SetStepHook(nullptr);
}
