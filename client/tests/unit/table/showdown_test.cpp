// The pot and the showdown as the table shows them, played from hands recorded from the
// reference server (server/test/fixtures/pot_hands.json, held equal to what the server sends
// by its own test): one pot, side pots, a fold-out, a split and an uncalled bet returned.
#include "table_extras_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// An unreadable or unparsable file yields an empty object, so every hand looked up in it is empty
// and the tests stop at their ASSERT_FALSE on isEmpty instead of passing with nothing played.
QJsonObject recordedHands()
{
    QFile file(QStringLiteral(FELT_SOURCE_DIR "/server/test/fixtures/pot_hands.json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Splits a comma-separated field such as "60000000,60000000" into one entry per pot, in the order
// sent. A missing field arrives as an empty text and gives one zero, not an empty list, because
// split keeps the empty piece.
QList<qint64> amounts(const QString &text)
{
    QList<qint64> out;
    for (const QString &piece : text.split(u','))
        out.append(piece.toLongLong());
    return out;
}

/// The fields our server adds to the original records: without them the table must fall
/// back to what it showed before.
const QStringList extensionFields { "Pots", "PotValue", "Pot", "Returned", "Bet" };

class Showdown : public ::testing::Test, protected TableFixture
{
protected:
    Showdown()
    {
        table.SetYou(0, 0);
        for (qint32 seat = 0; seat < 3; ++seat)
            join(seat, 100'000'000);
    }

    /// Plays one recorded event, with the time the server leaves after it; WIN's own fields
    /// are stripped when @p original.
    void play(const QJsonObject &event, bool original = false)
    {
        const QString name = event[u"event"].toString();
        QJsonObject fields = event[u"record"].toObject();
        // The stripping covers every event, not only WIN. PotValue survives on CenterCardOpen
        // alone, since the table still needs it there to show a pot when the added fields are
        // gone.
        if (original)
            for (const QString &key : extensionFields)
                if (name != QLatin1String("CenterCardOpen") || key != QLatin1String("PotValue"))
                    fields.remove(key);
        const QString json = QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact));
        // Seconds to run after the event. Half a second serves the blinds and the betting actions;
        // the branches below override it where the table needs longer, or where the next event
        // follows at once.
        double pause = 0.5;
        if (name == u"BlindBet") {
            // The blinds and the deal are routines that go on over time, so the loop has to run
            // them; the other handlers are plain calls.
            loop.start(
                table.OnBlindBetConnected(wire::ConvertResponse<wire::BlindBet>(json)), table.routines());
        } else if (name == u"PassCard") {
            loop.start(
                table.OnPassCardConnected(wire::ConvertResponse<wire::PassCard>(json)), table.routines());
            // Covers the deck's second and the two-second deal, with half a second to spare, so
            // that no action arrives while cards are still being dealt.
            pause = 3.5;
        } else if (name == u"BET") {
            table.OnBETConnected(wire::ConvertResponse<wire::Bet>(json));
        } else if (name == u"RAISE") {
            table.OnRAISEConnected(wire::ConvertResponse<wire::Raise>(json));
        } else if (name == u"ALLIN") {
            table.OnALLINConnected(wire::ConvertResponse<wire::Allin>(json));
        } else if (name == u"CHECK") {
            table.OnCHECKConnected(wire::ConvertResponse<wire::Check>(json));
        } else if (name == u"FOLD") {
            table.OnFOLDConnected(wire::ConvertResponse<wire::Fold>(json));
        } else if (name == u"ChipsUpdate") {
            table.OnChipsUpdateConnected(wire::ConvertResponse<wire::ChipsUpdate>(json));
            pause = 0;
        } else if (name == u"CenterCardOpen") {
            table.OnCenterCardOpenConnected(wire::ConvertResponse<wire::CenterCardOpenResponse>(json));
            pause = 2.2;
        } else if (name == u"WIN") {
            table.OnWinConnected(wire::ConvertResponse<wire::Win>(json));
            pause = 0;
        } else if (name == u"RevealCards") {
            table.OnRevealCardsConnected(wire::ConvertResponse<wire::RevealCards>(json));
            pause = 0;
        } else if (name == u"ChipsShare" || name == u"ChipsShare2") {
            table.OnChipsShareConnected(wire::ConvertResponse<wire::ChipsShare>(json));
            pause = 0;
        } else if (name == u"StartWinShare") {
            // The handler gets a default record: the event matters only as the signal to start
            // paying out the shares queued before it.
            table.OnStartWinShareConnected(wire::StartWinShare {});
            pause = 0;
        } else {
            // An unknown event fails the test but does not stop it, so the rest of the hand is
            // still played.
            ADD_FAILURE() << "no handler for " << name.toStdString();
        }
        steps(pause);
    }

    /// Plays @p hand up to (not including) the first event named @p until.
    qsizetype playUntil(
        const QJsonArray &hand, const QString &until, qsizetype from = 0, bool original = false)
    {
        // The result is the index of the event that was not played, so a caller can resume there
        // or skip it with + 1. A name that no event bears, such as "none", plays to the end and
        // returns hand.size().
        qsizetype i = from;
        for (; i < hand.size() && hand[i].toObject()[u"event"].toString() != until; ++i)
            play(hand[i].toObject(), original);
        return i;
    }

    /// The pots on the felt, main pot first, read from what the player sees.
    [[nodiscard]] QStringList potsShown() const
    {
        // The main pot's label is taken even when it is empty, unlike the side pots. A table that
        // has been paid out therefore reads as a list holding one empty text, never as an empty
        // list.
        QStringList out { table.potText->text() };
        for (const Label *side : table.sidePotTxt)
            if (!side->text().isEmpty())
                out.append(side->text());
        return out;
    }
    // Formats expected amounts with the fixture's own chip formatter, so comparing with
    // potsShown() tests which amounts are shown and not how they are abbreviated.
    [[nodiscard]] QStringList compactAll(const QList<qint64> &pots) const
    {
        QStringList out;
        for (const qint64 pot : pots)
            out.append(chips.compact(QString::number(pot)));
        return out;
    }
    [[nodiscard]] int badgesOnTheFelt() const
    {
        int n = 0;
        // A badge counts only if it is effectively shown and has a text; a hidden badge that still
        // holds its old amount does not.
        for (const PlayerItem *seat : table.Players)
            n += seat->BetChipsObj->effectiveShown() && !seat->BetChips->text().isEmpty() ? 1 : 0;
        return n;
    }
};

// A key of the recorded file and the caption lines its shares should produce, in the order the
// winners are shown.
struct Expected
{
    const char *hand;
    QStringList caption;
};

TEST_F(Showdown, TheShownPotIsTheServersAtEachStreetAndAtTheWinAndTheCaptionSaysWhoWonWhat)
{
    const QJsonObject hands = recordedHands();
    const Expected cases[] = {
        { "one_pot", { "P1 wins 60M with Full House, Sixes over Jacks" } },
        { "side_pots",
            { "P0 wins the 60M main pot with Pair of Aces", "P1 wins the 60M side pot with Pair of Kings" } },
        { "fold_out", { "P1 wins 18M" } },
        { "split", { "P1 wins 6M with Straight, Ace high", "P0 wins 6M with Straight, Ace high" } },
        { "uncalled_returned", { "P0 wins 60M with Pair of Queens" } },
    };
    for (const Expected &c : cases) {
        SCOPED_TRACE(c.hand);
        const QJsonArray hand = hands[QLatin1String(c.hand)].toArray();
        ASSERT_FALSE(hand.isEmpty());
        // One table serves all five hands, so each starts from a reset with three seats of 100M;
        // otherwise stacks and pots of the previous hand would leak into the next.
        table.Reset();
        table.SetYou(0, 0);
        for (qint32 seat = 0; seat < 3; ++seat)
            join(seat, 100'000'000);

        // The loop is written out instead of using playUntil because the table has to be checked
        // after each single event.
        qsizetype at = 0;
        for (; at < hand.size(); ++at) {
            const QJsonObject event = hand[at].toObject();
            const QString name = event[u"event"].toString();
            if (name == u"WIN")
                break;
            play(event);
            if (name == u"CenterCardOpen") {
                EXPECT_EQ(potsShown(), compactAll(amounts(event[u"record"].toObject()[u"Pots"].toString())));
            }
            if (name == u"ChipsUpdate" && event[u"record"].toObject()[u"Returned"].toInteger() > 0) {
                const QJsonObject r = event[u"record"].toObject();
                // Records count seats as the server does, while Players is indexed by the place on
                // screen, hence the mapping.
                const PlayerItem *seat = table.Players[table.GetLocalSeat(r[u"Seat"].toInt())];
                // Bet is what stays in front of the seat after the refund. At zero the badge must
                // be gone; above zero it must show exactly the rest.
                const qint64 left = r[u"Bet"].toInteger();
                EXPECT_EQ(seat->BetChipsObj->shown(), left > 0) << "an uncalled bet comes back off the felt";
                if (left > 0) {
                    EXPECT_EQ(seat->BetChips->text(), chips.compact(QString::number(left)));
                }
            }
        }
        // Without a WIN event, at would equal hand.size() and the next line would read past the
        // end.
        ASSERT_LT(at, hand.size());
        const QJsonObject win = hand[at].toObject()[u"record"].toObject();
        const QList<qint64> pots = amounts(win[u"Pots"].toString());
        play(hand[at].toObject());
        // The pot shown is the server's, each pot apart, and they add up to the pot played for.
        EXPECT_EQ(table.shownPots, pots);
        // PotValue is sent as text, so it is parsed before comparing. The qint64 start value makes
        // accumulate add in 64 bits; a plain 0 would make it add in int.
        EXPECT_EQ(
            std::accumulate(pots.begin(), pots.end(), qint64(0)), win[u"PotValue"].toString().toLongLong());
        EXPECT_EQ(potsShown(), compactAll(pots));
        playUntil(hand, QStringLiteral("none"), at + 1);
        // One second for the bets to be swept into the pot, and a frame more so that the end of
        // the sweep has been processed.
        steps(1 + frame);
        EXPECT_EQ(badgesOnTheFelt(), 0) << "every bet is swept into the pot before the win is shown";

        // One line per share as each winner's turn comes; every pot paid out by the last.
        steps(0.1);
        // Each pass takes four seconds, 1 + 3, which is one winner's turn. In side_pots the first
        // pass expects only P0's line, and the second expects both lines joined by a line break.
        for (qsizetype line = 1; line <= c.caption.size(); ++line) {
            ASSERT_TRUE(table.winCaption->shown());
            EXPECT_EQ(table.winCaption->text(), c.caption.mid(0, line).join(u'\n'));
            steps(1);
            if (line == c.caption.size()) {
                // Paid pots stay in the list as zeros. The size is asserted first because all_of
                // is also true for an empty list.
                ASSERT_EQ(table.shownPots.size(), pots.size());
                EXPECT_TRUE(std::all_of(table.shownPots.begin(), table.shownPots.end(), [](qint64 p) {
                    return p == 0;
                })) << "the shares empty the pots they pay";
                EXPECT_EQ(potsShown(), QStringList { QString() });
            }
            steps(3);
        }
        EXPECT_FALSE(table.ProcessingWinShares);
    }
}

TEST_F(Showdown, TheWinnersFiveCardsRiseTheRestDimAndTheWinLandsExactlyAfterTheChipsFly)
{
    const QJsonArray hand = recordedHands()[u"one_pot"].toArray();
    ASSERT_FALSE(hand.isEmpty());
    playUntil(hand, QStringLiteral("none"));
    EXPECT_FALSE(table.winCaption->shown()) << "the river's bets reach the pot first";
    // The sweep takes the first second; the extra tenth lands just inside the winner's turn.
    steps(1.1);
    EXPECT_TRUE(table.winnerGlow->shown());
    EXPECT_EQ(table.winnerGlow->position(), table.Players[1]->position()) << "seat 1 is place 1";
    steps(0.5);

    // Seat 1's sixes and the board's six and jacks; the three and nine of the board and seat
    // 2's hand stay down.
    const auto up = [](const Card *c) { return c && !c->dimmed(); };
    // Both helpers are false for a missing card, so an absent card fails the test whichever way it
    // was expected to lie.
    const auto down = [](const Card *c) { return c && c->dimmed(); };
    // A seat's two cards are at its number and its number plus five: 1 and 6 for seat 1, 2 and 7
    // for seat 2.
    EXPECT_TRUE(up(table.openCards[1]) && up(table.openCards[6]));
    EXPECT_TRUE(up(table.centerCards[0]) && up(table.centerCards[1]) && up(table.centerCards[2]));
    EXPECT_TRUE(down(table.centerCards[3]) && down(table.centerCards[4]));
    EXPECT_TRUE(down(table.openCards[2]) && down(table.openCards[7]));
    const TableLayout &layout = TableLayout::standard();
    EXPECT_GT(table.centerCards[0]->position().y(), layout.boardCard(0).y());
    EXPECT_EQ(table.centerCards[3]->position().y(), layout.boardCard(0).y());

    // The chips are on their way and the label reads every digit; the stack waits for them.
    EXPECT_TRUE(table.winChips->shown());
    EXPECT_EQ(table.winShareTxt[0]->text(), QStringLiteral("60,000,000"));
    // 136M is the 60M share on top of the 76M left after betting, and it must not appear before
    // the chips land.
    EXPECT_NE(table.Players[1]->TotalChips->text(), QStringLiteral("$136,000,000"));
    steps(0.8);
    EXPECT_FALSE(table.winChips->shown());
    EXPECT_EQ(table.Players[1]->TotalChips->text(), QStringLiteral("$136,000,000"));
    EXPECT_EQ(table.potText->text(), QString()) << "the pot is paid out";

    // The winner's four seconds end with the reset.
    steps(3);
    // The turn began about 1 second after the last event and lasts four, so it ends near 5; the
    // steps add up to 1.1 + 0.5 + 0.8 + 3 = 5.4.
    EXPECT_FALSE(table.winnerGlow->shown());
    EXPECT_FALSE(table.winCaption->shown());
    EXPECT_FALSE(table.ProcessingWinShares);
}

TEST_F(Showdown, WhereTheServerNamesAnotherHandItsNameIsShownAndNoCardRises)
{
    const QJsonArray hand = recordedHands()[u"one_pot"].toArray();
    ASSERT_FALSE(hand.isEmpty());
    const qsizetype share = playUntil(hand, QStringLiteral("ChipsShare"));
    ASSERT_LT(share, hand.size());
    QJsonObject event = hand[share].toObject();
    QJsonObject record = event[u"record"].toObject();
    // The cards still make a full house, so the name now contradicts them. The caption must then
    // give the bare name, without ranks.
    record[u"StrName"] = QStringLiteral("Straight");
    // QJsonObject hands out copies, so the edited record has to be put back into the event before
    // it is played.
    event[u"record"] = record;
    play(event);
    playUntil(hand, QStringLiteral("none"), share + 1);
    steps(1.1 + 0.5);
    EXPECT_EQ(table.winCaption->text(), QStringLiteral("P1 wins 60M with Straight"));
    for (const Card *card : cardsOnTable())
        EXPECT_FALSE(card->dimmed()) << card->cardName().toStdString();
}

TEST_F(Showdown, AServerWithoutThePotFieldsGetsTheTableOfBefore)
{
    const QJsonArray hand = recordedHands()[u"one_pot"].toArray();
    ASSERT_FALSE(hand.isEmpty());
    const qsizetype win = playUntil(hand, QStringLiteral("WIN"), 0, true);
    // The pot when the last board card opened. The 24M missing from the final 60M are the river's
    // bets, still lying as two badges.
    const QString lastPot = chips.compact(QStringLiteral("36000000"));
    EXPECT_EQ(table.potText->text(), lastPot);
    // Resumes at WIN itself, which the first call stopped short of, and strips its fields too.
    playUntil(hand, QStringLiteral("none"), win, true);
    EXPECT_EQ(table.potText->text(), lastPot)
        << "without the pot played for, the last board card's pot stays";
    EXPECT_EQ(badgesOnTheFelt(), 2) << "and the river's bets with it";
    EXPECT_TRUE(table.shownPots.isEmpty());
    // No sweep comes first here, so the caption is already up after half a second, where the other
    // tests wait more than a second.
    steps(0.5 + frame);
    EXPECT_EQ(table.winCaption->text(), QStringLiteral("P1 wins 60M with Full House, Sixes over Jacks"));
    EXPECT_EQ(table.winShareTxt[0]->text(), QStringLiteral("60,000,000"));
    steps(4);
    EXPECT_FALSE(table.ProcessingWinShares);
}

} // namespace
