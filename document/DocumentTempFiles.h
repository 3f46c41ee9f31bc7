#pragma once
// CDocumentTempFiles: the application's temporary files (media inserted into documents), deleted when it ends.
#include "platform/common/OCFileName.h"

#include <vector>

class CDocumentTempFiles {
public:
    CDocumentTempFiles() = default;
    // Deletes every listed file; files already gone are skipped.
    ~CDocumentTempFiles();
    CDocumentTempFiles(const CDocumentTempFiles&) = delete;
    CDocumentTempFiles& operator=(const CDocumentTempFiles&) = delete;

    // A new, reserved name in the instance's private temporary folder, remembered for deletion; empty when none
    // could be made.
    OCFileName CreateTempFileName(const QString& extension);
    const std::vector<OCFileName>& GetFiles() const { return m_files; }

    // The application's own list, made on first use and emptied when the program ends.
    static CDocumentTempFiles& Application();

private:
    std::vector<OCFileName> m_files;
};
