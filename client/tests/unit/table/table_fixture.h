#pragma once

#include "contracts/subsystem_fixture.h"
#include "core/chip_format.h"
#include "frame_steps.h"
#include "platform/log.h"
#include "table/table_layout.h"
#include "table/table_manager.h"
#include "wire/convert_response.h"

#include <QFile>
#include <QStringList>

/// Room entry's leave, counted.
struct FakeRoomExit : RoomExit
{
    void ClickGotoLobby() override { ++leaves; }
    int leaves = 0;
};

/// The experience step, counted.
struct FakeExperience : HandExperience
{
    void xpCalculated() override { ++steps; }
    int steps = 0;
};

/// Every sound effect, each as a clip named after its kind ("sfx:Bet").
inline QList<SfxEntry> everySfx()
{
    QList<SfxEntry> entries;
    for (int i = 0; i < sfxTypeCount; ++i)
        entries.append({ SfxType(i), QUrl(QStringLiteral("sfx:") + sfxTypeName(SfxType(i))) });
    return entries;
}

inline QByteArray assetCatalogue()
{
    QFile file(QStringLiteral(FELT_SOURCE_DIR "/client/assets/catalogue.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The table on fakes of its seams, with the real chip formats and the asset catalogue's
/// pictures; a frame is 1/50 s.
struct TableFixture : SubsystemFixture
{
    static constexpr double frame = 0.02;

    SubsystemContext tableContext()
    {
        return { sender, screens, Presentation { ui, sounds, loading },
            PlatformServices { loop, prefs, credentials, clock, random, device, audio }, config };
    }

    /// Server seat @p seat joins (watching: waits for the next hand).
    void join(qint32 seat, qint64 chips = 1'000'000, qint32 waitFlag = 0, bool watching = false)
    {
        wire::PlayerJoinResponseData record;
        record.Seat = seat;
        record.Chips = chips;
        record.Wait = waitFlag;
        record.Name = QStringLiteral("P%1").arg(seat);
        table.SeatPlayer(record, watching);
    }
    /// The server's "BlindBet": the dealer button and the blinds of a new hand, applied as
    /// the table's routine applies it.
    void postBlinds(qint32 dealer, qint32 small, qint32 big, qint64 bigBlind)
    {
        wire::BlindBet blinds;
        blinds.DealerSeat = dealer;
        blinds.SmallBlindseat = small;
        blinds.BigBlindseat = big;
        blinds.BetAmount = bigBlind;
        loop.start(table.OnBlindBetConnected(blinds), table.routines());
    }
    /// The sounds played so far, by kind name, and forgets them.
    QStringList takeSounds()
    {
        QStringList names;
        for (const FakeAudioOut::Effect &e : audio.effects)
            names.append(e.clip.path());
        audio.effects.clear();
        return names;
    }
    void steps(double seconds) { stepFrames(loop, seconds, frame); }
    /// The cards that are children of the pot (every card on the table).
    [[nodiscard]] QList<Card *> cardsOnTable() const
    {
        QList<Card *> out;
        for (Node *n : table.potBoard->childNodes())
            if (auto *card = qobject_cast<Card *>(n))
                out.append(card);
        return out;
    }
    template<typename R> void feed(void (TableManager::*handler)(const std::optional<R> &), const char *json)
    {
        (table.*handler)(wire::ConvertResponse<R>(QString::fromUtf8(json)));
    }

    AudioManager sounds { loop, prefs, random, &audio, &audio, {}, everySfx() };
    ChipFormats chips { &ChipFormat::ChipsToTxt, &ChipFormat::ConvertMillion };
    FakeRoomExit roomExit;
    FakeExperience experience;
    TablePictures pictures
        = TablePictures::fromAssetCatalogue(assetCatalogue(), QStringLiteral("qrc:/assets/"));
    TableManager table { tableContext(),
        TableManager::Seams { profile, profile, startingValues, chips, roomExit, experience }, pictures };
    LogCapture log;
};
