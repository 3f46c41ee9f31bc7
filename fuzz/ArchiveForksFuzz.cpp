/*
 * Feeds one input of arbitrary bytes to the file readers as plain XML, as an archive, and, if it
 * contains the entry separator, as an archive packed from its parts. What was read is walked node
 * by node, converting values and creating objects within fixed limits. Only the XML reading
 * decides the outcome, by comparing two successive writes of the tree. The archive readings are
 * run just to exercise the readers, and input they refuse is dropped.
 */
#include "fuzz/ArchiveForksFuzz.h"

#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCStreamMemory.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Variant.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace {

// Bounds per input, so that one input stays fast whatever it claims to hold.
constexpr int kMaxNodesVisited = 20000;
// Also limits the search by pattern and the number of entries packed from one input.
constexpr int kMaxEntriesRead = 64;
constexpr int kMaxObjectsCreated = 32;

// One budget is passed by reference through a whole walk, so deep and wide trees draw on the same
// counts.
struct WalkBudget {
    int nodes = kMaxNodesVisited;
    int objects = kMaxObjectsCreated;
};

// Every conversion a reader may ask of a value read from a file.
void ConvertEveryWay(const CVariant& value)
{
    // Neither the targets nor the success of a conversion is looked at; the calls only have to
    // cope with whatever the value holds.
    qint32 i32 = 0;
    quint32 u32 = 0;
    long l = 0;
    unsigned long ul = 0;
    bool b = false;
    double d = 0;
    POINT pt{};
    RECT rc{};
    SIZE sz{};
    QUuid id;
    CVariant::Transform tr;
    std::vector<POINT> points;
    value.ToInt32(i32);
    value.ToUInt32(u32);
    value.ToLong(l);
    value.ToULong(ul);
    value.ToBool(b);
    value.ToDouble(d);
    value.ToPoint(pt);
    value.ToRect(rc);
    value.ToSize(sz);
    value.ToGuid(id);
    value.ToAngle(i32);
    value.ToTransform(tr);
    value.ToPointArray(points);
    (void)value.ToString();
}

void Walk(OCClassPropertyNode* node, WalkBudget& budget)
{
    // The call that brings the count to 0 is still served, so 20000 nodes are visited and the next
    // call returns at once. A null node costs nothing.
    if (!node || --budget.nodes < 0)
        return;
    for (const OCClassPropertyNode::Value& value : node->GetValues())
        ConvertEveryWay(value.value);
    QString text;
    node->ReadClass(text);
    std::vector<IClassProperty*> items;
    node->GetItems(IClassProperty::ITEM_TAG, items);
    (void)node->GetPath();
    // Objects and resource references are created as a document reader would, then dropped again.
    CVariant ignored;
    // A class name, a reference or an id is enough to try creating an object; the value read into
    // ignored is not used.
    const bool namesObject = !node->GetClassName().isEmpty() ||
                             node->GetValue(OCClassPropertySession::REF_TAG, ignored) ||
                             node->GetValue(OCClassPropertySession::ID_TAG, ignored);
    // The count is touched only for nodes that name an object. After 32 attempts, failed ones
    // included, further nodes are walked without creating anything.
    if (namesObject && budget.objects-- > 0) {
        IPropHandler* handler = nullptr;
        int error = 0;
        if (node->CreateObject(handler, error))
            node->ReportLoadError(0, handler);
        else
            node->ReportLoadError(error, handler);
    }
    // The budget is tested here too, so that a node with a huge number of children does not keep
    // looping once the count is used up.
    for (size_t i = 0; i < node->GetChildCount() && budget.nodes >= 0; ++i)
        Walk(node->GetChildAt(i), budget);
}

void WalkSession(OCClassPropertySession* session)
{
    WalkBudget budget;
    // The cast is not checked at run time: it relies on the session's root being an
    // OCClassPropertyNode.
    Walk(static_cast<OCClassPropertyNode*>(session->GetRoot()), budget);
    session->SetPhase(2);
}

// What was read must write the same bytes after a second read: a writer and a reader that disagree lose data.
bool RoundTripHolds(IClassProperty* root)
{
    QByteArray first;
    OCXmlErrorInfo error;
    if (!WriteProperties(root, first, error))
        return true;   // too deep to write: refused, nothing to compare
    CPtr<OCClassPropertySession> again = OCClassPropertySession::Create();
    OCStreamMemory stream;
    stream.OpenFile(first.constData(), first.size());
    // Text written here has to be readable, so a failure counts as a mismatch, whereas ReadAsXml
    // accepts the refusal of outside input.
    if (ReadProperties(again->GetRoot(), stream, error, true) < 0)
        return false;
    QByteArray second;
    if (!WriteProperties(again->GetRoot(), second, error))
        return false;
    // The two written forms are compared, not the input, whose layout may differ from what the
    // writer produces.
    return first == second;
}

