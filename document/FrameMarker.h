#pragma once
// CFrameMarker: the name and type an animation frame carries for the movie output. Only frames whose marker has
// type 0, the type of every frame the program makes, may be compacted away. Read from a file without a "Type",
// a marker has type 1.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QString>

class CFrameMarker : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Made by class name (when read): empty name, type 1.
    CFrameMarker();
    CFrameMarker(const QString& name, int type);
    CFrameMarker(const CFrameMarker& other);
    CFrameMarker& operator=(const CFrameMarker& other);
    ~CFrameMarker() override;

    const QString& GetName() const { return m_name; }
    int GetType() const { return m_type; }
    void SetName(const QString& name) { m_name = name; }
    void SetType(int type) { m_type = type; }
    bool operator==(const CFrameMarker& other) const { return m_name == other.m_name && m_type == other.m_type; }

    // "Name" and "Type", both always written; a missing "Type" keeps the type.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    QString m_name;
    int m_type = 1;
};
