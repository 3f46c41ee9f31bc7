#pragma once
// A frame's script as the frame-actions editor keeps it: named blocks, each a marker comment line with its name
// and then its code, so that a text it wrote can be taken apart again. Text ahead of the first marker is kept
// as it is, ahead of the blocks.
#include <QString>

#include <vector>

namespace FrameScriptBlocks {

struct Block {
    QString name;
    QString code;
    bool operator==(const Block&) const = default;
};

// The marker that starts a block; the block's name follows it on its line.
inline constexpr const char* kMarker = "// VN_NAMED_BLOCK: ";

// Splits text into what stands before the first marker and the blocks (codes trimmed).
void Parse(const QString& text, QString& preamble, std::vector<Block>& blocks);
// The text of the preamble and the blocks: each block its marker line, its code and an empty line.
QString Write(const QString& preamble, const std::vector<Block>& blocks);

} // namespace FrameScriptBlocks
