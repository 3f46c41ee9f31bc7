/*
 * Checks the address list behind the URL box from two sides: the list on its own against a
 * temporary settings file, and the box together with the shared list and the user settings. The
 * store tests plant numbered values in one section and compare them with what Load and Save make
 * of them. The box tests send focus events by hand and compare the box's items with the shared
 * list. That list outlives every box, so these tests empty it before they make their first box and
 * once more at the end.
 */
#include "controls/UrlComboBox.h"
#include "controls/UrlList.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests write and read stored values directly, so this section and the names built below must
// match the ones CUrlList uses.
const QString kUrlsSection = QStringLiteral("URLs");

// Positions count from 0, so the head of the list is stored as "URL 0".
QString UrlValueName(int position)
{
    return QStringLiteral("URL %1").arg(position);
}

class UrlListStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here also keeps the test body from running, so no test sees a null
        // m_settings.
        ASSERT_TRUE(m_dir.isValid());
        m_settings = std::make_unique<OCRegistry>(m_dir.filePath(QStringLiteral("settings.ini")), false);
    }

    // Declared before m_settings and therefore destroyed after it: the registry object goes first,
    // then the directory with its file.
    QTemporaryDir m_dir;
    std::unique_ptr<OCRegistry> m_settings;
};

// Types text into the box and leaves it.
void TypeIntoUrlBoxAndLeave(CUrlComboBox& box, const QString& text)
{
    // Changes the edit text only; no item is added until the focus event arrives.
    box.setEditText(text);
    // Sent straight to the box, so no window has to be shown or hold the real focus. sendEvent
    // returns after the handler has run, and the caller can check the items at once.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &leave);
}

QStringList UrlBoxItems(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

} // namespace

TEST_F(UrlListStore, LoadStopsAtTheFirstMissingNumber)
{
    m_settings->Set(kUrlsSection, UrlValueName(0), QStringLiteral("https://a.example/"));
    // Number 1 is left out on purpose: Load takes "URL 0", finds no "URL 1" and stops before "URL
    // 2".
    m_settings->Set(kUrlsSection, UrlValueName(2), QStringLiteral("https://c.example/"));
    CUrlList list;
    list.Load(m_settings.get());
    EXPECT_EQ(list.GetUrls(), QStringList{QStringLiteral("https://a.example/")});
    EXPECT_FALSE(list.Contains(QStringLiteral("https://c.example/")));
    // The gap must not leave an empty entry behind either.
    EXPECT_FALSE(list.Contains(QString()));
}

TEST_F(UrlListStore, LoadsOnlyIntoAnEmptyListAndNotWithoutSettings)
{
    m_settings->Set(kUrlsSection, UrlValueName(0), QStringLiteral("stored"));
    CUrlList list;
    list.Load(nullptr);
    EXPECT_TRUE(list.GetUrls().isEmpty());
    // One entry is enough to make Load leave the list alone; "stored" is not even appended.
    list.AddHead(QStringLiteral("typed"));
    list.Load(m_settings.get());
    EXPECT_EQ(list.GetUrls(), QStringList{QStringLiteral("typed")});
    list.Save(nullptr);   // nothing to write to: nothing happens
}

TEST_F(UrlListStore, SaveWritesInListOrderAndLeavesHigherNumbers)
{
    // Lies beyond the numbers 0 and 1 that the two entries below take.
    m_settings->Set(kUrlsSection, UrlValueName(5), QStringLiteral("older"));
    CUrlList list;
    list.AddHead(QStringLiteral("first typed"));
    list.AddHead(QStringLiteral("second typed"));
    list.Save(m_settings.get());

    // Reading back needs a second list, because Load fills only an empty one. It stops at the
    // missing number 2, so "older" does not appear although it is still stored.
    CUrlList reread;
    reread.Load(m_settings.get());
    EXPECT_EQ(reread.GetUrls(), (QStringList{QStringLiteral("second typed"), QStringLiteral("first typed")}));
    QString kept;
    EXPECT_TRUE(m_settings->Get(kUrlsSection, UrlValueName(5), kept));
    EXPECT_EQ(kept, QStringLiteral("older"));
}

TEST(UrlComboBox, LeavingTheBoxAddsANewAddressOnceAtTheTop)
{
    // A box reads the stored addresses when its list is empty: none left by an earlier test.
    if (OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        settings->DeleteKey(kUrlsSection);
    CUrlList::Instance().RemoveAll();
    CUrlComboBox box;
    EXPECT_EQ(box.count(), 0);

    TypeIntoUrlBoxAndLeave(box, QString());
    EXPECT_EQ(box.count(), 0) << "an empty text adds nothing";

    TypeIntoUrlBoxAndLeave(box, QStringLiteral("https://example.org/Page"));
    TypeIntoUrlBoxAndLeave(box, QStringLiteral("https://example.org/Page"));
    EXPECT_EQ(UrlBoxItems(box), QStringList{QStringLiteral("https://example.org/Page")}) << "the same address again adds nothing";

    TypeIntoUrlBoxAndLeave(box, QStringLiteral("https://example.org/page"));
    EXPECT_EQ(UrlBoxItems(box), (QStringList{QStringLiteral("https://example.org/page"), QStringLiteral("https://example.org/Page")}))
        << "another letter case is another address";
    // The shared list must agree with the box in order as well as in content.
    EXPECT_EQ(CUrlList::Instance().GetUrls(), UrlBoxItems(box));

    // Opening the box's own list is not leaving it.
    box.setEditText(QStringLiteral("half typed"));
    // The same event type as in the helper; only the focus reason tells the two cases apart.
    QFocusEvent toPopup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&box, &toPopup);
    EXPECT_EQ(box.count(), 2);
    CUrlList::Instance().RemoveAll();
}

TEST(UrlComboBox, TheNextBoxListsTheNewestAddressFirstAndTheSettingsKeepThem)
{
    // Settings of their own in the test's private home.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("UrlListTest"),
                                    QStringLiteral("1"), QStringLiteral("Misc"));
    CUrlList::Instance().RemoveAll();
    {
        // This scope ends the first box before the second is made, so the second cannot take its
        // items from a living box.
        CUrlComboBox first;
        TypeIntoUrlBoxAndLeave(first, QStringLiteral("https://one.example/"));
        TypeIntoUrlBoxAndLeave(first, QStringLiteral("https://two.example/"));
    }
    const QStringList expected{QStringLiteral("https://two.example/"), QStringLiteral("https://one.example/")};
    {
        const CUrlComboBox second;
        EXPECT_EQ(UrlBoxItems(second), expected);
        EXPECT_TRUE(second.currentText().isEmpty()) << "the box starts empty";
    }

    // A fresh process reads them back from the settings.
    CUrlList::Instance().RemoveAll();
    // With the shared list emptied, the items can only come from the settings. The test never
    // calls Save itself, so using the first box must have stored them, and RemoveAll must have
    // left the stored values alone.
    const CUrlComboBox reopened;
    EXPECT_EQ(UrlBoxItems(reopened), expected);
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    QString stored;
    EXPECT_TRUE(settings->Get(kUrlsSection, UrlValueName(0), stored));
    EXPECT_EQ(stored, QStringLiteral("https://two.example/"));
    CUrlList::Instance().RemoveAll();
}
