/*
 * Plays hands through the table's message handlers and checks what a player would see: badges,
 * stacks, timers, the action panel, the pot, the winners and the reset that ends a hand. Most
 * effects of a message show at once, while the deal, the turn timers and the win presentation run
 * on the simulated loop and need steps to go on. Shares are collected first and presented only
 * after OnStartWinShareConnected, four seconds each; the table then resets itself, and
 * ProcessingWinShares stays true until it has. takeSounds empties the list it returns, so a check
 * sees only the sounds since the last call.
 */
#include "table/table_layout.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

class HandFlow : public ::testing::Test, protected TableFixture
{
protected:
    // Gives the profile a known 1,000,000 chips, so a test can tell whether a message changed the
    // player's own stack. The second argument of SetYou is the waiting flag; 0 means the player
    // takes part in the hand.
    HandFlow()
    {
        table.ResetForStartUp();
        wire::PlayerData me;
        me.ID = 42;
        me.Chips = 1'000'000;
        profile.fill(me);
        table.SetYou(0, 0);
    }

    // Players is indexed by place, counted from the local player's seat. With that player at seat
    // 0, place and server seat are the same number.
    [[nodiscard]] PlayerItem *place(int p) const { return table.Players[p]; }
    void startPlay(const char *json) { feed(&TableManager::OnStartPlayConnected, json); }
    // Reports one winner, to be presented later. stack is the winner's total after the win, not an
    // amount to add, and StrName is the text the winning-hand label shows.
    void share(qint32 seat, qint64 won, qint64 stack)
    {
        wire::ChipsShare record;
        record.Seat = seat;
        record.WinValue = won;
        record.Chips = stack;
        record.StrName = QStringLiteral("Pair");
        table.OnChipsShareConnected(record);
    }
};

TEST_F(HandFlow, TheTurnTimerRunsForTheServersSecondsClampedToOneToTenThenItsTimeBank)
{
    struct Case
    {
        qint32 timer;
        qint32 timeBank;
        double seconds;
        double bankSeconds;
    };
    // The turn is held to 1 to 10 s, so 30 gives 10 and -4 gives 1. The bank is held to 0 to
    // maxTimeBank, so 600 is cut to that limit and -3 gives no bank.
    const Case cases[] = { { 30, 0, 10, 0 }, { 0, 0, 1, 0 }, { -4, 0, 1, 0 }, { 6, 0, 6, 0 },
        { 6, 15, 6, 15 }, { 10, 600, 10, TableManager::maxTimeBank }, { 10, -3, 10, 0 } };
    for (const Case c : cases) {
        SCOPED_TRACE(QStringLiteral("Timer %1, TimeBank %2").arg(c.timer).arg(c.timeBank).toStdString());
        join(1);
        wire::CurrPlay record;
        record.Timer = c.timer;
        record.CurrentSeat = 1;
        record.TimeBank = c.timeBank;
        table.OnCurrPlayConnected(record);
        PlayerItem &seat = *place(1);
        ASSERT_TRUE(seat.TimerImg->shown());
        EXPECT_FALSE(seat.TimeBankImg->shown());
        // Looks two frames before the end of the turn and one frame after it, where the bank takes
        // over if there is one.
        steps(c.seconds - 2 * frame);
        EXPECT_TRUE(seat.TimerImg->shown());
        steps(3 * frame);
        EXPECT_FALSE(seat.TimerImg->shown());
        EXPECT_EQ(seat.TimeBankImg->shown(), c.bankSeconds > 0);
        // With a bank, this stops two frames before its end; the next steps go four frames past
        // it, when both images are hidden and the timer is off.
        steps(c.bankSeconds - 3 * frame);
        EXPECT_EQ(seat.TimeBankImg->shown(), c.bankSeconds > 0);
        steps(6 * frame);
        EXPECT_FALSE(seat.TimeBankImg->shown());
        EXPECT_FALSE(seat.timerRunning());
    }
}

