#pragma once
// Small content packs for the tests of packs, their manager and their lookups.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class AssetPack;

// Names the pack and fills it with scrapCount embellishments named "<name> <i>" (one square each), a
// background, a frame and an effect.
void FillSamplePack(AssetPack& pack, const QString& name, int scrapCount);
// Writes such a pack to path; false when the save failed.
bool WriteSamplePack(const QString& path, const QString& name, int scrapCount);
// Opens a pack file as the manager does; null when it is refused.
std::unique_ptr<AssetPack> OpenInstalledPack(const QString& path, const QString& name);
// A tags document: "packtags" when given, and the per-position texts of brushes.
QByteArray MakeTagsDocument(const std::optional<QString>& packTags, const std::vector<QString>& brushTags);

#include <QTemporaryDir>

#include <gtest/gtest.h>

class CVantilDoc;

// Installs a pack of five embellishments named "P" (from a file of its own) for the test's life.
class InstalledPackP : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A one-page project.
    static void BuildDocument(CVantilDoc& doc);

    QTemporaryDir dir;
    AssetPack* pack = nullptr;
};
