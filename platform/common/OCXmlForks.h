#pragma once
// Property trees as XML: whole sessions as forks of a ZIP archive, one tree as an XML file or byte block.
//
// Storage of the forks of a session in an archive:
//   plain fork N (N may contain "/")  -> entry "N.xml"
//   list fork L (SetIsList)           -> entries "L/1.xml" ... "L/n.xml", one per ITEM_TAG child; no "L.xml"
// XML: a node is an element named by its key (characters invalid in XML names written as _xHHHH_), values are
// attributes in CVariant text form, the class name is the attribute "_class"; UTF-8. Reading refuses nesting
// deeper than 64 elements and more than 10^7 elements. Every read sets the session to reset missing values.
#include <QString>

#include <functional>

class IClassProperty;
class OCClassPropertySession;
class OCCompressionArchive;
class OCStreamMemory;
struct OCXmlErrorInfo;
class QByteArray;

// Writes every fork of the session that has content. Returns the number of entries written (>= 0), or the
// archive's error (< 0). The binary option is ignored: forks are always XML.
int XMLSaveAllUsedForksToArchive(OCClassPropertySession* session, OCCompressionArchive* archive, bool xml = true,
                                 bool binary = false);
// Writes item, a finished item of list fork fork, into the session's stream archive as the fork's next entry and
// takes it out of the tree; the items left in the fork are numbered after it. False, and the item left in place,
// without a stream archive; false after a failed write too (the archive then holds the error, and the item is
// gone).
bool XMLStreamListItem(OCClassPropertySession& session, IClassProperty* fork, IClassProperty* item);
// Reads every ".xml" entry as a fork: "L/<digits>.xml" whose root is an item joins list fork L in number
// order, any other is plain fork "<name without .xml>". A malformed entry is skipped with a load error
// (OCLoadError::MalformedEntry). Returns the number of entries read, < 0 only when the archive can't be read.
int XMLLoadAllForksFromArchive(OCClassPropertySession* session, OCCompressionArchive* archive);
// As above, except that the entries of list fork deferred are left in the archive, which the session keeps
// (SetDeferredList) until XMLReadDeferredListItems reads them: a long list then never stands whole in memory.
// The returned count leaves those entries out.
int XMLLoadAllForksFromArchive(OCClassPropertySession* session, OCCompressionArchive* archive,
                               const QString& deferred);
// Reads the entries of list fork name that a deferred load left, one at a time in number order, with the rules
// of a whole load (a malformed entry is skipped with a load error, an entry whose root is no item becomes a plain
// fork). Each item is handed to visit as the only child of the fork, and destroyed when visit returns. Returns the
// number of items visited; -1 when the session holds no deferred entries of that fork (then the fork, if any,
// was read whole). After the first item the fork is an empty list fork; without any, it is as the load left it.
int XMLReadDeferredListItems(OCClassPropertySession* session, const QString& name,
                             const std::function<void(IClassProperty& item)>& visit);
// Reads one fork by its fork name (isFork), or one entry by its full name (the fork is then the entry name
// without ".xml"), replacing what the session held under that fork. Null when absent or malformed.
IClassProperty* GetFromXMLInArchive(OCClassPropertySession* session, const QString& name,
                                    OCCompressionArchive* archive, bool isFork = true, bool xml = true,
                                    int flags = 0);
// Reads xml, the bytes of an entry already taken out of an archive, as plain fork name, replacing what the session
// held under that fork. Null, with a load error, when malformed.
IClassProperty* GetFromXMLBytes(OCClassPropertySession* session, const QString& name, QByteArray xml);
// The number of items of list fork name (its entries "name/<digits>.xml"); 0 when absent. Reads no fork.
int GetXMLChildCountInArchive(const QString& name, OCCompressionArchive* archive, bool xml = true);
// True when the archive holds "name.xml" or any "name/<digits>.xml".
bool XmlForkExists(const QString& name, const OCCompressionArchive* archive);

// The session's whole root as one XML file, written through a temporary file and a rename.
bool SaveAsXMLFile(OCClassPropertySession* session, const QString& path, bool xml = true, bool binary = false);
// Reads an XML file into the session's root (replacing its content).
bool GetFromXMLFile(OCClassPropertySession* session, const QString& path, bool xml = true);

// Parses XML bytes into node: the document element's values and children are added to node. Returns the
// number of elements read (>= 0), < 0 on failure with error filled in (node keeps what it had).
int ReadProperties(IClassProperty* node, OCStreamMemory& stream, OCXmlErrorInfo& error, bool xml = true);
// The node (as the document element) as XML bytes. Always XML: the binary option is ignored, and so is the
// last one.
bool WriteProperties(IClassProperty* node, QByteArray& data, OCXmlErrorInfo& error, bool binary = false,
                     bool = true);
