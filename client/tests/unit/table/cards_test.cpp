/*
 * Drives a table through dealing, folds, the board and the showdown on a simulated clock, then
 * checks which card objects exist and which picture they draw. Face-down cards are in cards and
 * turned-up ones in openCards, both with seat s at slots s and s + 5; the board is in centerCards.
 * Deck values use the same slots, with the board from slot 12 on. Each test calls SetYou first,
 * because that decides whose cards turn up, then seats players, sends messages and steps the loop.
 */
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

class Cards : public ::testing::Test, protected TableFixture
{
protected:
    Cards() { table.ResetForStartUp(); }

    /// A full deck: slot k holds value 51 - k.
    static QString wholeDeck()
    {
        QStringList values;
        for (int i = 0; i < 52; ++i)
            values.append(QString::number(51 - i));
        return values.join(u',');
    }
    // Hands the table a deck as the server would. The handler is a routine on the loop, so cards
    // appear only as later steps advance it: about 1 s of waiting, then 2 s of dealing.
    void passCards(const QString &shuffle)
    {
        wire::PassCard record;
        record.Shuffle = shuffle;
        loop.start(table.OnPassCardConnected(record), table.routines());
    }
    [[nodiscard]] QString face(qint32 value) const { return pictures.cardSprites.value(value); }
};

TEST_F(Cards, TheDealVisitsEverySeatTwiceAndCardsOnlyTheActiveOnes)
{
    table.SetYou(0, 0);
    join(1);
    join(3);
    join(4, 100, 1); // waiting for the next hand
    table.StartCardPassingProcess();

    QList<int> slotsInOrder;
    QList<double> madeAt;
    const auto watch = [&] {
        for (int slot = 0; slot < 10; ++slot)
            if (table.cards[slot] && !slotsInOrder.contains(slot)) {
                slotsInOrder.append(slot);
                madeAt.append(loop.time());
            }
    };
    // 1.95 s and then 0.1 s more bracket the 2 s end of the deal: five seats in two rounds at 0.2
    // s a visit.
    stepFrames(loop, 1.95, frame, watch);
    EXPECT_TRUE(table.dealHandle.running());
    stepFrames(loop, 0.1, frame, watch);
    EXPECT_FALSE(table.dealHandle.running()) << "the loop takes 2 s";
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Card Passed!")));

    // The first round fills slot s + 5 and the second slot s, so seats 1 and 3 give 6, 8 and then
    // 1, 3.
    EXPECT_EQ(slotsInOrder, (QList<int> { 6, 8, 1, 3 }));
    ASSERT_EQ(madeAt.size(), 4);
    // A round takes 1 s although only two seats get cards: a skipped seat uses up its turn as
    // well.
    EXPECT_NEAR(madeAt[2] - madeAt[0], 1.0, 1e-6);
    EXPECT_NEAR(madeAt[3] - madeAt[1], 1.0, 1e-6);
    EXPECT_EQ(log.lines(LogLevel::Info).count(QStringLiteral("Player 0 is not active or waiting.")), 2);
    EXPECT_EQ(log.lines(LogLevel::Info).count(QStringLiteral("Player 4 is not active or waiting.")), 2);
    EXPECT_EQ(log.lines(LogLevel::Info).count(QStringLiteral("Player 2 is not active or waiting.")), 2);

    // Landed next to the seat's card anchor and tilted apart.
    steps(1);
    const PlayerItem *seat1 = table.Players[1];
    const QPointF anchor = seat1->CardParent->position();
    const double unit = TableLayout::standard().tableUnit();
    EXPECT_EQ(table.cards[1]->position(), anchor + QPointF(0.5, -0.6) * unit);
    EXPECT_EQ(table.cards[6]->position(), anchor + QPointF(6.0, -0.6) * unit);
    EXPECT_NEAR(table.cards[1]->rotation(), 10, 45 * frame);
    EXPECT_NEAR(table.cards[6]->rotation(), -14, 45 * frame);
    EXPECT_EQ(table.cards[1]->cardName(), pictures.frontCardSprite);
    EXPECT_EQ(table.cards[1]->spokenName(), QStringLiteral("Face-down card"));
    EXPECT_EQ(table.cards[1]->scale(), QPointF(0.6, 0.6));
}