TEST_F(HandFlow, FoldsHeardBeforeTheDealDrawsTheCardsKeepThoseSeatsUndealtUntilTheReset)
{
    // The hand as a player taking the seat back is sent it: the deck, then at once the folds.
    table.SetYou(0, 0);
    for (qint32 seat : { 0, 1, 2 })
        join(seat);
    QStringList values(52, QStringLiteral("-1"));
    values[0] = QStringLiteral("12");
    values[5] = QStringLiteral("25");
    wire::PassCard deck;
    deck.Shuffle = values.join(u',');
    loop.start(table.OnPassCardConnected(deck), table.routines());
    // No step has run since the deal was started, so its 1 s wait is still ahead and seat 2 has no
    // cards to sweep. The fold has to be remembered until the deal reaches slots 7 and 2.
    feed(&TableManager::OnFOLDConnected, R"({"Seat":2})");
    steps(4);
    EXPECT_TRUE(table.openCards[0] && table.openCards[5]) << "the player's own cards, face up";
    EXPECT_TRUE(table.cards[1] && table.cards[6]);
    EXPECT_FALSE(table.cards[2] || table.cards[7] || table.openCards[2] || table.openCards[7])
        << "the folded seat gets no cards";
    EXPECT_EQ(place(2)->BetChipsObj->shown(), true);

    // The next hand deals that seat again.
    table.Reset();
    join(0);
    join(2);
    // The same deck is sent again; the reset in between is what lifts the fold from seat 2.
    loop.start(table.OnPassCardConnected(deck), table.routines());
    steps(4);
    EXPECT_TRUE(table.cards[2] && table.cards[7]);
}

TEST_F(HandFlow, ACheckShowsTheCallBadgeWithoutAnAmountOrTheBetBadgeWithIt)
{
    join(2);
    feed(&TableManager::OnCHECKConnected, R"({"Seat":2,"CurrBet":0})");
    EXPECT_TRUE(place(2)->BetChipsObj->shown());
    EXPECT_TRUE(place(2)->BetIcon->source().endsWith(QLatin1String("badges/call.svg")));
    EXPECT_EQ(place(2)->BetChips->text(), QString());
    EXPECT_FALSE(place(2)->BetChipsBackground->shown());

    feed(&TableManager::OnCHECKConnected, R"({"Seat":2,"CurrBet":2000000})");
    EXPECT_TRUE(place(2)->BetIcon->source().endsWith(QLatin1String("badges/bet.svg")));
    EXPECT_EQ(place(2)->BetChips->text(), QStringLiteral("2M"));
    EXPECT_TRUE(place(2)->BetChipsBackground->shown());
    EXPECT_EQ(takeSounds(), (QStringList { "PlayerJoin", "Check", "Check" }));
}

