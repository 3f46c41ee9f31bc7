/*
 * Loads the stored PNG through the filter manager and compares it with the drawn bitmap pixel by
 * pixel, reporting only the single largest channel difference. In update mode the bitmap is saved
 * first and then loaded and compared like any other, so a picture that does not survive saving
 * still fails.
 */
#include "support/GoldenPicture.h"

#include "support/TestData.h"

#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

struct Argb {
    int a, r, g, b;
};

Argb Split(std::uint32_t p) { return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }

int WorstDifference(const OrvexGDI::CLtBitmap& bitmap, const OrvexGDI::CLtBitmap& golden)
{
    int worst = 0;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            const Argb a = Split(bitmap.GetPixelARGB(x, y));
            const Argb g = Split(golden.GetPixelARGB(x, y));
            // Alpha always counts, colour only if either pixel has coverage: 0x00FF0000 against
            // 0x00000000 differs by 0, but 0x01FF0000 against 0x00000000 by 255.
            const bool bothClear = a.a == 0 && g.a == 0;
            worst = std::max({worst, std::abs(a.a - g.a), bothClear ? 0 : std::abs(a.r - g.r),
                              bothClear ? 0 : std::abs(a.g - g.g), bothClear ? 0 : std::abs(a.b - g.b)});
        }
    }
    return worst;
}

} // namespace

void ExpectMatchesGolden(const OrvexGDI::CLtBitmap& bitmap, const QString& relativePath, int tolerance)
{
    OrvexGDI::FilterManager filters;
    const QString path = TestDataPath(relativePath);
    if (qEnvironmentVariableIntValue("MIVORA_UPDATE_GOLDENS") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(filters.Save(&bitmap, path, OrvexGDI::ContainerFormat::Png, -1, 10002));
    }
    const CPtr<OrvexGDI::CBitmap> loaded = filters.Load(path);
    ASSERT_TRUE(loaded) << "missing reference picture " << path.toStdString();
    const auto* golden = dynamic_cast<const OrvexGDI::CLtBitmap*>(loaded.get());
    ASSERT_TRUE(golden);
    // Must hold before the comparison, which walks the size of bitmap and reads golden at the same
    // coordinates.
    ASSERT_EQ(golden->GetSize(), bitmap.GetSize());
    EXPECT_LE(WorstDifference(bitmap, *golden), tolerance) << relativePath.toStdString();
}
