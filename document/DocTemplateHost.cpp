#include "document/DocTemplateHost.h"

#include "platform/common/OCResString.h"

namespace {

DocTemplateHost* s_host = nullptr;

// The template's strings: window title, document name, new-file name, filter name and extension, type id and
// type name, separated by line feeds.
constexpr unsigned kTemplateStrings = 1;
constexpr int kDocNameField = 1;
constexpr unsigned kGenericUntitled = 61443;

} // namespace

DocTemplateHost* GetDocTemplateHost() { return s_host; }
void SetDocTemplateHost(DocTemplateHost* host) { s_host = host; }

QString UntitledTitle(int number)
{
    const QString docName = LoadResString(kTemplateStrings).section(QLatin1Char('\n'), kDocNameField, kDocNameField);
    if (docName.isEmpty())
        return LoadResString(kGenericUntitled);
    return docName + QString::number(number);
}