TEST_F(HandFlow, TheTurnStartSetsTheButtonsAndTheRaiseAmounts)
{
    struct Case
    {
        const char *what;
        const char *record;
        // The buttons expected. When the call or the opening bet takes the whole stack, only the
        // call button is left. Its caption is ALL IN with nothing to call and ALLIN against a bet,
        // so the two spellings are separate cases.
        bool check, call, raise;
        const char *caption;
        qint64 raiseValue, initRaiseValue;
    };
    // With nothing to call, the raise starts at StartBetAmount; against a bet it starts at MaxBet,
    // or at MinRaise if that is sent. The stack is the upper limit: MinRaise 400,000 stays 400,000
    // with 1,000,000 chips but becomes 300,000 with 300,000 chips.
    const Case cases[] = {
        { "nothing to call",
            R"({"CurrPlay":0,"MaxBet":0,"Chips":900000,"StartBetAmount":100000,"CurrBet":0})", true, false,
            true, "", 100000, 100000 },
        { "nothing to call and a short stack",
            R"({"CurrPlay":0,"MaxBet":0,"Chips":50000,"StartBetAmount":100000,"CurrBet":0})", false, true,
            false, "ALL IN", 50000, 50000 },
        { "a bet to call", R"({"CurrPlay":0,"MaxBet":200000,"Chips":1000000,"StartBetAmount":1,"CurrBet":0})",
            false, true, true, "200Th", 200000, 200000 },
        { "a bet that takes the whole stack",
            R"({"CurrPlay":0,"MaxBet":300000,"Chips":300000,"StartBetAmount":1,"CurrBet":0})", false, true,
            false, "ALLIN", 300000, 300000 },
        { "the server's minimum raise",
            R"({"CurrPlay":0,"MaxBet":200000,"Chips":1000000,"StartBetAmount":1,"CurrBet":0,"MinRaise":400000})",
            false, true, true, "200Th", 400000, 400000 },
        { "a minimum raise above the stack",
            R"({"CurrPlay":0,"MaxBet":200000,"Chips":300000,"StartBetAmount":1,"CurrBet":0,"MinRaise":400000})",
            false, true, true, "200Th", 300000, 300000 },
    };
    YouPanelManager &panel = *table.youPanel;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        panel.HideYouPanel();
        startPlay(c.record);
        EXPECT_TRUE(panel.shown());
        EXPECT_FALSE(panel.BetBtnObj->shown());
        EXPECT_EQ(panel.CheckBtnObj->shown(), c.check);
        EXPECT_EQ(panel.CallBtnObj->shown(), c.call);
        EXPECT_EQ(panel.RaiseBtnObj->shown(), c.raise);
        if (c.call)
            EXPECT_EQ(panel.CallBtnText->text(), QLatin1String(c.caption));
        if (QLatin1String(c.caption) == QLatin1String("200Th"))
            EXPECT_EQ(panel.CallBtnText->exactText(), QStringLiteral("$200,000"));
        EXPECT_EQ(panel.raiseValue, c.raiseValue);
        EXPECT_EQ(panel.initRaiseValue, c.initRaiseValue);
        EXPECT_EQ(panel.RaisePanelSlider->minimum(), double(c.initRaiseValue));
        EXPECT_EQ(
            panel.RaisePanelTitleTxt->text(), ChipFormat::ConvertMillion(QString::number(c.initRaiseValue)));
        // value(0) gives an empty string for an empty list, so a missing sound fails the check
        // instead of reading past the end. Taking the sounds also clears them for the next case.
        EXPECT_EQ(takeSounds().value(0), QStringLiteral("PlayerTurn"));
    }
}

TEST_F(HandFlow, AnotherPlayersTurnShowsNoPanelAndKeepsTheAmounts)
{
    startPlay(R"({"CurrPlay":0,"MaxBet":200000,"Chips":1000000,"StartBetAmount":1,"CurrBet":0})");
    table.youPanel->HideYouPanel();
    // Stack, bet and minimum raise all differ from the first record, so an opponent's amounts
    // leaking into the panel would show.
    startPlay(
        R"({"CurrPlay":3,"MaxBet":500000,"Chips":8000000,"StartBetAmount":1,"CurrBet":0,"MinRaise":9})");
    EXPECT_FALSE(table.youPanel->shown());
    EXPECT_EQ(table.youPanel->rTotalChips, 1000000);
    EXPECT_EQ(table.youPanel->initRaiseValue, 200000);
    QStringList turns = takeSounds();
    turns.removeAll(QStringLiteral("CoinCollect"));
    EXPECT_EQ(turns, (QStringList { "PlayerTurn", "PlayerTurnOppo" }));
}

