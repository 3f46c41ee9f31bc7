/*
 * Routes the questions of a save to installed prompts, and to a default where none is installed.
 * Each prompt sits in a static reached through an accessor, which the setters write and the asking
 * functions read on every call, so a prompt can be exchanged at any time.
 */
#include "document/SavePrompts.h"

#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"

namespace SavePrompts {

namespace {

VersionWarning& versionWarning()
{
    // Created on first use, so a prompt can be installed even while other statics are still being
    // initialised.
    static VersionWarning prompt;
    return prompt;
}

SaveAs& saveAs()
{
    static SaveAs prompt;
    return prompt;
}

SaveName& saveName()
{
    static SaveName prompt;
    return prompt;
}

} // namespace

void SetVersionWarning(VersionWarning prompt) { versionWarning() = std::move(prompt); }
void SetSaveAs(SaveAs prompt) { saveAs() = std::move(prompt); }
void SetSaveName(SaveName prompt) { saveName() = std::move(prompt); }

int AskVersionWarning(bool older)
{
    // An empty std::function tests false, which leads to the default below.
    if (const VersionWarning& prompt = versionWarning())
        return prompt(older);
    OCModalRequest request;
    request.kind = QStringLiteral("dialog");
    request.id = older ? kOlderVersionTemplate : kNewerVersionTemplate;
    request.type = MB_OKCANCEL | MB_ICONWARNING;
    return OCGetResponder().Respond(request);
}

bool RunSaveAs(CVantilDoc& document)
{
    if (const SaveAs& prompt = saveAs())
        return prompt(document);
    return document.DoSave(QString(), true);
}

QString AskSaveName(const SaveNameRequest& request)
{
    if (const SaveName& prompt = saveName())
        return prompt(request);
    OCModalRequest question;
    question.kind = QStringLiteral("file");
    question.text = request.title;
    question.caption = request.title;
    question.type = MB_OKCANCEL;
    // The responder's answer is not used, since it carries no path; the caller gets the empty name
    // that stands for cancelling.
    OCGetResponder().Respond(question);
    return {};
}

} // namespace SavePrompts
