#pragma once
// OCXmlFile: one property tree kept as an XML file (page types, order files).
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/kernel/Ptr.h"

#include <QString>

class IClassProperty;
class OCClassPropertySession;

class OCXmlFile {
public:
    OCXmlFile();
    ~OCXmlFile();

    // Replaces the tree with the file's; false (tree empty, GetErrorInfo filled) when it can't be read.
    bool Load(const QString& path);
    // Writes the tree through a temporary file and a rename.
    bool Save(const QString& path);
    IClassProperty* GetRoot() const;
    // 1 builds (readers keep members of missing values), 2 reads (readers reset missing values).
    void SetMode(int mode);
    const OCXmlErrorInfo& GetErrorInfo() const { return m_error; }

private:
    CPtr<OCClassPropertySession> m_session;
    OCXmlErrorInfo m_error;
};
