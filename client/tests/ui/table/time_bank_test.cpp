#include "account/account_manager.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "lobby/lobby_manager.h"
#include "table/table_manager.h"
#include "ui_stage.h"

#include <QFileInfo>
#include <QQuickItem>

namespace {

/// The layout of a table whose seats run their turn time and then the time bank.
class TimeBankRing : public UiStage
{
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadLayout());
        skipStartUp();
        showTable();
        table().SetYou(2, 0);
        const char *names[] = { "Bot Boole", "", "Guest 4821", "Bot Ada" };
        for (qint32 seat : { 0, 2, 3 }) {
            wire::PlayerJoinResponseData record;
            record.Seat = seat;
            record.Chips = 40'000'000;
            record.Name = QString::fromLatin1(names[seat]);
            record.Avatar = 3 + seat;
            table().SeatPlayer(record, false);
        }
    }
    /// The drawn ring of @p objectName at the place of server seat @p seat.
    QQuickItem *ring(const char *objectName, int place)
    {
        QQuickItem *seatView = item(QStringLiteral("seat%1").arg(place));
        return seatView ? QmlHarness::itemNamed(seatView, QString::fromLatin1(objectName)) : nullptr;
    }
};

TEST_F(TimeBankRing, AfterTheTurnTimeTheSeatsRingShowsTheTimeBankInItsOwnColour)
{
    TableManager &table = *manager->table();
    // Server seat 3 sits at place 1.
    table.OnCurrPlayConnected(wire::ConvertResponse<wire::CurrPlay>(
        QStringLiteral(R"({"CurrentSeat":3,"Timer":10,"TimeBank":10})")));
    stepFor(5.0, 1.0 / 60);
    qml.settle();
    QQuickItem *turn = ring("timerRing", 1);
    QQuickItem *bank = ring("timeBankRing", 1);
    ASSERT_NE(turn, nullptr);
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(turn->isVisible());
    EXPECT_FALSE(bank->isVisible());
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("time_bank_turn"))));

    stepFor(5.0 + 3.0, 1.0 / 60); // the turn time is up, three seconds into the bank
    qml.settle();
    EXPECT_FALSE(turn->isVisible());
    ASSERT_TRUE(bank->isVisible());
    EXPECT_TRUE(bank->property("timeBank").toBool());
    EXPECT_NEAR(table.Players[1]->TimeBankImg->fillAmount(), 0.7, 0.02);
    EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(QStringLiteral("time_bank_running"))));

    stepFor(7.5, 1.0 / 60);
    qml.settle();
    EXPECT_FALSE(bank->isVisible()) << "gone when the bank is spent";
    EXPECT_EQ(qml.warnings(), QStringList());
}

} // namespace
