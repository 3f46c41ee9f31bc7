/*
 * Moves whole sessions and single forks between property trees and XML in an archive, a file or a
 * byte block. An archive load sorts entry names into plain forks and numbered list entries, parses
 * each entry into a detached node with ReadEntry and hands the result to ReplaceFork, so a failed
 * parse costs a load error and not an existing fork. Saving sends each plain fork or list item
 * through WriteEntry. The session links separate calls: it carries the item numbers from
 * XMLStreamListItem to the final save, and the deferred archive from the load to
 * XMLReadDeferredListItems.
 */
#include "platform/common/OCXmlForks.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCStreamMemory.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

namespace {

const QString kXmlSuffix = QStringLiteral(".xml");

OCClassPropertyNode* RootOf(OCClassPropertySession* session)
{
    return static_cast<OCClassPropertyNode*>(session->GetRoot());
}

QString NativeToSlashes(const QString& path)
{
    // Entry names are built and split with "/", so a name given with backslashes has to be
    // converted before any lookup.
    return QString(path).replace(u'\\', u'/');
}

// "L/<digits>.xml" gives fork L and the number.
bool SplitListEntry(const QString& entry, QString& fork, int& number)
{
    if (!entry.endsWith(kXmlSuffix))
        return false;
    const qsizetype slash = entry.lastIndexOf(u'/');
    // No slash, or only a leading one, would leave the fork name empty.
    if (slash <= 0)
        return false;
    // For "Cards/12.xml" the slash is at 5 and the size is 12, so 12 - 5 - 1 - 4 = 2 characters
    // remain: "12". The suffix holds no slash, so the length can't go negative; "Cards/.xml" gives
    // 0 and is refused below.
    const QStringView digits = QStringView(entry).sliced(slash + 1, entry.size() - slash - 1 - kXmlSuffix.size());
    // isDigit also accepts digits of other scripts, hence the ASCII limit. Checking every
    // character also refuses signs, which toInt would take: "L/+1.xml" is a plain fork.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; }))
        return false;
    // A number too large for an int, such as 2147483648, makes the entry a plain fork instead of a
    // list item.
    bool ok = false;
    number = digits.toInt(&ok);
    if (!ok)
        return false;
    fork = entry.left(slash);
    return true;
}

struct ListEntry {
    int number = 0;
    QString entry;
};

// The entries of list fork name, in number order.
std::vector<ListEntry> ListEntries(const OCCompressionArchive& archive, const QString& name)
{
    std::vector<ListEntry> entries;
    const QString pattern = name + QStringLiteral("/*") + kXmlSuffix;
    // The pattern only narrows the search. SplitListEntry and the comparison with name decide, so
    // "L/a/1.xml", whose fork is "L/a", never counts as an entry of "L".
    for (int i = archive.FindNext(pattern, -1); i >= 0; i = archive.FindNext(pattern, i)) {
        QString entry;
        QString fork;
        int number = 0;
        if (archive.FindFile(i, &entry) && SplitListEntry(entry, fork, number) && fork == name)
            entries.push_back(ListEntry{number, entry});
    }
    // Sorting by number puts "10.xml" after "2.xml", which sorting by name would not. Entries with
    // equal numbers, such as "1.xml" and "01.xml", keep their archive order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ListEntry& a, const ListEntry& b) { return a.number < b.number; });
    return entries;
}

HRESULT ArchiveFailure(const OCCompressionArchive& archive)
{
    // Callers tell failure by a negative value, so an archive that reports no failure of its own
    // still yields E_FAIL.
    const HRESULT hr = archive.GetError();
    return FAILED(hr) ? hr : E_FAIL;
}

// Parses one entry into parsed (a detached node of the session). A missing, unreadable or malformed entry is
// recorded as a load error.
bool ReadEntry(OCClassPropertySession& session, OCCompressionArchive& archive, const QString& entry,
               OCClassPropertyNode& parsed, QString& rootName)
{
    QByteArray bytes;
    OCXmlErrorInfo error;
    if (!archive.Extract(bytes, entry)) {
        error.kind = OCXmlErrorInfo::Kind::Unreadable;
        archive.GetError(&error.message);
    } else if (OCPropertyXml::ReadInPlace(bytes, parsed, &rootName, error) >= 0) {
        return true;
    }
    // The message was copied above, so the archive's error can be cleared here. One bad entry then
    // doesn't show up as an archive failure once the load goes on; the session's load error keeps
    // the details.
    archive.ResetError();
    session.AddLoadError(OCLoadError{OCLoadError::MalformedEntry, QString(), entry, error});
    return false;
}

// Clearing first makes this a replacement, since taking content adds to what a node holds. The
// list flag is set on every call, so a former list can become a plain fork and the reverse.
OCClassPropertyNode* ReplaceFork(OCClassPropertySession& session, const QString& name, OCClassPropertyNode& content,
                                 bool isList)
{
    auto* fork = static_cast<OCClassPropertyNode*>(session.GetFork(name, true));
    fork->Clear();
    fork->SetIsList(isList);
    fork->TakeContentFrom(content);
    return fork;
}

OCClassPropertyNode* ReadPlainFork(OCClassPropertySession& session, OCCompressionArchive& archive,
                                   const QString& forkName, const QString& entry)
{
    // Parsing into a node without a parent keeps the session's tree untouched until the whole
    // entry has been read.
    OCClassPropertyNode parsed(&session, nullptr, session.InternName(u""));
    QString rootName;
    if (!ReadEntry(session, archive, entry, parsed, rootName))
        return nullptr;
    return ReplaceFork(session, forkName, parsed, false);
}

// Reads the entries of list fork name; entries whose root is no item are plain forks of their own.
OCClassPropertyNode* ReadListFork(OCClassPropertySession& session, OCCompressionArchive& archive, const QString& name,
                                  const std::vector<ListEntry>& entries, int& read)
{
    // Items gather here and reach the session in one step, after the last entry has been tried.
    OCClassPropertyNode items(&session, nullptr, session.InternName(u""));
    for (const ListEntry& listEntry : entries) {
        OCClassPropertyNode parsed(&session, nullptr, session.InternName(u""));
        QString rootName;
        if (!ReadEntry(session, archive, listEntry.entry, parsed, rootName))
            continue;
        // Counted before the root is looked at, so an entry that ends up as a plain fork is
        // included in the total.
        ++read;
        // With another root, "L/3.xml" becomes the plain fork "L/3" and leaves no gap among the
        // items of "L".
        if (rootName == QLatin1String(IClassProperty::ITEM_TAG))
            items.AppendChild(session.InternName(rootName))->TakeContentFrom(parsed);
        else
            ReplaceFork(session, listEntry.entry.chopped(kXmlSuffix.size()), parsed, false);
    }
    // Without a single item the session's fork of this name stays as it is, including one just
    // made from "L.xml".
    if (items.GetChildCount() == 0)
        return nullptr;
    return ReplaceFork(session, name, items, true);
}

bool WriteEntry(OCCompressionArchive& archive, const OCClassPropertyNode& node, const QString& entry, HRESULT& hr)
{
    QByteArray xml;
    OCXmlErrorInfo error;
    if (!OCPropertyXml::Write(node, xml, error)) {
        // The archive itself has not failed here, so the XML error is put into it under the
        // entry's name; callers then find both kinds of failure in one place.
        hr = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
        archive.SetIfError(hr, entry + QStringLiteral(": ") + error.message);
        return false;
    }
    if (!archive.AddFile(entry, xml, true)) {
        hr = ArchiveFailure(archive);
        return false;
    }
    return true;
}

} // namespace

