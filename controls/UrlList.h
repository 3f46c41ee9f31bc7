#pragma once
// CUrlList: the web addresses the user typed into the address boxes of the picture-link dialogs, the latest first.
// All address boxes share one list, read from the settings (section "URLs", values "URL 0", "URL 1", ... in list
// order) the first time a box is made and written back whenever one closes. Addresses are compared exactly, letter
// case included. User-interface thread only.
#include <QString>
#include <QStringList>

class OCRegistry;

class CUrlList {
public:
    // The list every address box shares.
    static CUrlList& Instance();

    // When the list is empty: appends the stored addresses from "URL 0" on, up to the first number that is
    // missing. Without settings (null) nothing happens. The overloads use the user's settings.
    void Load();
    void Load(const OCRegistry* settings);
    // Stores every address under its position's name; stored values beyond the list's length stay as they are.
    void Save() const;
    void Save(OCRegistry* settings) const;

    bool Contains(const QString& url) const { return m_urls.contains(url, Qt::CaseSensitive); }
    void AddHead(const QString& url) { m_urls.prepend(url); }
    void RemoveAll() { m_urls.clear(); }
    const QStringList& GetUrls() const { return m_urls; }

private:
    QStringList m_urls;
};
