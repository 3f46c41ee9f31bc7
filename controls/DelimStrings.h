#pragma once
// CDelimStrings: a list of strings kept as one text in which every item is followed by the delimiter. Positions
// in the text count from 1; 0 means none, or the end of the list.
#include <QString>

class CDelimStrings {
public:
    explicit CDelimStrings(QChar delimiter = u'\n') : m_delimiter(delimiter) {}

    // Inspect
    bool HasItems() const { return m_count > 0; }
    int GetCount() const { return m_count; }
    const QString& GetText() const { return m_text; }

    // Change
    // Appends the item; returns the position at which it starts.
    int Add(const QString& item);
    // Replaces the whole text; the count becomes the number of delimiters in it.
    void SetText(const QString& text);

    // Read
    // The position of the first occurrence of text at or after start (below 1 counts as 1), or 0.
    int Find(const QString& text, int start) const;
    // The item starting at position, up to the next delimiter; position moves past that delimiter, or becomes 0
    // at the end of the list. An item without a following delimiter reads as empty and ends the list.
    QString GetNext(int& position) const;

private:
    QChar m_delimiter;
    int m_count = 0;
    QString m_text;
};
