#pragma once
// Where and why an XML property document failed to parse (line and column from 1; 0 when unknown).
#include <QString>

struct OCXmlErrorInfo {
    int line = 0;
    int column = 0;
    QString message;
};
