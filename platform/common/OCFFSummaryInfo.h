#pragma once
// OCFFSummaryInfo: the summary fields of a project file (who wrote it, when, how many pages). The summary
// object that owns these fields calls GetProperties/SetProperties from its own property handler.
#include <QDateTime>
#include <QString>

class IClassProperty;

class OCFFSummaryInfo {
public:
    virtual ~OCFFSummaryInfo() = default;

    // Fields
    QString GetAppName() const { return m_appName; }
    void SetAppName(const QString& name) { m_appName = name; }
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    QString GetSubject() const { return m_subject; }
    void SetSubject(const QString& subject) { m_subject = subject; }
    QString GetAuthor() const { return m_author; }
    void SetAuthor(const QString& author) { m_author = author; }
    QString GetKeywords() const { return m_keywords; }
    void SetKeywords(const QString& keywords) { m_keywords = keywords; }
    QString GetComments() const { return m_comments; }
    void SetComments(const QString& comments) { m_comments = comments; }
    QString GetLastAuthor() const { return m_lastAuthor; }
    int GetPageCount() const { return m_pageCount; }
    void SetPageCount(int pages) { m_pageCount = pages; }
    int GetRevisionNumber() const { return m_revision; }
    void SetRevisionNumber(int revision) { m_revision = revision; }
    // Times are UTC; invalid when never set.
    QDateTime GetCreationTime() const { return m_created; }
    void SetCreationTime(const QDateTime& time) { m_created = time; }
    QDateTime GetSaveTime() const { return m_saved; }
    QDateTime GetPrintTime() const { return m_printed; }

    // Stamps: now, and the user running the program.
    void SetSaveTime();
    void SetPrintTime();
    void SetLastAuthor();
    void SetLastAuthor(const QString& author) { m_lastAuthor = author; }
    // Back to a new file's summary: empty texts, no times, no pages, revision 0.
    void ReInit();

    // Writes the fields into the node (texts only when not empty, unless the node writes every value).
    bool GetProperties(IClassProperty* node) const;
    // Reads the fields; absent ones keep their values, or reset when the node resets missing values.
    bool SetProperties(IClassProperty* node);

private:
    QString m_appName;
    QString m_title;
    QString m_subject;
    QString m_author;
    QString m_keywords;
    QString m_comments;
    QString m_lastAuthor;
    int m_pageCount = 0;
    int m_revision = 0;
    QDateTime m_created;
    QDateTime m_saved;
    QDateTime m_printed;
};