TEST_F(HandFlow, ActionsShowTheirBadgeStackAndSoundAndOnlyTheOwnSeatChangesTheProfile)
{
    join(0);
    join(1);
    // Chips is the stack after the bet and is shown as sent, with nothing subtracted. The badge
    // shortens 2,750,001 to 2.75M and keeps the exact amount beside it.
    feed(&TableManager::OnBETConnected, R"({"BetAmount":2750001,"Seat":1,"Chips":5000000})");
    EXPECT_EQ(place(1)->TotalChips->text(), QStringLiteral("$5,000,000"));
    EXPECT_EQ(place(1)->BetChips->text(), QStringLiteral("2.75M"));
    EXPECT_EQ(place(1)->BetChips->exactText(), QStringLiteral("$2,750,001")) << "the exact amount on request";
    EXPECT_EQ(profile.myPlayerData().Chips, 1'000'000);

    // This seat is the local player's, so the new stack of 700 also reaches the profile and the
    // chips label, which seat 1's bet left alone.
    feed(&TableManager::OnRAISEConnected, R"({"BetAmount":6000000000,"Seat":0,"Chips":700})");
    EXPECT_EQ(profile.myPlayerData().Chips, 700);
    EXPECT_EQ(table.chipsTxt->text(), QStringLiteral("$700"));
    EXPECT_TRUE(place(0)->BetIcon->source().endsWith(QLatin1String("badges/raise.svg")));
    EXPECT_EQ(place(0)->BetChips->text(), QStringLiteral("6B"));

    // Seat 1's badge still has the exact amount of its bet; a check without an amount has to clear
    // it.
    feed(&TableManager::OnCHECKConnected, R"({"Seat":1,"CurrBet":0})");
    EXPECT_EQ(place(1)->BetChips->exactText(), QString()) << "a badge without an amount has none";
    feed(&TableManager::OnALLINConnected, R"({"BetAmount":900,"Seat":1,"Chips":0})");
    EXPECT_EQ(place(1)->TotalChips->text(), QStringLiteral("All In"));
    feed(&TableManager::OnChipsUpdateConnected, R"({"Seat":0,"Chips":650})");
    EXPECT_EQ(profile.myPlayerData().Chips, 650);
    EXPECT_EQ(place(0)->TotalChips->text(), QStringLiteral("$650"));

    table.youPanel->ShowYouPanel();
    feed(&TableManager::OnFOLDConnected, R"({"Seat":0})");
    EXPECT_FALSE(table.youPanel->shown());
    EXPECT_EQ(place(0)->AvatarImage->tint(), QColor::fromRgbF(0.5F, 0.5F, 0.5F, 1));
    EXPECT_TRUE(place(0)->BetIcon->source().endsWith(QLatin1String("badges/fold.svg")));
    // The all-in and the chips update add no sound to this list, which goes straight from the
    // check to the fold.
    EXPECT_EQ(takeSounds(), (QStringList { "PlayerJoin", "PlayerJoin", "Bet", "Raise", "Check", "Fold" }));
}

TEST_F(HandFlow, TheBigBlindAtTheHighestTableIsReadInSixtyFourBits)
{
    join(0);
    join(1);
    join(2);
    // 6,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit number; cut to 32 bits it
    // would become 1,705,032,704. The small blind's amount is not in the record but comes out as
    // half the big one, hence 3B.
    const auto record = wire::ConvertResponse<wire::BlindBet>(
        QStringLiteral(R"({"SmallBlindseat":1,"BigBlindseat":2,"BetAmount":6000000000,"DealerSeat":0})"));
    ASSERT_TRUE(record.has_value());
    loop.start(table.OnBlindBetConnected(record), table.routines());
    EXPECT_TRUE(place(0)->DealerIcon->shown());
    EXPECT_EQ(place(1)->BetChips->text(), QStringLiteral("3B"));
    EXPECT_EQ(place(2)->BetChips->text(), QStringLiteral("6B"));
    EXPECT_EQ(table.SmallBlindBetSeatIndex, 1);
    EXPECT_EQ(table.BigBlindBetSeatIndex, 2);

    // The blinds' badges stay when their turns come; another seat's goes.
    place(0)->ShowActionStatus(QStringLiteral("1"), ActionType::Bet);
    // Seat 0 has a bet badge but posted no blind, while seat 2 posted the big blind. The start of
    // a seat's own turn clears the first badge and spares the second.
    for (qint32 seat : { 0, 2 }) {
        wire::CurrPlay turn;
        turn.Timer = 10;
        turn.CurrentSeat = seat;
        table.OnCurrPlayConnected(turn);
    }
    EXPECT_FALSE(place(0)->BetChipsObj->shown());
    EXPECT_TRUE(place(2)->BetChipsObj->shown());
}

