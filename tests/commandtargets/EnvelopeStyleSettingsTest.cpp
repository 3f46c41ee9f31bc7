// The user's own envelope style kept in the settings: written, read back, and bytes that hold no envelope.
#include "commandtargets/EnvelopeStyleSettings.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/geom/O2DEnvelope.h"
#include "platform/geom/O2DLtGeneral.h"

#include <gtest/gtest.h>

namespace {

// Sends envelope styles through the user settings registry and back: a changed style in slot 1 of
// the shared default list is saved under one key, wiped from memory and loaded again, and then
// bytes that are no archive are loaded from the same key. The key and the style list both outlive
// a test, so the fixture deletes the one and reinitialises the other after each.
const QString kEnvelopeKey = QStringLiteral("Object Defaults");

class EnvelopeSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        ASSERT_NE(Registry(), nullptr);
    }
    void TearDown() override
    {
        Registry()->DeleteKey(kEnvelopeKey);
        O2DGetDefaultEnvelopeStyles().Reinit();
    }
    OCRegistry* Registry() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
};

} // namespace

TEST_F(EnvelopeSettings, TheUsersStyleIsSavedAndReadBack)
{
    O2DEnvelope user = *O2DGetDefaultEnvelopeStyles().GetAt(7);
    user.Transform(O2DLtGeneral(1, 0.2, 0, 0, 1, 0));
    O2DGetDefaultEnvelopeStyles().SetAt(1, user);
    ASSERT_TRUE(CEnvelopeStyleSettings::Instance().SaveConfiguration(kEnvelopeKey));

    // Wiping the list and checking that slot 1 is plain again means that the later match can come
    // only from the registry.
    O2DGetDefaultEnvelopeStyles().Reinit();
    ASSERT_TRUE(O2DGetDefaultEnvelopeStyles().GetAt(1)->IsUntransformedEqual(O2DEnvelope()));
    ASSERT_TRUE(CEnvelopeStyleSettings::Instance().LoadConfiguration(kEnvelopeKey));
    const O2DEnvelope* read = O2DGetDefaultEnvelopeStyles().GetAt(1);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsUntransformedEqual(user));
    // The comparison above is of the untransformed envelopes, so a mapped point is compared too; a
    // transform lost in saving would show here.
    EXPECT_EQ(read->Map(O2DDblPoint{36000, 0}), user.Map(O2DDblPoint{36000, 0}));
}

TEST_F(EnvelopeSettings, BytesThatHoldNoEnvelopeLeaveThePlainStyle)
{
    ASSERT_TRUE(Registry()->Set(kEnvelopeKey, QStringLiteral("Envelopes"), QByteArray("not an archive at all")));
    EXPECT_FALSE(CEnvelopeStyleSettings::Instance().LoadConfiguration(kEnvelopeKey));
    EXPECT_TRUE(O2DGetDefaultEnvelopeStyles().GetAt(1)->IsUntransformedEqual(O2DEnvelope()));
}