FuzzOutcome ReadAsXml(const QByteArray& bytes)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetResetsMissing(true);
    OCStreamMemory stream;
    stream.OpenFile(bytes.constData(), bytes.size());
    OCXmlErrorInfo error;
    // Refusing malformed input is a proper result, not a finding.
    if (ReadProperties(session->GetRoot(), stream, error, true) < 0)
        return FuzzOutcome::Ok;
    WalkSession(session.get());
    return RoundTripHolds(session->GetRoot()) ? FuzzOutcome::Ok : FuzzOutcome::RoundTripMismatch;
}

void ReadEntries(OCCompressionArchive& archive)
{
    const int count = archive.GetFileCount();
    for (int i = 0; i < count && i < kMaxEntriesRead; ++i) {
        QString name;
        qint64 size = 0;
        if (!archive.FindFile(i, &name, &size))
            continue;
        QByteArray content;
        archive.Extract(content, name);
        // Cleared for each entry, whether or not Extract succeeded, before the archive is used
        // again.
        archive.ResetError();
        (void)archive.FileExists(name);
    }
    // Each search goes on from the last hit, and n ends the loop even if the search kept finding
    // entries. The body is empty because only the search is exercised.
    for (int i = archive.FindNext(QStringLiteral("*.xml")), n = 0; i >= 0 && n < kMaxEntriesRead;
         i = archive.FindNext(QStringLiteral("*.xml"), i), ++n) {
    }
}

void ReadForks(OCCompressionArchive& archive)
{
    // The whole archive, as opening a project reads it.
    {
        // The block gives the full load a session and marshaller of its own, gone before the
        // single reads below start with fresh ones.
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
        session->SetMarshall(marshall.get());
        session->SetResetsMissing(true);
        XMLLoadAllForksFromArchive(session.get(), &archive);
        archive.ResetError();
        WalkSession(session.get());
        marshall->ReadBlob(QStringLiteral("binary/1.bin"));
    }
    // Single forks and entries, as the summary reader and the pack readers take them.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
    session->SetMarshall(marshall.get());
    for (const char* fork : {"summary", "document", "printinfo", "Spreads", "resources/1"}) {
        GetFromXMLInArchive(session.get(), QString::fromLatin1(fork), &archive, true);
        archive.ResetError();
        (void)XmlForkExists(QString::fromLatin1(fork), &archive);
        (void)GetXMLChildCountInArchive(QString::fromLatin1(fork), &archive);
    }
    const int count = archive.GetFileCount();
    for (int i = 0; i < count && i < kMaxEntriesRead; ++i) {
        QString name;
        // Entries go in by their full name with false as the last argument, while the forks above
        // go by bare name with true.
        if (archive.FindFile(i, &name) && name.endsWith(QLatin1String(".xml")))
            GetFromXMLInArchive(session.get(), name, &archive, false);
        archive.ResetError();
    }
    // All the single reads went into this one session, so they are walked together under one
    // budget.
    WalkSession(session.get());
}

void ReadAsArchive(const QByteArray& bytes)
{
    (void)OCCompressionArchive::IsArchiveData(bytes);
    OCCompressionArchive archive;
    if (!archive.OpenArchive(bytes))
        return;
    ReadEntries(archive);
    ReadForks(archive);
    archive.CloseArchive(false);
}

void ReadAsPackedEntries(const QByteArray& bytes)
{
    QByteArray zip;
    if (!PackFuzzEntries(bytes, zip))
        return;
    OCCompressionArchive archive;
    if (!archive.OpenArchive(zip))
        return;
    ReadForks(archive);
}

} // namespace

bool PackFuzzEntries(const QByteArray& bytes, QByteArray& zip)
{
    OCCompressionArchive writer;
    if (!writer.NewArchive(&zip))
        return false;
    qsizetype from = 0;
    int entries = 0;
    // Each part is a name, a newline and the content. The test includes the very end, so a
    // separator that closes the input yields one more, empty part, which is skipped below.
    while (from <= bytes.size() && entries < kMaxEntriesRead) {
        qsizetype to = bytes.indexOf(kFuzzEntrySeparator, from);
        if (to < 0)
            to = bytes.size();
        const QByteArray part = bytes.mid(from, to - from);
        const qsizetype newline = part.indexOf('\n');
        // Parts without a newline or with an empty name are left out. For "a.xml\n<x/>" newline is
        // 5: the name is the first 5 bytes and the content starts at byte 6.
        if (newline > 0) {
            const QString name = QString::fromUtf8(part.left(newline));
            writer.AddFile(name, part.mid(newline + 1), false);
            ++entries;
        }
        // Steps over the separator without its terminating zero. After the last part, where to is
        // the size, this lands beyond the end and stops the loop.
        from = to + qsizetype(sizeof(kFuzzEntrySeparator) - 1);
    }
    writer.ResetError();
    // Closing comes first in the test, so the archive is closed even when no part was usable and
    // the answer is false.
    return writer.CloseArchive(false) && entries > 0;
}

FuzzOutcome RunArchiveForksInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const FuzzOutcome outcome = ReadAsXml(bytes);
    ReadAsArchive(bytes);
    // Without a separator the input would be at most a single entry, so the packed reading is
    // skipped.
    if (bytes.contains(kFuzzEntrySeparator))
        ReadAsPackedEntries(bytes);
    return outcome;
}
