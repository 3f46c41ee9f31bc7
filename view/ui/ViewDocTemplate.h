#pragma once
// What the drawing view and its command targets ask of the application's document template beyond what the
// document itself asks (DocTemplateHost): the strings of the active document's kind and reading a document's
// file again. The application's template implements it.
#include "platform/win/WinTypes.h"

#include <QString>

class CVantilDoc;

class IViewDocTemplate {
public:
    // Takes the strings of resource resId (1 for projects, 905 for animations) and returns the ones replaced; a
    // missing resource changes nothing and returns an empty text.
    virtual QString SetDocStrings(UINT resId) = 0;
    // Reads the document's file again in place; false when it did not open again.
    virtual bool ReloadDocument(CVantilDoc& document) = 0;

protected:
    ~IViewDocTemplate() = default;
};
