/*
 * Runs the audio manager on a frame loop stepped by hand, with preferences in memory, a seeded
 * random source and a fake output that records the tracks and effects it is given. The music tests
 * step to a chosen time, tell the output that its track has ended and look at when the next one
 * starts. The effect tests compare what was heard and logged. One test uses the real Qt output
 * instead, and the last two read the catalogue that supplies the clips.
 */
#include "controls/button.h"
#include "frame_steps.h"
#include "ui/audio_clips.h"
#include "ui/button_click_sound.h"
#include "ui_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Each address is different, so a repeated track shows up as two equal URLs in the record.
QList<QUrl> tracks(int n)
{
    QList<QUrl> out;
    for (int i = 0; i < n; ++i)
        out.append(QUrl(QStringLiteral("qrc:/music/track%1.ogg").arg(i)));
    return out;
}

// A quarter is exact in binary, so sums of frames reach 12, 30 or 100 without rounding and the
// loop's time can be compared for equality.
constexpr double frame = 0.25;

struct AudioFixture
{
    explicit AudioFixture(
        int trackCount = 3, const QList<SfxEntry> &sfx = everyEffect(), bool withSfxSource = true)
        : audio(loop, prefs, random, &out, withSfxSource ? &out : nullptr, tracks(trackCount), sfx)
    { }
    /// The current track ends; steps frames until the next one has started.
    void endTrack()
    {
        // Starts are counted instead of comparing the current URL, because with a single track the
        // same URL starts again.
        const qsizetype before = out.tracks.size();
        out.endTrack();
        // A failed ASSERT leaves this helper but not the calling test, so callers still have to
        // check the number of tracks themselves.
        ASSERT_TRUE(stepUntil(
            loop, [&] { return out.tracks.size() > before; }, out.length + 1, frame));
    }

    // The audio manager receives the loop, preferences, random source and output in its
    // constructor, so it must stay the last member: built after them and destroyed before them.
    FrameLoop loop;
    MemoryPrefs prefs;
    SeededRandom random { 11 };
    FakeAudioOut out;
    AudioManager audio;
};

TEST(AudioManager, TrackOrderNeverRepeatsATrackWhenThereAreTwoOrMore)
{
    for (int n : { 1, 2, 3 }) {
        SCOPED_TRACE(n);
        AudioFixture f(n);
        for (int i = 0; i < 60; ++i)
            f.endTrack();
        const QList<QUrl> &played = f.out.tracks;
        // One track started by the constructor plus one for each of the 60 endings.
        ASSERT_EQ(played.size(), 61);
        for (int i = 1; i < played.size(); ++i) {
            if (n == 1) {
                // With a single track there is no other to choose, so the repeat is expected.
                EXPECT_EQ(played[i], played[0]);
            } else {
                EXPECT_NE(played[i], played[i - 1]) << "at " << i;
            }
        }
        // Every track gets its turn: the order is random, not stuck on a pair.
        EXPECT_EQ(QSet<QUrl>(played.begin(), played.end()).size(), n);
    }
}

TEST(AudioManager, NextTrackStartsOnceTheCurrentOneHasPlayedItsLengthAndStopped)
{
    AudioFixture f;
    ASSERT_EQ(f.out.tracks.size(), 1); // a fresh install plays at once
    EXPECT_FALSE(f.out.musicMuted());
    EXPECT_FALSE(f.out.effectsMuted());

    // The player reports the end a little before the 30 s it announced: the wait holds on.
    stepFrames(f.loop, 29.75, frame);
    f.out.endTrack();
    // This reaches 29.875 s, still short of the announced length. The next eighth of a second
    // lands on exactly 30 and starts the second track.
    f.loop.step(0.125);
    EXPECT_EQ(f.out.tracks.size(), 1);
    f.loop.step(0.125);
    EXPECT_EQ(f.loop.time(), 30);
    ASSERT_EQ(f.out.tracks.size(), 2);
    EXPECT_TRUE(f.out.musicPlaying());

    // This one plays on past its length: the next waits for it.
    stepFrames(f.loop, 35, frame);
    // Started at 30 s and now at 65 s, the track is 5 s past its length but has not stopped. Both
    // conditions are needed: the length has passed and the output is no longer playing.
    EXPECT_EQ(f.out.tracks.size(), 2);
    f.out.endTrack();
    // The length is long past, so a single frame after the stop is enough.
    f.loop.step(frame);
    EXPECT_EQ(f.out.tracks.size(), 3);
}

