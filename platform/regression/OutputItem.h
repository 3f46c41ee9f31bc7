#pragma once
// Values a script holds of the regression output: OutputItem names one recorded result (empty when its index is
// 0); ScriptTicket names a timer or a memory watcher of the script core; XMLData, ImageData and MetaData are
// what a result carries.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace OrvexRegression {

struct OutputItem {
    quint32 context = 0;
    quint32 index = 0;
    bool IsEmpty() const { return index == 0; }
};

struct ScriptTicket {
    quint32 id = 0;
    bool IsValid() const { return id != 0; }
};

struct XMLData {
    QByteArray text;
    // Files the text names by their file names, written beside it (the binary payloads of what was dumped).
    std::vector<std::pair<QString, QByteArray>> files;
};

struct ImageData {
    QByteArray bytes;
    // The file extension of the encoding: "png", or "tiff" for CMYK pictures.
    QByteArray format = "png";
};

using MetaValue = quint32;

class MetaData {
public:
    void Set(const QByteArray& name, MetaValue value) { m_values.emplace_back(name, value); }
    const std::vector<std::pair<QByteArray, MetaValue>>& Values() const { return m_values; }

private:
    std::vector<std::pair<QByteArray, MetaValue>> m_values;
};

} // namespace OrvexRegression
