/*
 * Runs one set of rules against the in-memory and the settings-file preferences, so that code
 * tested with the first can rely on the same behaviour from the second. The file store is also
 * reopened to show that values, deletions and a full clear last beyond one instance.
 */
#include "platform/memory_prefs.h"
#include "platform/prefs.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Both stores follow the same rules; the real one must also keep them across instances.
void checkRules(Prefs &prefs)
{
    // Needs an empty store, since the first checks expect defaults. It leaves MusicPlay,
    // GuestScore and PreviousTime behind for the caller to look at.
    EXPECT_FALSE(prefs.hasKey("MusicPlay"));
    EXPECT_EQ(prefs.getInt("MusicPlay", 1), 1);
    EXPECT_EQ(prefs.getString("login", "none"), "none");

    prefs.setInt("MusicPlay", 0);
    EXPECT_TRUE(prefs.hasKey("MusicPlay"));
    EXPECT_EQ(prefs.getInt("MusicPlay", 1), 0) << "a stored 0 is not the default";
    prefs.setInt("GuestScore", -42);
    EXPECT_EQ(prefs.getInt("GuestScore"), -42);
    // Numbers and text share one set of keys: a stored integer reads back as its decimal text.
    EXPECT_EQ(prefs.getString("GuestScore"), "-42");

    struct Text
    {
        const char *stored;
        int asInt;
    };
    // Text counts as an integer only if all of it is one that fits an int. "1.5" and 99999999999,
    // which is above 2147483647, give the default 5, and the stored text stays unchanged.
    for (const Text &t : { Text { "17", 17 }, Text { "abc", 5 }, Text { "", 5 }, Text { "1.5", 5 },
             Text { "99999999999", 5 } }) {
        SCOPED_TRACE(t.stored);
        prefs.setString("sign", t.stored);
        EXPECT_EQ(prefs.getInt("sign", 5), t.asInt);
        EXPECT_EQ(prefs.getString("sign"), t.stored);
    }
    prefs.setString("PreviousTime", "2024-01-01 12:00:00");

    prefs.deleteKey("sign");
    EXPECT_FALSE(prefs.hasKey("sign"));
    EXPECT_TRUE(prefs.hasKey("MusicPlay"));
}

TEST(Prefs, MemoryStoreFollowsTheRules)
{
    MemoryPrefs prefs;
    checkRules(prefs);
    prefs.deleteAll();
    EXPECT_TRUE(prefs.values().isEmpty());
}

TEST(Prefs, SettingsStoreFollowsTheRulesAndKeepsValuesAcrossRuns)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("felt.conf");
    {
        QSettingsPrefs prefs(file);
        checkRules(prefs);
        prefs.save();
    }
    {
        // A second instance made after the first is gone, so its values cannot come from the first
        // object's own members.
        QSettingsPrefs again(file);
        EXPECT_EQ(again.getInt("MusicPlay", 1), 0);
        EXPECT_EQ(again.getInt("GuestScore"), -42);
        EXPECT_EQ(again.getString("PreviousTime"), "2024-01-01 12:00:00");
        EXPECT_FALSE(again.hasKey("sign"));
        again.deleteAll();
    }
    QSettingsPrefs cleared(file);
    EXPECT_FALSE(cleared.hasKey("MusicPlay"));
}

TEST(Prefs, DeletingAllButAPrefixKeepsOnlyThoseKeysInBothStores)
{
    QTemporaryDir dir;
    QSettingsPrefs settings(dir.filePath("felt.conf"));
    MemoryPrefs memory;
    for (Prefs *prefs : std::initializer_list<Prefs *> { &settings, &memory }) {
        prefs->setInt("MusicPlay", 0);
        prefs->setString("Spin_7", "a");
        prefs->setString("Spin_12", "b");
        // Shorter than the prefix but equal to its beginning, so it must be deleted: the key has
        // to start with the prefix, not the other way round.
        prefs->setString("Spi", "c");
        prefs->deleteAllExcept("Spin_");
        EXPECT_FALSE(prefs->hasKey("MusicPlay"));
        EXPECT_FALSE(prefs->hasKey("Spi"));
        EXPECT_EQ(prefs->getString("Spin_7"), "a");
        EXPECT_EQ(prefs->getString("Spin_12"), "b");
    }
}

TEST(Prefs, SettingsStoreLivesInTheXdgConfigDirectory)
{
    QTemporaryDir dir;
    // Set before the store is created, which gets no file name and has to find its directory
    // itself. The variable stays set for the rest of the process.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    QSettingsPrefs prefs;
    prefs.setInt("SoundPlay", 1);
    prefs.save();
    EXPECT_EQ(prefs.fileName(), dir.filePath("Felt/felt.conf"));
    EXPECT_TRUE(QFile::exists(dir.filePath("Felt/felt.conf")));
}

} // namespace