TEST(AudioManager, AFailedTrackMovesOnToTheNext)
{
    AudioFixture f;
    // This one fails midway: noticed within a second, then a pause, so that broken tracks
    // are not tried every frame.
    stepFrames(f.loop, 10.25, frame);
    f.out.endTrack();
    // The track stopped at 10.25 s. Nothing has replaced it at 11.75 s, and the next frame, at
    // exactly 12 s, starts another, well before the 30 s it announced.
    stepFrames(f.loop, 1.5, frame);
    EXPECT_EQ(f.out.tracks.size(), 1);
    f.loop.step(frame);
    EXPECT_EQ(f.loop.time(), 12);
    ASSERT_EQ(f.out.tracks.size(), 2);
    EXPECT_TRUE(f.out.musicPlaying());

    // This one never loads, so never gets a length.
    f.out.length = 0;
    // PlayMusic starts a track at once, here at 12 s. It ends without a length, so at 13 s there
    // is still no successor, and at 13.25 s there is.
    f.audio.PlayMusic();
    ASSERT_EQ(f.out.tracks.size(), 3);
    f.out.endTrack();
    stepFrames(f.loop, 1.0, frame);
    EXPECT_EQ(f.out.tracks.size(), 3);
    f.loop.step(frame);
    ASSERT_EQ(f.out.tracks.size(), 4);
    EXPECT_NE(f.out.tracks[3], f.out.tracks[2]);

    // The next one loads and plays to its end as usual.
    f.out.length = 30;
    // The length was set after this track had started at 13.25 s. The successor is expected at
    // 43.25 s, one frame after the stop, without the longer delay of a failed track.
    stepFrames(f.loop, 29.75, frame);
    f.out.endTrack();
    f.loop.step(frame);
    EXPECT_EQ(f.out.tracks.size(), 5);
}

TEST(AudioManager, MusicSwitchStopsAtOnceAndRestartsWithAnotherTrack)
{
    AudioFixture f;
    const QUrl before = f.out.current;
    f.audio.SetMusicEnabled(false);
    EXPECT_FALSE(f.out.musicPlaying());
    EXPECT_TRUE(f.out.musicMuted());
    EXPECT_EQ(f.prefs.values().value("MusicPlay"), "0");
    // The switch is written out at once, with one save per change.
    EXPECT_EQ(f.prefs.saves(), 1);

    // Nothing starts while music is off, however long the frames run.
    stepFrames(f.loop, 60, frame);
    EXPECT_EQ(f.out.tracks.size(), 1);

    f.audio.SetMusicEnabled(true);
    EXPECT_EQ(f.prefs.values().value("MusicPlay"), "1");
    EXPECT_EQ(f.prefs.saves(), 2);
    EXPECT_FALSE(f.out.musicMuted());
    ASSERT_EQ(f.out.tracks.size(), 2);
    // Restarting does not resume the stopped track but picks a different one.
    EXPECT_NE(f.out.current, before);

    // Off and on again within a track: the new track plays its whole length.
    stepFrames(f.loop, 10, frame);
    f.audio.SetMusicEnabled(false);
    f.audio.SetMusicEnabled(true);
    ASSERT_EQ(f.out.tracks.size(), 3);
    // The track restarted at 70 s, so its wait ends at 100 s. A wait left over from the track
    // begun at 60 s would show up as an extra start once the output stops.
    stepFrames(f.loop, 29.75, frame);
    EXPECT_EQ(f.out.tracks.size(), 3);
    f.out.endTrack();
    f.loop.step(frame);
    EXPECT_EQ(f.loop.time(), 100);
    EXPECT_EQ(f.out.tracks.size(), 4);

    // PlayMusic does not ask the switch: the track starts on the muted source.
    f.prefs.setInt("MusicPlay", 0);
    f.audio.PlayMusic();
    EXPECT_EQ(f.out.tracks.size(), 5);
}

TEST(AudioManager, SwitchesAreReadFromThePreferencesEveryTime)
{
    struct Case
    {
        std::optional<QString> stored; ///< empty: the key is absent
        bool on;
    };
    // An absent key means on. Of the stored values, "1" is on, and "2" counts as off just like
    // "0".
    const Case cases[] = { { std::nullopt, true }, { "1", true }, { "0", false }, { "2", false } };
    AudioFixture f;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.value_or("(absent)").toStdString());
        // Both keys get the same value, so one expected result serves music and effects alike.
        for (const char *key : { "MusicPlay", "SoundPlay" }) {
            if (c.stored)
                f.prefs.setString(key, *c.stored);
            else
                f.prefs.deleteKey(key);
        }
        EXPECT_EQ(f.audio.IsMusicEnabled(), c.on);
        EXPECT_EQ(f.audio.IsSoundEnabled(), c.on);
        // The queries above see the new value without help; the refresh is what carries it over to
        // the output.
        f.audio.RefreshAudioSettings();
        EXPECT_EQ(f.out.musicPlaying(), c.on);
        EXPECT_EQ(f.out.musicMuted(), !c.on);
        EXPECT_EQ(f.out.effectsMuted(), !c.on);
    }
}

