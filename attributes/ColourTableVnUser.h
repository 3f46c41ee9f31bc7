#pragma once
// CColourTableVnUser: a colour table stored data may name; it also carries the name of a file, which nothing
// reads yet.
#include "attributes/ColourTableVn.h"
#include "platform/common/OCFileName.h"

class CColourTableVnUser : public CColourTableVn {
    OC_DECLARE_DYNCREATE()
public:
    CColourTableVnUser() = default;
    CPtr<CColourTableVn> Clone() const override;

private:
    OCFileName m_fileName;
};
