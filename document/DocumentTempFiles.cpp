/*
 * Remembers each temporary name it hands out and deletes those files on destruction.
 */
#include "document/DocumentTempFiles.h"

CDocumentTempFiles::~CDocumentTempFiles()
{
    for (const OCFileName& file : m_files)
        OCFileName::DeleteFileW(file);
}

OCFileName CDocumentTempFiles::CreateTempFileName(const QString& extension)
{
    const OCFileName name(OCFileName::GetNewTempFileName(extension, QString(), true));
    // An empty name means that none could be made, so it is not listed.
    if (!name.Get().isEmpty())
        m_files.push_back(name);
    return name;
}

CDocumentTempFiles& CDocumentTempFiles::Application()
{
    static CDocumentTempFiles files;
    return files;
}