TEST(AudioManager, EffectsOverlapAndTheFirstClipOfAKindWins)
{
    const QUrl first("qrc:/sfx/first.wav");
    AudioFixture f(1, { { SfxType::Bet, first }, { SfxType::Bet, QUrl("qrc:/sfx/second.wav") } });
    f.audio.PlaySfx(SfxType::Bet);
    f.audio.PlaySfx(SfxType::Bet);
    // Two entries in the list show that the second play did not cut off or replace the first.
    EXPECT_EQ(f.out.audibleEffects(), (QList<QUrl> { first, first }));
}

TEST(AudioManager, WarningLinesAndSilentKinds)
{
    struct Case
    {
        const char *name;
        QList<SfxEntry> sfx;
        bool withSfxSource;
        QStringList warnings;
    };
    // A kind that is not in the list stays silent, while a listed kind with an empty clip is
    // reported, as is a missing effect source.
    const Case cases[] = {
        { "kind missing from the map: nothing, no message", { { SfxType::Bet, QUrl("qrc:/b.wav") } }, true,
            {} },
        { "kind with an empty clip", { { SfxType::CardFlipSound, QUrl() } }, true,
            { "AudioManager: SFX clip not found for type: CardFlipSound" } },
        { "no effect source", { { SfxType::CardFlipSound, QUrl("qrc:/f.wav") } }, false,
            { "AudioManager: sfxSource is not assigned." } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AudioFixture f(1, c.sfx, c.withSfxSource);
        // Captured after the fixture is built, so the lines compared are those of PlaySfx.
        LogCapture log;
        f.audio.PlaySfx(SfxType::CardFlipSound);
        EXPECT_TRUE(f.out.effects.isEmpty());
        EXPECT_EQ(log.lines(), c.warnings);
        // Together with the check above, this proves that nothing was written at another level.
        EXPECT_EQ(log.lines(LogLevel::Warning), c.warnings);
    }
}

TEST(AudioManager, WithSoundOffNothingIsAudibleAndNothingLogged)
{
    AudioFixture f;
    f.audio.SetSoundEnabled(false);
    EXPECT_EQ(f.prefs.values().value("SoundPlay"), "0");
    LogCapture log;
    // The cast relies on the kinds being numbered from 0 to sfxTypeCount - 1 without gaps.
    for (int i = 0; i < sfxTypeCount; ++i)
        f.audio.PlaySfx(SfxType(i));
    // What can be heard is compared, so playing on a muted source would be accepted as well.
    EXPECT_TRUE(f.out.audibleEffects().isEmpty());
    EXPECT_TRUE(log.lines().isEmpty());
    f.audio.SetSoundEnabled(true);
    f.audio.PlaySfx(SfxType::Check);
    EXPECT_EQ(f.out.audibleEffects(), QList<QUrl> { clipOf(SfxType::Check) });
}

TEST(AudioManager, WithoutMusicSourceOrTracksThereIsNoMusicAndNoMessage)
{
    LogCapture log;
    FrameLoop loop;
    MemoryPrefs prefs;
    SeededRandom random(3);
    FakeAudioOut out;
    AudioManager noSource(loop, prefs, random, nullptr, &out, tracks(2), everyEffect());
    // Switching and playing must cope with the null music source.
    noSource.SetMusicEnabled(false);
    noSource.SetMusicEnabled(true);
    noSource.PlayMusic();
    // The preferences are shared and the switch was left on above, so the empty track list is the
    // one thing that keeps this manager from playing.
    AudioManager noTracks(loop, prefs, random, &out, &out, {}, everyEffect());
    noTracks.PlayMusic();
    EXPECT_TRUE(out.tracks.isEmpty());
    EXPECT_EQ(noTracks.currentMusicIndex(), -1);
    // A manager without a music source still plays effects.
    noSource.PlaySfx(SfxType::Fold);
    EXPECT_EQ(out.audibleEffects(), QList<QUrl> { clipOf(SfxType::Fold) });
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(ButtonClickSound, PressPlaysTheClickAlongsideTheOtherHandlers)
{
    FrameLoop loop;
    MemoryPrefs prefs;
    SeededRandom random(5);
    FakeAudioOut out;
    Button button;
    int pressed = 0;
    // Registered before the click sound is attached: attaching must add a handler, not replace
    // this one.
    button.onPress([&] { ++pressed; });
    {
        // The inner scope ends the manager's life before the button's, which is the order the last
        // press needs.
        AudioManager audio(loop, prefs, random, &out, &out, {}, everyEffect());
        ButtonClickSound::attach(button, audio);
        button.press();
        EXPECT_EQ(pressed, 1);
        EXPECT_EQ(out.audibleEffects(), QList<QUrl> { clipOf(SfxType::ButtonClick) });
    }
    // Once the audio service is gone the button still works, silently.
    button.press();
    EXPECT_EQ(pressed, 2);
    // Still the one effect from the first press.
    EXPECT_EQ(out.effects.size(), 1);
}

TEST(AudioManager, KeepsWorkingOnTheRealOutput)
{
    // On a machine without an audio device this is silent; with one it plays briefly.
    FrameLoop loop;
    MemoryPrefs prefs;
    SeededRandom random(9);
    QtAudioOut out;
    // If the catalogue cannot be opened, the lambda returns an empty array and the lists come out
    // empty. The checks on music depend on clips.music for that reason and hold either way.
    const AudioClips clips = AudioClips::fromCatalogue(
        [] {
            QFile file(QStringLiteral(FELT_ASSETS_DIR "/catalogue.json"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }(),
        QUrl::fromLocalFile(QStringLiteral(FELT_ASSETS_DIR "/")));
    AudioManager audio(loop, prefs, random, &out, &out, clips.music, clips.sfx);
    EXPECT_EQ(out.musicPlaying(), !clips.music.isEmpty());
    // Nothing is checked here beyond getting through each kind on the real output.
    for (int i = 0; i < sfxTypeCount; ++i)
        audio.PlaySfx(SfxType(i));
    audio.SetMusicEnabled(false);
    EXPECT_FALSE(out.musicPlaying());
    audio.SetMusicEnabled(true);
    loop.step(0.02);
    EXPECT_EQ(out.musicPlaying(), !clips.music.isEmpty());
}

TEST(AudioClips, ReadsTheCatalogueListsAgainstTheAssetsFolder)
{
    const QByteArray json = R"({
        "music": [ { "name": "a", "file": "music/a.ogg" }, { "name": "b", "file": "music/b.ogg" } ],
        "sounds": [
            { "type": "Bet", "file": "sounds/Bet.wav" },
            { "type": "Jackpot", "file": "sounds/Jackpot.wav" },
            { "type": "Fold" }
        ]
    })";
    LogCapture log;
    const AudioClips clips = AudioClips::fromCatalogue(json, QUrl("qrc:/assets/"));
    EXPECT_EQ(
        clips.music, (QList<QUrl> { QUrl("qrc:/assets/music/a.ogg"), QUrl("qrc:/assets/music/b.ogg") }));
    // Three entries are listed, but the unknown kind is dropped with a warning.
    ASSERT_EQ(clips.sfx.size(), 2);
    EXPECT_EQ(clips.sfx[0].type, SfxType::Bet);
    EXPECT_EQ(clips.sfx[0].clip, QUrl("qrc:/assets/sounds/Bet.wav"));
    // An entry without a file is kept with an empty clip. That is the case for which PlaySfx
    // writes its warning, whereas a dropped entry would make the kind silent.
    EXPECT_EQ(clips.sfx[1].type, SfxType::Fold);
    EXPECT_TRUE(clips.sfx[1].clip.isEmpty());
    EXPECT_EQ(
        log.lines(LogLevel::Warning), QStringList { "Audio catalogue: unknown sound kind \"Jackpot\"" });

    // Input that is not JSON gives empty lists, so the caller gets a usable value without checking
    // for an error.
    const AudioClips none = AudioClips::fromCatalogue("not json", QUrl("qrc:/assets/"));
    EXPECT_TRUE(none.music.isEmpty());
    EXPECT_TRUE(none.sfx.isEmpty());
}

TEST(AudioClips, TheShippedCatalogueGivesEveryKindAClipAndSeveralTracks)
{
    QFile file(QStringLiteral(FELT_ASSETS_DIR "/catalogue.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LogCapture log;
    const AudioClips clips = AudioClips::fromCatalogue(file.readAll(), QUrl("qrc:/assets/"));
    // A kind misspelt in the shipped catalogue would show up here as a warning.
    EXPECT_TRUE(log.lines().isEmpty());
    for (int i = 0; i < sfxTypeCount; ++i) {
        SCOPED_TRACE(sfxTypeName(SfxType(i)).toStdString());
        // Finds the first entry of the kind, the same one that playback uses when a kind is listed
        // twice.
        const auto it = std::find_if(
            clips.sfx.begin(), clips.sfx.end(), [i](const SfxEntry &e) { return e.type == SfxType(i); });
        ASSERT_NE(it, clips.sfx.end());
        EXPECT_FALSE(it->clip.isEmpty());
    }
    EXPECT_GE(clips.music.size(), 2) << "with one track the same track repeats";
}

} // namespace
