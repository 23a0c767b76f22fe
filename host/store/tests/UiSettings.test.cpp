/*
 * Saves interface settings through the Store and reads them back, both as one JSON object and as
 * raw entries in the database. One test covers the accepted path, the other the refusals and that
 * they leave nothing behind.
 */
#include "StoreFixture.h"

#include <gtest/gtest.h>

namespace telvora::host {
namespace {

TEST(UiSettings, StoredAsGivenAndReadBackAsTextOrNull) {
    testing::StoreFixture fixture;
    // Before anything is saved, both settings are present in the answer with the value null.
    EXPECT_EQ(*fixture.store->uiSettings(), StoreJson::parse(R"({"theme":null,"locale":null})"));
    ASSERT_TRUE(fixture.store->setUiSetting("telvora.theme", "dark"));
    ASSERT_TRUE(fixture.store->setUiSetting("telvora.locale", "fr"));
    // A second value for the same key replaces the first, so system is expected below and not
    // dark.
    ASSERT_TRUE(fixture.store->setUiSetting("telvora.theme", "system"));
    EXPECT_EQ(*fixture.store->uiSettings(),
              StoreJson::parse(R"({"theme":"system","locale":"fr"})"));
    // The page's own keys, so the page's rules read the same.
    EXPECT_EQ(fixture.rawRead("telvora.locale"), "fr");
}

TEST(UiSettings, OnlyTheTwoKeysAndShortTextAreAccepted) {
    testing::StoreFixture fixture;
    std::string sixtyFourAccents;
    // Each é takes two bytes in UTF-8, so this text has 64 characters in 128 bytes. It is
    // accepted, which shows that the limit counts characters.
    for (int i = 0; i < 64; ++i)
        sixtyFourAccents += "é";
    ASSERT_TRUE(fixture.store->setUiSetting("telvora.locale", sixtyFourAccents));

    struct Case {
        const char* key;
        StoreJson value;
        const char* message;
    };
    // The keys must match exactly, capitals included. The values fail by being one character too
    // long, a number, or null, so null cannot be used to clear a setting.
    const std::vector<Case> refused{
        {"telvora.scan.latest.localhost", "x",
         "Only the settings \"telvora.theme\" and \"telvora.locale\" can be stored, not "
         "\"telvora.scan.latest.localhost\""},
        {"telvora.Theme", "dark",
         "Only the settings \"telvora.theme\" and \"telvora.locale\" can be stored, not "
         "\"telvora.Theme\""},
        {"telvora.theme", std::string(65, 'a'),
         "The value of the setting telvora.theme must be text of at most 64 characters."},
        {"telvora.theme", 3,
         "The value of the setting telvora.theme must be text of at most 64 characters."},
        {"telvora.locale", nullptr,
         "The value of the setting telvora.locale must be text of at most 64 characters."}};
    for (const auto& c : refused) {
        auto set = fixture.store->setUiSetting(c.key, c.value);
        ASSERT_FALSE(set) << c.key;
        EXPECT_EQ(set.error(), c.message);
    }
    // The accepted locale is unchanged and the theme is still null, so no refused call altered a
    // setting.
    EXPECT_EQ(*fixture.store->uiSettings(),
              (StoreJson{{"theme", nullptr}, {"locale", sixtyFourAccents}}));
    EXPECT_TRUE(fixture.rawKeys("telvora.scan.").empty());
}

} // namespace
} // namespace telvora::host