TEST_F(Cards, TheLocalPlayersCardsTurnFaceUpWithTheirDeckValues)
{
    table.SetYou(2, 0);
    join(2);
    join(0);
    passCards(wholeDeck());
    steps(1 + 2 + 1);
    // Turning up moves a card from its slot in cards to the same slot in openCards. The deck holds
    // 51 - 2 = 49 in slot 2 and 51 - 7 = 44 in slot 7.
    EXPECT_FALSE(table.cards[2]);
    EXPECT_FALSE(table.cards[7]);
    ASSERT_TRUE(table.openCards[2]);
    ASSERT_TRUE(table.openCards[7]);
    EXPECT_EQ(table.openCards[2]->cardName(), face(49));
    EXPECT_EQ(table.openCards[2]->spokenName(), QStringLiteral("Four of Spades")) << "read out, not the file";
    EXPECT_EQ(table.openCards[7]->source(), face(44));
    EXPECT_NEAR(table.openCards[7]->rotation(), -14, 45 * frame);
    EXPECT_TRUE(table.cards[0] && table.cards[5]) << "another player's cards stay face down";
    EXPECT_EQ(cardsOnTable().size(), 4);
}

TEST_F(Cards, AFoldSweepsTheCardsThatExistAndNotThoseDealtLater)
{
    table.SetYou(0, 0);
    join(1);
    join(3);
    table.StartCardPassingProcess();
    // Late enough for seat 1's first card in slot 6, too early for its second in slot 1, which
    // comes 1 s later.
    steps(0.3);
    ASSERT_TRUE(table.cards[6]);
    ASSERT_FALSE(table.cards[1]);
    feed(&TableManager::OnFOLDConnected, R"({"Seat":1})");
    steps(0.6);
    EXPECT_TRUE(table.cards[6]) << "the sweep takes two thirds of a second";
    steps(0.1);
    EXPECT_FALSE(table.cards[6]);
    // The clock is now 2 s into the deal, so slot 1 is filled. The sweep took only what was there
    // when the fold came.
    steps(1);
    EXPECT_TRUE(table.cards[1]) << "dealt after the fold";
    EXPECT_TRUE(table.cards[3] && table.cards[8]);
}

TEST_F(Cards, AResetDuringTheDealLeavesNoCard)
{
    table.SetYou(0, 0);
    join(0);
    join(2);
    join(4);
    passCards(wholeDeck());
    steps(1.5);
    ASSERT_FALSE(cardsOnTable().isEmpty());
    table.Reset();
    EXPECT_TRUE(cardsOnTable().isEmpty());
    // Longer than the rest of the deal would take: a routine that outlived the reset would put
    // cards down here.
    steps(3);
    EXPECT_TRUE(cardsOnTable().isEmpty());
    EXPECT_EQ(loop.routineCount(), 0);
}

TEST_F(Cards, TheBoardFliesInLiftsShowsItsFaceAndSettles)
{
    table.SetYou(0, 0);
    passCards(wholeDeck());
    steps(3.1);
    takeSounds();
    feed(&TableManager::OnCenterCardOpenConnected, R"({"PotValue":"300","CenterCardValue":1})");
    ASSERT_EQ(cardsOnTable().size(), 3);
    Card *first = table.centerCards[0];
    EXPECT_EQ(first->cardName(), pictures.frontCardSprite);
    steps(0.96);
    EXPECT_EQ(first->source(), pictures.frontCardSprite);
    steps(0.1);
    // The board starts at deck slot 12, so its first card has the value 51 - 12 = 39.
    EXPECT_EQ(first->source(), face(51 - 12)) << "the face shows after the lift and a pause";
    steps(0.94);
    const double unit = TableLayout::standard().tableUnit();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            table.centerCards[i]->position(), table.centerCardPos->position() + QPointF(5.0 * i * unit, 0));
    EXPECT_EQ(takeSounds().count(QStringLiteral("CardFlipSound")), 3);

    // A repeated street replaces its cards instead of piling ghosts.
    feed(&TableManager::OnCenterCardOpenConnected, R"({"PotValue":"300","CenterCardValue":1})");
    EXPECT_EQ(cardsOnTable().size(), 3);
    // Street 3 adds only the fifth card, at 4 * 5 = 20 units. Street 2 was not sent, so four cards
    // lie on the table.
    feed(&TableManager::OnCenterCardOpenConnected, R"({"PotValue":"300","CenterCardValue":3})");
    steps(2);
    EXPECT_EQ(table.centerCards[4]->position(), table.centerCardPos->position() + QPointF(20 * unit, 0));
    EXPECT_EQ(cardsOnTable().size(), 4);
}

