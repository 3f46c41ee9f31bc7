/*
 * Maps blend modes 0 to 16 to consecutive string-table texts: mode 0 loads 2871, mode 16 loads
 * 2887.
 */
#include "colour/BlendModeName.h"

#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kFirstBlendModeText = 2871;
constexpr int kLastBlendMode = 16;

} // namespace

QString GetBlendModeName(int blendMode)
{
    if (blendMode < 0 || blendMode > kLastBlendMode)
        return {};
    return LoadResString(kFirstBlendModeText + static_cast<unsigned>(blendMode));
}
