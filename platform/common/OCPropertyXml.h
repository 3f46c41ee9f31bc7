#pragma once
// The XML form of one property tree: a node is an element named by its key, values are attributes in CVariant
// text form, children are child elements. Key characters that XML names can't hold are written _xHHHH_
// (UTF-16 units); an empty key is written "_". Used by the fork functions and OCXmlFile.
#include <QByteArray>
#include <QString>

class OCClassPropertyNode;
struct OCXmlErrorInfo;

class OCPropertyXml {
public:
    // Limits of what is read (and so of what is written, so that every file written can be read back).
    static constexpr int kMaxDepth = 64;
    static constexpr qint64 kMaxElements = 10'000'000;

    // Appends the node as a UTF-8 XML document (declaration, then the node as the document element). False,
    // with error filled and out unchanged, when the tree nests deeper than kMaxDepth.
    static bool Write(const OCClassPropertyNode& node, QByteArray& out, OCXmlErrorInfo& error);

    // Parses a document into target (expected empty): the document element's values and children become
    // target's; rootName receives the element's key. Returns the number of elements read, or -1 with error
    // filled (target then holds an unspecified part of the document). ReadInPlace takes the bytes and parses
    // inside them; values read keep pointing into them (no copy per value).
    static qint64 Read(const char* data, qint64 size, OCClassPropertyNode& target, QString* rootName,
                       OCXmlErrorInfo& error);
    static qint64 ReadInPlace(QByteArray& bytes, OCClassPropertyNode& target, QString* rootName,
                              OCXmlErrorInfo& error);

    // A whole file: the root takes the document element's key and content (replacing its own) / is written
    // through a temporary file and a rename. False with error filled.
    static bool ReadFile(OCClassPropertyNode& root, const QString& path, OCXmlErrorInfo& error);
    static bool WriteFile(const OCClassPropertyNode& root, const QString& path, OCXmlErrorInfo& error);

    // The element name for a key, and the key for an element name.
    static QByteArray EncodeName(const QString& key);
    static QString DecodeName(const char* name, qsizetype size);
};
