/*
 * Feeds joins, sit-out changes, a win and a stand-up to a table and checks what the player sees of
 * them: the button and its request, the text at each seat, and the toast. Pressing the button only
 * sends a request; its caption changes when the server's record comes back. The local player holds
 * server seat 1, so records for that seat drive the button, while seats 3 and 4 stand for other
 * players.
 */
#include "table_fixture.h"
#include "ui/toast_message.h"

#include <gtest/gtest.h>

namespace {

class SitOut : public ::testing::Test, protected TableFixture
{
protected:
    SitOut()
    {
        wire::PlayerData me;
        // This ID and the room below are the values that the button's requests are expected to
        // carry, as the texts "42" and "7".
        me.ID = 42;
        profile.fill(me);
        startingValues.room = 7;
        table.SetYou(1, 0);
    }

    /// A join of server seat @p seat as a server that says who sits out sends it.
    void joinSaying(qint32 seat, qint32 sitOut, bool watching = false)
    {
        wire::PlayerJoinResponseData record;
        record.Seat = seat;
        record.Chips = 1'000'000;
        // Watching goes in twice, as the record's Wait and as SeatPlayer's own argument, so that
        // both agree.
        record.Wait = watching ? 1 : 0;
        record.SitOut = sitOut;
        table.SeatPlayer(record, watching);
    }
    void sitOut(qint32 seat, int out)
    {
        // Goes in as JSON text, so the parsing of the record is tested along with the handler.
        feed(&TableManager::OnSitOutConnected,
            QStringLiteral(R"({"Seat":%1,"SitOut":%2})").arg(seat).arg(out).toUtf8().constData());
    }
    [[nodiscard]] QString caption() const { return table.sitOutBtn->label()->text(); }
    [[nodiscard]] QStringList toasts() const
    {
        QStringList texts;
        // Walks the whole node tree from the canvas, level by level, and collects the text of each
        // toast it meets, wherever it hangs.
        QList<Node *> pending { canvas };
        while (!pending.isEmpty()) {
            Node *n = pending.takeFirst();
            if (auto *toast = qobject_cast<ToastMessage *>(n))
                texts.append(toast->toastText()->text());
            pending.append(n->childNodes());
        }
        return texts;
    }
    PlayerItem &seatView(qint32 serverSeat) { return *table.Players[table.GetLocalSeat(serverSeat)]; }
};

TEST_F(SitOut, TheButtonIsOfferedOnlyByAServerThatSaysWhoSitsOutAndAsksForEachWay)
{
    join(1);
    EXPECT_FALSE(table.sitOutBtn->shown()) << "a join without SitOut: the server offers no sitting out";

    joinSaying(1, 0);
    ASSERT_TRUE(table.sitOutBtn->shown());
    EXPECT_EQ(caption(), QStringLiteral("Sit out next hand"));
    table.sitOutBtn->press();
    EXPECT_EQ(sender.sent.last().name, QStringLiteral("SitOut"));
    EXPECT_EQ(sender.sent.last().text, QStringLiteral(R"({"ID":"42","Room":"7","SitOut":"yes"})"));
    EXPECT_EQ(caption(), QStringLiteral("Sit out next hand")) << "nothing changes before the server says so";

    sitOut(1, 1);
    EXPECT_EQ(caption(), QStringLiteral("I'm back"));
    table.sitOutBtn->press();
    // The same button asks for the opposite once the server has confirmed, "no" in place of "yes".
    EXPECT_EQ(sender.sent.last().text, QStringLiteral(R"({"ID":"42","Room":"7","SitOut":"no"})"));
    sitOut(1, 0);
    EXPECT_EQ(caption(), QStringLiteral("Sit out next hand"));

    // A join that says the player sits out (a seat taken back) shows it too.
    joinSaying(1, 1, true);
    EXPECT_EQ(caption(), QStringLiteral("I'm back"));

    table.Reset();
    EXPECT_FALSE(table.sitOutBtn->shown()) << "leaving the table";
}

TEST_F(SitOut, ASeatShowsSittingOutOnlyWhileItIsNotDealtIn)
{
    joinSaying(1, 0);
    joinSaying(3, 0);
    joinSaying(4, 0);
    sitOut(3, 1);
    EXPECT_TRUE(seatView(3).SitOutTxt->shown()) << "between hands it shows at once";
    sitOut(3, 0);
    EXPECT_FALSE(seatView(3).SitOutTxt->shown());

    // Seats 1, 3 and 4 are now in a running hand, which is what makes the next change at seat 4
    // wait.
    postBlinds(1, 3, 4, 200);
    sitOut(4, 1);
    EXPECT_FALSE(seatView(4).SitOutTxt->shown()) << "the seat plays out the running hand";
    // The text is already set while hidden, so visibility alone tells whether the seat is shown as
    // sitting out.
    EXPECT_EQ(seatView(4).SitOutTxt->text(), QStringLiteral("Sitting out"));

    // The next hand's joins say who sits out; that seat waits.
    feed(&TableManager::OnWinConnected, "{}");
    table.Reset();
    joinSaying(1, 0);
    joinSaying(3, 0);
    // Joins both sitting out and watching, so the seat is not dealt in and the text may show at
    // once.
    joinSaying(4, 1, true);
    EXPECT_TRUE(seatView(4).SitOutTxt->shown());
    EXPECT_FALSE(seatView(3).SitOutTxt->shown());
}

TEST_F(SitOut, AStandUpAfterSittingOutIsToldInAToast)
{
    // The toast takes its number from Hands, here 10, and is raised for the local player's own
    // seat.
    feed(&TableManager::OnStandUpConnected, R"({"Seat":1,"Reason":"sat-out","Hands":10})");
    EXPECT_EQ(toasts(), QStringList { "You sat out 10 hands and gave up your seat." });
}

} // namespace