int XMLSaveAllUsedForksToArchive(OCClassPropertySession* session, OCCompressionArchive* archive, bool, bool)
{
    if (!OC_VERIFY(session && archive))
        return E_POINTER;
    const OCClassPropertyNode* root = RootOf(session);
    int written = 0;
    HRESULT hr = S_OK;
    for (size_t f = 0; f < root->GetChildCount(); ++f) {
        const OCClassPropertyNode& fork = *root->GetChildAt(f);
        // A fork without content gets no entry, so an empty list fork is not there again after a
        // load.
        if (!fork.HasContent() || !OC_VERIFY(!fork.GetName().isEmpty()))
            continue;
        if (!fork.IsList()) {
            if (!WriteEntry(*archive, fork, fork.GetName() + kXmlSuffix, hr))
                return hr;
            ++written;
            continue;
        }
        // A list fork stores its items only, numbered after those that streamed out while it was built.
        OC_VERIFY(fork.GetValues().empty());
        // The count is also the last number used: after 3 streamed items, the first item still in
        // the tree becomes "L/4.xml".
        int number = session->GetStreamedItemCount(fork.GetName());
        for (size_t i = 0; i < fork.GetChildCount(); ++i) {
            const OCClassPropertyNode& item = *fork.GetChildAt(i);
            // The number is raised only after this check, so a skipped child leaves no hole in the
            // numbering.
            if (!OC_VERIFY(item.GetName() == QLatin1String(IClassProperty::ITEM_TAG)))
                continue;
            const QString entry = fork.GetName() + u'/' + QString::number(++number) + kXmlSuffix;
            // The first failure ends the save; entries added before it are not taken out again.
            if (!WriteEntry(*archive, item, entry, hr))
                return hr;
            ++written;
        }
    }
    return written;
}