TEST_F(HandFlow, AShuffleOfFiftyOneValuesLogsTheShortfallAndStillDeals)
{
    join(0);
    takeSounds();
    QStringList values;
    for (int i = 0; i < 51; ++i)
        values.append(QString::number(51 - i));
    // Two kinds of bad entry: text that is no number, and blanks alone. The log quotes x without
    // its spaces, so entries are trimmed before they are parsed.
    values[3] = QStringLiteral(" x ");
    values[4] = QStringLiteral("  ");
    wire::PassCard record;
    record.Shuffle = values.join(u',');
    loop.start(table.OnPassCardConnected(record), table.routines());

    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("[OnPassCardConnected] Split Count: 51")));
    // No step has run yet: the whole string is parsed as soon as the routine starts, before its
    // first wait.
    const QStringList errors = log.lines(LogLevel::Error);
    EXPECT_EQ(errors,
        (QStringList { "[OnPassCardConnected] WARNING: Expected 52 values but got 51",
            "[OnPassCardConnected] Index 3: Failed to parse 'x' to int",
            "[OnPassCardConnected] Index 4: Empty or null string",
            "[OnPassCardConnected] Index 51: Missing value (array out of range)" }));
    EXPECT_EQ(table.totalCards2[0], 51);
    // Slots 3 and 51 held their own numbers before this message. The bad entry and the absent one
    // leave them so, while slot 0 takes the new 51.
    EXPECT_EQ(table.totalCards2[3], 3) << "a bad entry keeps its previous value";
    EXPECT_EQ(table.totalCards2[51], 51);
    EXPECT_EQ(takeSounds(), QStringList { "CardSuffle" });

    steps(1 + 2 * frame);
    EXPECT_TRUE(table.dealHandle.running());
    steps(2);
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Card Passed!")));
    EXPECT_EQ(cardsOnTable().size(), 2);
}

TEST_F(HandFlow, AMissingOrEmptyShuffleDealsNothing)
{
    join(0);
    // An absent record and a record with an empty deck are told apart, each with its own error.
    // Neither starts a deal, which would have finished within the 4 s stepped below.
    loop.start(table.OnPassCardConnected(std::nullopt), table.routines());
    loop.start(table.OnPassCardConnected(wire::PassCard {}), table.routines());
    steps(4);
    EXPECT_EQ(log.lines(LogLevel::Error),
        (QStringList { "[OnPassCardConnected] passCard is NULL",
            "[OnPassCardConnected] Shuffle string is NULL or EMPTY" }));
    EXPECT_TRUE(cardsOnTable().isEmpty());
}

TEST_F(HandFlow, AWaitingPlayerSeesThePotButNoBoard)
{
    table.SetYou(0, 1);
    join(1);
    feed(&TableManager::OnCenterCardOpenConnected, R"({"PotValue":"1500000","CenterCardValue":1})");
    EXPECT_TRUE(table.potTextParent->shown());
    EXPECT_TRUE(table.potTxtBoard->shown());
    EXPECT_EQ(table.potText->text(), QStringLiteral("1.5M"));
    EXPECT_TRUE(cardsOnTable().isEmpty());

    table.SetYou(0, 0);
    // The same message with only the waiting flag changed now lays three cards, so it was the flag
    // that held the board back.
    feed(&TableManager::OnCenterCardOpenConnected, R"({"PotValue":"1500000","CenterCardValue":1})");
    EXPECT_EQ(cardsOnTable().size(), 3);
}

