/*
 * Appends, searches and walks items inside one delimited string, turning the 1-based positions
 * callers use into QString's 0-based indexes and back.
 */
#include "controls/DelimStrings.h"

#include <algorithm>

int CDelimStrings::Add(const QString& item)
{
    const int position = int(m_text.size()) + 1;
    m_text += item;
    m_text += m_delimiter;
    ++m_count;
    return position;
}

void CDelimStrings::SetText(const QString& text)
{
    m_text = text;
    m_count = int(text.count(m_delimiter));
}

int CDelimStrings::Find(const QString& text, int start) const
{
    const qsizetype from = std::max(start, 1) - 1;
    if (from > m_text.size())
        return 0;
    const qsizetype found = m_text.indexOf(text, from);
    return found < 0 ? 0 : int(found) + 1;
}

QString CDelimStrings::GetNext(int& position) const
{
    const qsizetype from = position - 1;
    if (position < 1 || from >= m_text.size()) {
        position = 0;
        return QString();
    }
    const qsizetype end = m_text.indexOf(m_delimiter, from);
    if (end < 0) {
        position = 0;
        return QString();
    }
    // With the delimiter ; and the text "ab;cd;", position 1 finds end 2 and moves to 4; after
    // "cd" end + 1 is 6, the text's size, and 0 ends the walk.
    position = end + 1 >= m_text.size() ? 0 : int(end) + 2;
    return m_text.sliced(from, end - from);
}