bool XMLStreamListItem(OCClassPropertySession& session, IClassProperty* fork, IClassProperty* item)
{
    OCCompressionArchive* archive = session.GetStreamArchive();
    auto* forkNode = dynamic_cast<OCClassPropertyNode*>(fork);
    auto* itemNode = dynamic_cast<OCClassPropertyNode*>(item);
    // All conditions are checked before a number is taken, so a refused item neither uses up a
    // number nor leaves the tree.
    if (!archive || !forkNode || !itemNode || !OC_VERIFY(itemNode->GetParent() == forkNode)
        || !OC_VERIFY(itemNode->GetName() == QLatin1String(IClassProperty::ITEM_TAG)))
        return false;
    const int number = session.TakeStreamedItemNumber(forkNode->GetName());
    const QString entry = forkNode->GetName() + u'/' + QString::number(number) + kXmlSuffix;
    HRESULT hr = S_OK;
    const bool written = WriteEntry(*archive, *itemNode, entry, hr);
    // The item goes whether or not the write succeeded, so callers must not use their item pointer
    // once this point is reached.
    forkNode->RemoveChild(itemNode);
    return written;
}

int XMLLoadAllForksFromArchive(OCClassPropertySession* session, OCCompressionArchive* archive)
{
    return XMLLoadAllForksFromArchive(session, archive, QString());
}

int XMLLoadAllForksFromArchive(OCClassPropertySession* session, OCCompressionArchive* archive,
                               const QString& deferred)
{
    if (!OC_VERIFY(session && archive))
        return E_POINTER;
    if (!archive->IsOpen() || archive->IsWriting())
        return ArchiveFailure(*archive);
    session->SetResetsMissing(true);
    // Names are sorted into two groups first, so that plain forks are read before lists. If
    // "L.xml" and "L/1.xml" both exist, the items of the list replace what the plain entry made.
    std::vector<QString> plain;
    std::vector<QString> lists;
    bool deferredSeen = false;
    const int count = archive->GetFileCount();
    for (int i = 0; i < count; ++i) {
        QString entry;
        if (!archive->FindFile(i, &entry) || !entry.endsWith(kXmlSuffix))
            continue;
        QString fork;
        int number = 0;
        if (!SplitListEntry(entry, fork, number))
            plain.push_back(entry);
        else if (!deferred.isEmpty() && fork == deferred)
            deferredSeen = true;
        else if (std::find(lists.begin(), lists.end(), fork) == lists.end())
            lists.push_back(fork);
    }
    int read = 0;
    for (const QString& entry : plain) {
        if (ReadPlainFork(*session, *archive, entry.chopped(kXmlSuffix.size()), entry))
            ++read;
    }
    // ListEntries searches the archive again for each fork, which brings the entries into number
    // order whatever their order in the archive.
    for (const QString& fork : lists)
        ReadListFork(*session, *archive, fork, ListEntries(*archive, fork), read);
    // Set on every load, so a deferral from an earlier one doesn't linger. The archive has to stay
    // open until the deferred items are read, because they are extracted from it only then.
    session->SetDeferredList(deferred, deferredSeen ? archive : nullptr);
    return read;
}

int XMLReadDeferredListItems(OCClassPropertySession* session, const QString& name,
                             const std::function<void(IClassProperty& item)>& visit)
{
    if (!OC_VERIFY(session))
        return -1;
    OCCompressionArchive* archive = session->GetDeferredListArchive(name);
    if (!archive)
        return -1;
    // Dropped before the first item is read, so the entries are handed out once: a second call,
    // even one made from within visit, gets -1.
    session->SetDeferredList(QString(), nullptr);
    const QString* itemName = session->InternName(QLatin1String(IClassProperty::ITEM_TAG));
    OCClassPropertyNode* fork = nullptr;
    int visited = 0;
    for (const ListEntry& listEntry : ListEntries(*archive, name)) {
        OCClassPropertyNode parsed(session, nullptr, session->InternName(u""));
        QString rootName;
        if (!ReadEntry(*session, *archive, listEntry.entry, parsed, rootName))
            continue;
        if (rootName != QLatin1String(IClassProperty::ITEM_TAG)) {
            ReplaceFork(*session, listEntry.entry.chopped(kXmlSuffix.size()), parsed, false);
            continue;
        }
        // The first item replaces whatever a plain entry of the same name made, as a whole read of the list does.
        if (!fork) {
            // An empty node as the content turns the fork into an empty list. Waiting for the
            // first item leaves a plain fork of that name alone when no item can be read.
            OCClassPropertyNode none(session, nullptr, session->InternName(u""));
            fork = ReplaceFork(*session, name, none, true);
        }
        OCClassPropertyNode* item = fork->AppendChild(itemName);
        item->TakeContentFrom(parsed);
        ++visited;
        // The reference is good only during the call. The loop keeps its fork pointer for the next
        // item, so visit must not remove the fork.
        visit(*item);
        fork->RemoveChild(item);
    }
    return visited;
}