TEST_F(HandFlow, TwoSharesAreShownFourSecondsApartOnTwoLabelsThenTheTableResets)
{
    join(0, 1000);
    join(2, 1000);
    share(0, 500, 1500);
    share(2, 300, 1300);
    // The profile and the chips label change as soon as the share arrives, before it is presented.
    // The seat's own stack label is checked only after the win label has landed.
    EXPECT_EQ(profile.myPlayerData().Chips, 1500) << "the share carries the new stack";
    EXPECT_EQ(table.chipsTxt->text(), QStringLiteral("$1,500"));

    table.OnStartWinShareConnected(wire::StartWinShare {});
    EXPECT_TRUE(table.ProcessingWinShares);
    EXPECT_TRUE(table.winHandBg->shown());
    EXPECT_EQ(table.winHandTxt->text(), QStringLiteral("Pair"));
    EXPECT_TRUE(table.winHandBg->animator()->flag(QStringLiteral("WinHand")));
    steps(0.5 + frame);
    EXPECT_TRUE(table.winShareTxt[0]->shown());
    EXPECT_EQ(table.winShareTxt[0]->text(), QStringLiteral("500"));
    EXPECT_FALSE(table.winShareTxt[1]->shown());
    steps(0.8);
    EXPECT_FALSE(table.winShareTxt[0]->shown());
    EXPECT_EQ(table.winShareTxt[0]->position(), TableLayout::standard().seat(0).winLabelTarget())
        << "it lands by the winner's stack";
    EXPECT_EQ(place(0)->TotalChips->text(), QStringLiteral("$1,500"));

    // Brings the clock to one frame short of 4.5 s. The second share starts at 4 s and has the
    // same 0.5 s delay as the first, so its label is due within the next two frames.
    steps(4 - 0.8 - 2 * frame);
    EXPECT_FALSE(table.winShareTxt[1]->shown()) << "the second winner's label waits its 4 s";
    steps(2 * frame);
    EXPECT_TRUE(table.winShareTxt[1]->shown());
    EXPECT_EQ(table.winShareTxt[1]->text(), QStringLiteral("300"));
    steps(0.8);
    EXPECT_EQ(place(2)->TotalChips->text(), QStringLiteral("$1,300"));

    // The steps so far add up to nearly 8 s, two shares of 4 s each; the reset falls within the
    // two frames that follow.
    steps(2.68 - 2 * frame);
    EXPECT_TRUE(table.ProcessingWinShares);
    steps(2 * frame);
    EXPECT_FALSE(table.ProcessingWinShares);
    for (const PlayerItem *seat : table.Players) {
        EXPECT_FALSE(seat->shown());
        EXPECT_EQ(seat->ActualSeat, -1);
        EXPECT_EQ(seat->TotalChips->text(), QString());
    }
    EXPECT_FALSE(table.winHandBg->shown());
    EXPECT_EQ(experience.steps, 0) << "the player was dealt no cards";
}

TEST_F(HandFlow, MoreSharesThanLabelsStillEndInTheReset)
{
    join(1);
    // The wins run from 10 to 16, so the text tells which share a label shows. The seventh starts
    // at 6 * 4 = 24 s, and its 16 appears on the last label half a second later.
    for (int i = 0; i < 7; ++i)
        share(1, 10 + i, 100);
    table.OnStartWinShareConnected(wire::StartWinShare {});
    steps(6 * 4 + 0.5 + frame);
    EXPECT_TRUE(table.winShareTxt.last()->shown());
    EXPECT_EQ(table.winShareTxt.last()->text(), QStringLiteral("16"));
    steps(4);
    EXPECT_FALSE(table.ProcessingWinShares);
    EXPECT_FALSE(place(1)->shown());
}

TEST_F(HandFlow, BlindsWaitForTheEndOfThePresentation)
{
    join(0);
    join(1);
    share(1, 100, 200);
    table.OnStartWinShareConnected(wire::StartWinShare {});
    // The blinds arrive while the win is still on show. Applied now, the dealer mark would be
    // wiped by the coming reset, so the handler keeps checking until the presentation is over.
    postBlinds(1, 0, 1, 200);
    steps(3.9);
    EXPECT_FALSE(place(1)->DealerIcon->shown());
    EXPECT_GE(log.lines(LogLevel::Info).count(QStringLiteral("Waiting For Reset Properly at blind bet")), 12);

    steps(0.4);
    EXPECT_FALSE(table.ProcessingWinShares);
    EXPECT_TRUE(place(1)->DealerIcon->shown()) << "applied after the reset";
}

