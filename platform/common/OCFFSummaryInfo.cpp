/*
 * Moves a file's summary fields to and from a property node through small helpers, one pair for
 * each kind of value. The writers leave out empty values unless the node writes defaults; the
 * readers keep the present value of an absent field unless the node resets missing ones. Names and
 * kinds in GetProperties and SetProperties must therefore match, or a field is lost on reading.
 */
#include "platform/common/OCFFSummaryInfo.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QByteArray>

namespace {

void WriteText(IClassProperty* node, const char* name, const QString& text)
{
    if (!text.isEmpty() || node->WritesDefaults())
        node->PutValue(name, CVariant(text));
}

void WriteInt(IClassProperty* node, const char* name, int value)
{
    if (value != 0 || node->WritesDefaults())
        node->PutValue(name, CVariant(qint32(value)));
}

// Times travel as ISO 8601 UTC text.
void WriteTime(IClassProperty* node, const char* name, const QDateTime& time)
{
    // An invalid time is written as empty text, which ReadTime turns back into an invalid time.
    // ISODate has no milliseconds, so a time read back is cut to whole seconds.
    if (time.isValid() || node->WritesDefaults())
        node->PutValue(name, CVariant(time.isValid() ? time.toUTC().toString(Qt::ISODate) : QString()));
}

void ReadText(IClassProperty* node, const char* name, QString& text)
{
    CVariant value;
    if (node->GetValue(name, value))
        text = value.ToString();
    else if (node->ResetsMissing())
        text.clear();
}

void ReadInt(IClassProperty* node, const char* name, int& number)
{
    CVariant value;
    qint32 read = 0;
    // A value that is present but not a number counts as missing: it keeps the old number or
    // resets it to 0, as the node decides.
    if (node->GetValue(name, value) && value.ToInt32(read))
        number = read;
    else if (node->ResetsMissing())
        number = 0;
}

void ReadTime(IClassProperty* node, const char* name, QDateTime& time)
{
    CVariant value;
    // Unlike ReadInt, text that is present but unreadable replaces the old time with an invalid
    // one.
    if (node->GetValue(name, value))
        time = QDateTime::fromString(value.ToString(), Qt::ISODate);
    else if (node->ResetsMissing())
        time = QDateTime();
}

QString CurrentUserName()
{
    // LOGNAME is asked only when USER is unset or empty; with neither, the name is empty and
    // SetLastAuthor clears the field.
    for (const char* variable : {"USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

} // namespace

void OCFFSummaryInfo::SetSaveTime() { m_saved = QDateTime::currentDateTimeUtc(); }
void OCFFSummaryInfo::SetPrintTime() { m_printed = QDateTime::currentDateTimeUtc(); }
void OCFFSummaryInfo::SetLastAuthor() { m_lastAuthor = CurrentUserName(); }

void OCFFSummaryInfo::ReInit()
{
    *this = OCFFSummaryInfo();
}

bool OCFFSummaryInfo::GetProperties(IClassProperty* node) const
{
    if (!node)
        return false;
    WriteText(node, "AppName", m_appName);
    WriteText(node, "Title", m_title);
    WriteText(node, "Subject", m_subject);
    WriteText(node, "Author", m_author);
    WriteText(node, "Keywords", m_keywords);
    WriteText(node, "Comments", m_comments);
    WriteText(node, "LastAuthor", m_lastAuthor);
    WriteInt(node, "PageCount", m_pageCount);
    WriteInt(node, "RevisionNumber", m_revision);
    WriteTime(node, "CreationTime", m_created);
    WriteTime(node, "SaveTime", m_saved);
    WriteTime(node, "PrintTime", m_printed);
    return true;
}

// With a node that does not reset missing values, fields left out on writing keep what this object
// held: a revision of 7 stays 7 when the file had 0. Call ReInit first when reading into a used
// object.
bool OCFFSummaryInfo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    ReadText(node, "AppName", m_appName);
    ReadText(node, "Title", m_title);
    ReadText(node, "Subject", m_subject);
    ReadText(node, "Author", m_author);
    ReadText(node, "Keywords", m_keywords);
    ReadText(node, "Comments", m_comments);
    ReadText(node, "LastAuthor", m_lastAuthor);
    ReadInt(node, "PageCount", m_pageCount);
    ReadInt(node, "RevisionNumber", m_revision);
    ReadTime(node, "CreationTime", m_created);
    ReadTime(node, "SaveTime", m_saved);
    ReadTime(node, "PrintTime", m_printed);
    return true;
}
