#pragma once
// LoadSessionScope: the filter manager's load session around a document's imports, so that pictures with a colour
// profile of their own are treated as the document's colour management says (ignored, converted, or asked about
// once for the whole import). Scopes nest; the outermost decides.
class CVantilDoc;

class LoadSessionScope {
public:
    explicit LoadSessionScope(const CVantilDoc* document, bool active = true, bool multipleFiles = false);
    ~LoadSessionScope();
    LoadSessionScope(const LoadSessionScope&) = delete;
    LoadSessionScope& operator=(const LoadSessionScope&) = delete;

private:
    bool m_started = false;
};
