/*
 * Tests the small platform services behind the client: opening links, the device identifier,
 * credentials, random numbers, the clock and audio output. Where a service has a fake, the test
 * pins down the fake's behaviour as well, because other tests build on it. Real hardware and the
 * real system are kept out by passing in a link opener and identifier files, or by skipping the
 * test when an audio device is present.
 */
#include "platform/audio_out.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/log.h"
#include "platform/memory_credential_store.h"
#include "platform/random.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(Device, OpensOnlyWebAddresses)
{
    struct Case
    {
        const char *url;
        bool opened;
    };
    const Case cases[] = {
        { "https://example.com/update", true },
        { "http://127.0.0.1:8021/auth/google?x=1", true },
        { "HTTPS://Example.com", true },
        { "ftp://example.com/file", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "mailto:someone@example.com", false },
        { "intent://scan/#Intent;scheme=zxing;end", false },
        { "data:text/html,<b>x</b>", false },
        { "https://", false },
        { "http:/no-host", false },
        { "example.com", false },
        { "", false },
    };
    QList<QUrl> handed;
    // Stands in for the system's link opener and reports success, so a true result from openUrl()
    // means that the address passed the check and was handed on.
    DesktopDevice device([&](const QUrl &url) {
        handed.append(url);
        return true;
    });
    FakeDevice fake;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        // Made anew for each case, so the warning count below belongs to this address alone.
        LogCapture capture;
        const QUrl url(QString::fromUtf8(c.url));
        handed.clear();
        EXPECT_EQ(device.openUrl(url), c.opened);
        EXPECT_EQ(handed.size(), c.opened ? 1 : 0) << "refused addresses never reach the system";
        EXPECT_EQ(capture.lines(LogLevel::Warning).size(), c.opened ? 0 : 1);
        // The fake has to refuse the same addresses, or tests using it would accept links that the
        // desktop device rejects.
        EXPECT_EQ(fake.openUrl(url), c.opened);
    }
}

