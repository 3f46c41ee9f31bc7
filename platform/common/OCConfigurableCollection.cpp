#include "platform/common/OCConfigurableCollection.h"

#include "platform/common/Configurable.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFileName.h"

#include <QFileInfo>

bool OCConfigurableCollection::Load()
{
    Clear();
    m_skipped = 0;
    m_loaded = false;
    if (m_filePath.isEmpty() || !QFileInfo(m_filePath).isFile())
        return false;
    m_loaded = ReadConfigurableFile(m_filePath, this);
    if (!m_loaded) {
        // A file that was read only in part keeps nothing: a half collection saved back would lose the rest.
        Clear();
        m_skipped = 0;
    }
    return m_loaded;
}

bool OCConfigurableCollection::Save()
{
    if (m_readOnly || m_filePath.isEmpty() || !OCFileName::CreateFolder(m_filePath))
        return false;
    OCCompressionArchive archive;
    if (!archive.CreateArchive(m_filePath, true, true))
        return false;
    return WriteConfigurableArchive(&archive, this);
}
