// An empty project saved on disk, for tests that open, hand over or remember project files.
#pragma once

#include "document/VantilDoc.h"

#include <QString>

inline bool SaveEmptyProject(const QString& path)
{
    CVantilDoc doc;
    return doc.OnNewDocument() && doc.DoSave(path, true);
}