TEST_F(HandFlow, LeavingDuringThePresentationStopsItBeforeItCanResetTheNextRoom)
{
    join(0, 1000);
    join(2, 1000);
    share(2, 300, 1300);
    share(0, 300, 1300);
    table.OnStartWinShareConnected(wire::StartWinShare {});
    steps(0.9);
    ASSERT_TRUE(table.winShareTxt[0]->shown());

    table.Reset();
    EXPECT_FALSE(table.ProcessingWinShares);
    EXPECT_FALSE(table.winShareTxt[0]->shown());
    join(2, 5000);
    // Longer than what was left of both shares. Had the presentation gone on, its closing reset
    // would have hidden seat 2 and emptied its stack label.
    steps(10);
    EXPECT_TRUE(place(2)->shown()) << "no late reset of the next room";
    EXPECT_EQ(place(2)->TotalChips->text(), QStringLiteral("$5,000"));
}

TEST_F(HandFlow, AHandThePlayerWasDealtIntoEarnsOneExperienceStepAtItsReset)
{
    join(0);
    join(1);
    table.StartCardPassingProcess();
    steps(2.5);
    // With no shares to present, the closing reset comes within the 0.1 s stepped here.
    table.OnStartWinShareConnected(wire::StartWinShare {});
    steps(0.1);
    EXPECT_EQ(experience.steps, 1) << "the reset after the presentation";
    table.Reset();
    EXPECT_EQ(experience.steps, 1);

    // A hand left before its end earns nothing.
    join(0);
    table.StartCardPassingProcess();
    steps(2.5);
    // This reset forgets that the player was dealt in, so the end of the presentation that follows
    // finds no hand to reward.
    table.Reset();
    table.OnStartWinShareConnected(wire::StartWinShare {});
    steps(0.1);
    EXPECT_EQ(experience.steps, 1);
}

TEST_F(HandFlow, WinHidesThePanelAndNoChipsLeavesTheRoom)
{
    join(1);
    table.youPanel->ShowYouPanel();
    place(1)->StartTimer(5);
    table.OnWinConnected(wire::Win {});
    EXPECT_FALSE(table.youPanel->shown());
    EXPECT_FALSE(place(1)->TimerImg->shown());
    EXPECT_EQ(takeSounds().last(), QStringLiteral("WinSoundSmall"));
    table.OnNoChipsRemoveConnected(wire::NoChipsRemove {});
    EXPECT_EQ(roomExit.leaves, 1);
    // The table resets itself at the end of a win presentation, so this message is only logged.
    table.OnResetConnected(wire::Reset {});
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Will Manually Reset After Winshare")));
    EXPECT_TRUE(place(1)->shown()) << "the server's Reset resets nothing itself";
}

} // namespace

namespace {

TEST_F(HandFlow, TheResetEmptiesTheTableButKeepsTheSeatTheBlindsTheDeckAndTheAmounts)
{
    // With the local player at seat 3, places are counted from there: seat 4 becomes 1 and seat 3
    // becomes 0, which are the blind indexes expected after the reset.
    table.SetYou(3, 1);
    join(3);
    join(4);
    postBlinds(3, 4, 3, 20);
    feed(&TableManager::OnCenterCardOpenConnected, R"({"PotValue":"40","CenterCardValue":0})");
    // Set by hand to values easy to recognise, so a reset that touched the deck or the raise
    // amount would show.
    table.totalCards2[12] = 44;
    table.youPanel->raiseValue = 77;
    table.youPanel->ShowYouPanel();

    table.Reset();

    EXPECT_EQ(table.you, 3);
    EXPECT_EQ(table.wait, 0);
    EXPECT_EQ(table.SmallBlindBetSeatIndex, 1);
    EXPECT_EQ(table.BigBlindBetSeatIndex, 0);
    EXPECT_EQ(table.totalCards2[12], 44);
    EXPECT_EQ(table.youPanel->raiseValue, 77);
    EXPECT_FALSE(table.youPanel->shown());
    EXPECT_FALSE(table.potTextParent->shown());
    EXPECT_EQ(table.potText->text(), QString());
    for (const PlayerItem *seat : table.Players) {
        EXPECT_FALSE(seat->shown());
        EXPECT_FALSE(seat->DealerIcon->shown());
        EXPECT_FALSE(seat->BetChipsObj->shown());
        EXPECT_FALSE(seat->IsActivePlayer);
        EXPECT_EQ(seat->AvatarImage->tint(), QColor(Qt::white));
    }
}

} // namespace