TEST(Device, IdentifierIsStableKeyedAndNotTheMachineId)
{
    QTemporaryDir dir;
    const QString rawId = "4c4c4544003957108052b4c04f384d32";
    auto writeFile = [&](const QString &name, const QByteArray &text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    const QString primary = writeFile("machine-id", rawId.toLatin1() + "\n");
    const QString other = writeFile("other-id", "0000000000000000000000000000000a\n");
    const QString missing = dir.filePath("absent");

    const QString id = DesktopDevice({}, { primary }).deviceId();
    // 64 characters, the length of a 256-bit value written in hex.
    EXPECT_EQ(id.size(), 64);
    EXPECT_FALSE(id.contains(rawId));
    EXPECT_NE(id,
        QString::fromLatin1(QCryptographicHash::hash(rawId.toLatin1(), QCryptographicHash::Sha256).toHex()))
        << "keyed, not a bare hash anyone can recompute";
    EXPECT_EQ(DesktopDevice({}, { primary }).deviceId(), id) << "stable across runs";
    // The files are tried in order, and one that does not exist is passed over without changing
    // the result.
    EXPECT_EQ(DesktopDevice({}, { missing, primary }).deviceId(), id) << "the second file serves";
    EXPECT_NE(DesktopDevice({}, { other }).deviceId(), id);

    // The real machine's identifier, where it has one, is stable too.
    EXPECT_EQ(DesktopDevice().deviceId(), DesktopDevice().deviceId());
}

TEST(CredentialStore, MemoryStoreCompletesLaterAndForgetsWithoutKeyring)
{
    MemoryCredentialStore store;
    std::vector<QString> events;
    store.write("logEmail", "a@b.c", [&](bool ok) { events.emplace_back(ok ? "written" : "write failed"); });
    // Queued behind the write, so it already sees the new value once both run: operations complete
    // in the order they were made.
    store.read("logEmail", [&](const std::optional<QString> &v) { events.push_back(v.value_or("nothing")); });
    store.read(
        "logPassword", [&](const std::optional<QString> &v) { events.push_back(v.value_or("nothing")); });
    EXPECT_TRUE(events.empty()) << "callbacks never run inside the call";
    EXPECT_EQ(store.runPending(), 3);
    EXPECT_EQ(events, (std::vector<QString> { "written", "a@b.c", "nothing" }));

    events.clear();
    store.setAvailable(false);
    store.write(
        "logPassword", "secret", [&](bool ok) { events.emplace_back(ok ? "written" : "write failed"); });
    // The address was stored while the store was available, yet the read gives nothing: being
    // unavailable hides earlier values as well as refusing new ones.
    store.read("logEmail", [&](const std::optional<QString> &v) { events.push_back(v.value_or("nothing")); });
    store.runPending();
    EXPECT_EQ(events, (std::vector<QString> { "write failed", "nothing" }));
    EXPECT_FALSE(store.values().contains("logPassword"));
}

TEST(Random, SeededSourceIsTheStandardEngineWithOurMapping)
{
    // std::mt19937_64's 10000th output from the default seed is fixed by the standard
    // (9981545732273789042); its top 53 bits as a fraction of 2^53 are this value.
    SeededRandom standard(5489);
    double u = 0;
    for (int i = 0; i < 10000; ++i)
        u = standard.unit();
    EXPECT_EQ(u, 0.5411006783847329);

    // Two sources with one seed must stay in step even when range() and unit() calls alternate.
    SeededRandom a(42);
    SeededRandom b(42);
    std::set<std::int64_t> faces;
    for (int i = 0; i < 6000; ++i) {
        const std::int64_t x = a.range(1, 6);
        EXPECT_EQ(x, b.range(1, 6));
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 6);
        faces.insert(x);
        const double f = a.unit();
        EXPECT_EQ(f, b.unit());
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
    // With 6000 draws each of the six values should turn up, which shows that both bounds are
    // included. The fixed seed makes the outcome the same in every run.
    EXPECT_EQ(faces.size(), 6u);
    EXPECT_EQ(a.range(7, 7), 7);
    // With the bounds reversed the first argument comes back, so there is no empty range to divide
    // by.
    EXPECT_EQ(a.range(9, 3), 9);
    // The full range holds 2^64 values, a count that wraps to 0 in 64 bits. Any result is valid
    // here, so the check is only that the call returns.
    const std::int64_t wide = a.range(INT64_MIN, INT64_MAX);
    (void)wide;
    EXPECT_LE(a.range(-3, -1), -1);

    // Has no seed to repeat, so only the bounds can be checked.
    SystemRandom system;
    const std::int64_t s = system.range(0, 9);
    EXPECT_TRUE(s >= 0 && s <= 9);
}

TEST(Clock, FakeClockShowsLocalTimeInItsOffset)
{
    FakeClock clock(QDateTime(QDate(2024, 3, 10), QTime(23, 30), QTimeZone::utc()), 2 * 3600);
    EXPECT_EQ(clock.nowLocal().date(), QDate(2024, 3, 11)) << "already the next day at UTC+2";
    EXPECT_EQ(clock.nowLocal().time(), QTime(1, 30));
    clock.setLocal(QDate(2024, 3, 12), QTime(0, 0));
    // Local midnight at UTC+2 is 22:00 UTC on the day before.
    EXPECT_EQ(clock.nowUtc(), QDateTime(QDate(2024, 3, 11), QTime(22, 0), QTimeZone::utc()));
    // One day and half a second: the local date moves from 12 to 13 March, and the fraction must
    // survive as 500 ms.
    clock.advance(86400.5);
    EXPECT_EQ(clock.nowLocal().date(), QDate(2024, 3, 13));
    EXPECT_EQ(clock.nowUtc().toMSecsSinceEpoch() % 1000, 500);
}

TEST(AudioOut, QtOutputStaysSilentAndWorkingWithoutADevice)
{
    QtAudioOut audio;
    if (audio.audible())
        GTEST_SKIP() << "this machine has an audio device: the silent path does not apply";
    // Mutes effects only: the music started below still counts as playing.
    audio.setEffectsMuted(true);
    audio.playEffect(QUrl("qrc:/sounds/none.wav"));
    audio.playEffect(QUrl("qrc:/sounds/none.wav"));
    audio.playMusic(QUrl("qrc:/music/none.ogg"));
    EXPECT_TRUE(audio.musicPlaying()) << "a silent track plays until it is stopped";
    EXPECT_EQ(audio.musicLength(), 0) << "with no length known, no end is ever scheduled";
    EXPECT_TRUE(audio.effectsMuted());
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
}

TEST(AudioOut, FakeRecordsTracksAndEffects)
{
    FakeAudioOut audio;
    audio.playMusic(QUrl("qrc:/music/a.ogg"));
    audio.playMusic(QUrl("qrc:/music/b.ogg")); // replaces a
    EXPECT_EQ(audio.musicLength(), 30);
    audio.setEffectsMuted(true);
    audio.playEffect(QUrl("qrc:/sfx/coin.wav"));
    audio.setEffectsMuted(false);
    audio.playEffect(QUrl("qrc:/sfx/coin.wav"));
    audio.endTrack();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.musicLength(), 0);
    // The last track stays recorded after it has ended, so whether music is playing must be asked
    // through musicPlaying(), not read from this field.
    EXPECT_EQ(audio.current, QUrl("qrc:/music/b.ogg"));
    EXPECT_EQ(audio.tracks.size(), 2);
    EXPECT_EQ(audio.effects.size(), 2);
    // Both effects are recorded, but the first was played while muted, so one of the two is
    // audible.
    EXPECT_EQ(audio.audibleEffects().size(), 1);
}

} // namespace
