#pragma once
// Where and why an XML property document failed to parse (line and column from 1; 0 when unknown).
#include <QString>

struct OCXmlErrorInfo {
    // What kind of fault, so that a message can name it in the user's words.
    enum class Kind {
        Malformed,         // not well-formed XML (message: the parser's words)
        TooDeep,           // elements nested deeper than the limit
        TooManyElements,
        DeclaresEntities,  // a document type that declares entities; property documents declare none
        DocumentType,      // any other document type declaration
        Unreadable,        // the bytes could not be had (message: why)
    };

    int line = 0;
    int column = 0;
    QString message;
    Kind kind = Kind::Malformed;
};