namespace {

// Between hands the reset empties every seat's state, but the players stay drawn until the
// next hand's joins fill their places again: the table never blanks.
TEST_F(HandFlow, SeatsLingerBetweenHandsUntilTheNextHandsJoinsLeaveOrBlinds)
{
    join(0, 1000);
    join(1, 2000);
    join(3, 3000);
    share(1, 100, 2100);
    table.OnStartWinShareConnected(wire::StartWinShare {});
    steps(4.1);
    ASSERT_FALSE(table.ProcessingWinShares);
    for (int p : { 0, 1, 3 }) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(place(p)->shown()) << "the state is reset as before";
        EXPECT_EQ(place(p)->TotalChips->text(), QString());
        EXPECT_TRUE(place(p)->lingering()) << "but the player is still drawn";
    }
    EXPECT_EQ(place(1)->lingeringChips(), QStringLiteral("$2,100")) << "with the stack the share left";
    EXPECT_FALSE(place(2)->lingering()) << "an empty place stays empty";

    join(1, 2100);
    EXPECT_TRUE(place(1)->shown());
    EXPECT_FALSE(place(1)->lingering()) << "its join fills the place again";
    EXPECT_TRUE(table.EmptySeat(0)) << "the local player's own seat";
    // lingering() stays true during the fade, so the opacity shows how far it is: about 0.5
    // halfway. Once the fade is over it returns to 1, or the next player at this place would be
    // drawn faint.
    steps(PlayerItem::fadeSeconds / 2);
    EXPECT_TRUE(place(0)->lingering()) << "a player who left fades out";
    EXPECT_LT(place(0)->opacity(), 0.6);
    EXPECT_GT(place(0)->opacity(), 0.4);
    steps(PlayerItem::fadeSeconds / 2 + frame);
    EXPECT_FALSE(place(0)->lingering()) << "and then is drawn no longer";
    EXPECT_EQ(place(0)->opacity(), 1) << "ready for the next player";

    join(0, 1000);
    // A hand's joins come before its blinds, so a place still lingering when the blinds are posted
    // belongs to nobody in the hand and fades out too.
    postBlinds(0, 1, 0, 200);
    steps(PlayerItem::fadeSeconds + frame);
    EXPECT_FALSE(place(3)->lingering()) << "the hand began without seat 3: its joins came first";
    EXPECT_FALSE(place(3)->shown());
    EXPECT_TRUE(place(0)->shown() && place(1)->shown());
}

TEST_F(HandFlow, LeavingTheRoomClearsTheTableAtOnce)
{
    join(0);
    join(2);
    // A reset called directly, not by the end of a presentation, leaves nobody drawn; otherwise
    // the old room's players would still show in the next one.
    table.Reset();
    for (const PlayerItem *seat : table.Players)
        EXPECT_FALSE(seat->lingering());
}

// Leaving costs chips only from the blinds until the hand is decided, while the local player
// still holds cards.
TEST_F(HandFlow, ThePlayerIsInAHandFromItsBlindsUntilAFoldOrTheWin)
{
    join(0);
    join(1);
    EXPECT_FALSE(table.inHand()) << "seated, no hand yet";
    const auto startHand = [&] { postBlinds(1, 0, 1, 200); };
    startHand();
    EXPECT_TRUE(table.inHand()) << "a blind just posted is at stake";
    feed(&TableManager::OnFOLDConnected, R"({"Seat":1})");
    EXPECT_TRUE(table.inHand()) << "another player's fold";
    feed(&TableManager::OnFOLDConnected, R"({"Seat":0})");
    EXPECT_FALSE(table.inHand()) << "folded: nothing more to lose";

    startHand();
    EXPECT_TRUE(table.inHand()) << "the next hand";
    table.OnWinConnected(wire::Win {});
    EXPECT_FALSE(table.inHand()) << "decided";

    // Blinds alone do not put the player in a hand: with the waiting flag set there is nothing at
    // stake.
    table.SetYou(0, 1);
    startHand();
    EXPECT_FALSE(table.inHand()) << "watching until the next hand";
}

} // namespace