TEST_F(Cards, HiddenCardsDrawTheirBackUntilTheServerShowsThem)
{
    table.SetYou(1, 0);
    join(1);
    join(3);
    // -1 stands for a value the server withholds; only the local player's slots 1 and 6 get real
    // ones.
    QStringList values(52, QStringLiteral("-1"));
    values[1] = QStringLiteral("20");
    values[6] = QStringLiteral("21");
    passCards(values.join(u','));
    steps(4);
    EXPECT_EQ(table.openCards[1]->source(), face(20));
    EXPECT_EQ(table.openCards[6]->source(), face(21));

    // The Cards field fills in the withheld board values: 7, 8 and 9 go to deck slots 12 to 14,
    // and the next street's 10 to slot 15.
    feed(&TableManager::OnCenterCardOpenConnected,
        R"({"PotValue":"300","CenterCardValue":1,"Cards":"7,8,9"})");
    feed(&TableManager::OnCenterCardOpenConnected, R"({"PotValue":"300","CenterCardValue":2,"Cards":"10"})");
    steps(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table.centerCards[i]->source(), face(7 + i)) << "board card " << i;
    EXPECT_EQ(table.totalCards2.mid(12, 4), (QList<qint32> { 7, 8, 9, 10 }));

    // Seat 3 owns slots 3 and 8, so 30 and 31 go there. The values arrive before the showdown
    // turns the hand up.
    feed(&TableManager::OnRevealCardsConnected, R"({"Seat":3,"Cards":"30,31"})");
    feed(&TableManager::OnChipsShareConnected, R"({"Seat":3,"WinValue":5,"Chips":9})");
    table.OnStartWinShareConnected(wire::StartWinShare {});
    steps(0.3);
    EXPECT_EQ(table.openCards[3]->source(), face(30));
    EXPECT_EQ(table.openCards[8]->source(), face(31));
}

TEST_F(Cards, AShownHandThatWasNeverRevealedStaysABack)
{
    table.SetYou(1, 0);
    join(1);
    join(3);
    passCards(QStringList(52, QStringLiteral("-1")).join(u','));
    steps(4);
    EXPECT_EQ(table.openCards[1]->source(), pictures.frontCardSprite)
        << "even the own cards, if the server hides them";
    wire::ChipsShare share;
    // Seat 1 wins here, yet seat 3's hand is turned up too. With no values known for it, both
    // cards draw the back.
    share.Seat = 1;
    share.WinValue = 5;
    table.OnChipsShareConnected(share);
    table.OnStartWinShareConnected(wire::StartWinShare {});
    steps(0.3);
    EXPECT_EQ(table.openCards[3]->source(), pictures.frontCardSprite);
    EXPECT_EQ(table.openCards[8]->source(), pictures.frontCardSprite);
}

TEST_F(Cards, AResetWhileTheShowdownTurnsCardsUpLeavesNoCard)
{
    table.SetYou(1, 0);
    join(1);
    join(3);
    passCards(wholeDeck());
    steps(4);
    wire::ChipsShare share;
    share.Seat = 3;
    share.WinValue = 5;
    table.OnChipsShareConnected(share);
    table.OnStartWinShareConnected(wire::StartWinShare {});
    // The face-down cards are gone and their face-up ones not made yet.
    steps(0.1);
    ASSERT_FALSE(table.cards[3]);
    ASSERT_FALSE(table.openCards[3]);
    // A reset in this gap also has to stop the turn under way, or the face-up cards would appear
    // during the next second.
    table.Reset();
    steps(1);
    EXPECT_TRUE(cardsOnTable().isEmpty());
}

TEST_F(Cards, WithTheWholeDeckAndNoExtensionFieldsTheShowdownShowsTheDeck)
{
    table.SetYou(0, 0);
    join(0);
    join(2);
    passCards(wholeDeck());
    steps(4);
    feed(&TableManager::OnCenterCardOpenConnected, R"({"PotValue":"300","CenterCardValue":1})");
    steps(2);
    EXPECT_EQ(table.centerCards[2]->source(), face(51 - 14));
    feed(&TableManager::OnChipsShareConnected, R"({"Seat":2,"WinValue":5,"Chips":9})");
    table.OnStartWinShareConnected(wire::StartWinShare {});
    steps(0.3);
    EXPECT_EQ(table.openCards[2]->source(), face(51 - 2));
    EXPECT_EQ(table.openCards[7]->source(), face(51 - 7));
    // Values just below, just above and far above the range 0 to 51 all draw the back.
    for (int value : { -1, 52, 1000 })
        EXPECT_EQ(pictures.cardFace(value), pictures.frontCardSprite);
}

} // namespace