IClassProperty* GetFromXMLInArchive(OCClassPropertySession* session, const QString& name,
                                    OCCompressionArchive* archive, bool isFork, bool, int)
{
    if (!OC_VERIFY(session && archive))
        return nullptr;
    session->SetResetsMissing(true);
    const QString entryName = NativeToSlashes(name);
    if (!isFork) {
        if (!archive->FileExists(entryName))
            return nullptr;
        // "a\b.xml" reads entry "a/b.xml" into fork "a/b". This path doesn't look at the root's
        // name, so a single list entry "L/3.xml" becomes plain fork "L/3" even when its root is an
        // item.
        const QString forkName = entryName.endsWith(kXmlSuffix) ? entryName.chopped(kXmlSuffix.size()) : entryName;
        return ReadPlainFork(*session, *archive, forkName, entryName);
    }
    // The plain entry has priority: numbered entries are considered only when it is absent, not
    // when it is malformed.
    if (archive->FileExists(entryName + kXmlSuffix))
        return ReadPlainFork(*session, *archive, entryName, entryName + kXmlSuffix);
    const std::vector<ListEntry> entries = ListEntries(*archive, entryName);
    if (entries.empty())
        return nullptr;
    int read = 0;
    return ReadListFork(*session, *archive, entryName, entries, read);
}

IClassProperty* GetFromXMLBytes(OCClassPropertySession* session, const QString& name, QByteArray xml)
{
    if (!OC_VERIFY(session))
        return nullptr;
    session->SetResetsMissing(true);
    const QString forkName = NativeToSlashes(name);
    OCClassPropertyNode parsed(session, nullptr, session->InternName(u""));
    QString rootName;
    OCXmlErrorInfo error;
    if (OCPropertyXml::ReadInPlace(xml, parsed, &rootName, error) < 0) {
        // The bytes carry no entry name, so the load error gets the one the fork would have in an
        // archive.
        session->AddLoadError(OCLoadError{OCLoadError::MalformedEntry, QString(), forkName + kXmlSuffix, error});
        return nullptr;
    }
    return ReplaceFork(*session, forkName, parsed, false);
}

int GetXMLChildCountInArchive(const QString& name, OCCompressionArchive* archive, bool)
{
    if (!OC_VERIFY(archive))
        return 0;
    // Counts names without opening the entries, so malformed ones and those whose root is no item
    // are included.
    return int(ListEntries(*archive, NativeToSlashes(name)).size());
}

bool XmlForkExists(const QString& name, const OCCompressionArchive* archive)
{
    if (!OC_VERIFY(archive))
        return false;
    const QString fork = NativeToSlashes(name);
    // The search for numbered entries runs only when there is no plain entry.
    return archive->FileExists(fork + kXmlSuffix) || !ListEntries(*archive, fork).empty();
}

bool SaveAsXMLFile(OCClassPropertySession* session, const QString& path, bool, bool)
{
    if (!OC_VERIFY(session))
        return false;
    OCXmlErrorInfo error;
    // The error details end with this call; the caller learns only whether it worked.
    return OCPropertyXml::WriteFile(*RootOf(session), path, error);
}

bool GetFromXMLFile(OCClassPropertySession* session, const QString& path, bool)
{
    if (!OC_VERIFY(session))
        return false;
    session->SetResetsMissing(true);
    OCXmlErrorInfo error;
    return OCPropertyXml::ReadFile(*RootOf(session), path, error);
}

int ReadProperties(IClassProperty* node, OCStreamMemory& stream, OCXmlErrorInfo& error, bool)
{
    auto* target = dynamic_cast<OCClassPropertyNode*>(node);
    if (!OC_VERIFY(target))
        return E_POINTER;
    if (OCClassPropertySession* session = target->GetSession())
        session->SetResetsMissing(true);
    OCClassPropertyNode parsed(target->GetSession(), nullptr, target->GetSession()->InternName(u""));
    const qint64 read = OCPropertyXml::Read(stream.GetData(), stream.GetSize(), parsed, nullptr, error);
    if (read < 0)
        return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    // Reached only after a complete parse, so a failure leaves the target as it was.
    target->TakeContentFrom(parsed);
    // Reading refuses more than 10^7 elements, so the count fits an int.
    return int(read);
}

bool WriteProperties(IClassProperty* node, QByteArray& data, OCXmlErrorInfo& error, bool, bool)
{
    const auto* source = dynamic_cast<const OCClassPropertyNode*>(node);
    if (!OC_VERIFY(source))
        return false;
    data.clear();
    return OCPropertyXml::Write(*source, data, error);
}
