#include "reference_cluster.h"
#include "reference_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The server's waits are scaled by this; the bot's clock runs by its inverse.
constexpr double kPaceScale = 0.05;
constexpr int kHands = 4;

struct SignIn
{
    const char *name;
    QStringList arguments;
};

void PrintTo(const SignIn &signIn, std::ostream *os)
{
    *os << signIn.name;
}

class BotAgainstServer : public ::testing::TestWithParam<SignIn>
{
};

/// Runs felt-bot for a few hands against the server at @p url and checks its summary.
void playsHandsWithoutErrors(const QUrl &url, const QStringList &signIn)
{
    QProcess bot;
    QStringList arguments { QStringLiteral("--server"), url.toString(), QStringLiteral("--hands"),
        QString::number(kHands), QStringLiteral("--check-every"), QStringLiteral("2"),
        QStringLiteral("--speed"), QString::number(1 / kPaceScale), QStringLiteral("--seed"),
        QStringLiteral("11"), QStringLiteral("--stall-seconds"), QStringLiteral("40"),
        QStringLiteral("--json") };
    bot.start(QStringLiteral(FELT_BOT_BINARY), arguments + signIn);
    ASSERT_TRUE(bot.waitForFinished(90'000)) << "felt-bot did not finish";
    const QString log = QString::fromUtf8(bot.readAllStandardError());
    const QByteArray out = bot.readAllStandardOutput().trimmed();
    EXPECT_EQ(bot.exitStatus(), QProcess::NormalExit) << log.toStdString();
    EXPECT_EQ(bot.exitCode(), 0) << log.toStdString();

    const QJsonObject s = QJsonDocument::fromJson(out.split('\n').last()).object();
    ASSERT_FALSE(s.isEmpty()) << "no summary: " << out.toStdString() << log.toStdString();
    EXPECT_GE(s[u"hands"].toInt(), kHands);
    EXPECT_GT(s[u"turns"].toInt(), 0) << "the action panel was pressed";
    EXPECT_EQ(s[u"errors"].toInt(), 0) << log.toStdString();
    EXPECT_EQ(s[u"unclean_resets"].toInt(), 0);
    EXPECT_GE(s[u"balance_checks"].toInt(), 2) << "every second hand and at the end";
    EXPECT_EQ(s[u"balance_mismatches"].toInt(), 0) << log.toStdString();
    // The deals are the server's own draws: a bot may lose every chip in four hands.
    EXPECT_GE(s[u"server_chips"].toInteger(-1), 0) << "the server's balance was read at the end";
    EXPECT_EQ(s[u"profile_chips"].toInteger(), s[u"server_chips"].toInteger());
    // Every table event carries the server's send stamp, and the bot reads it.
    const QJsonObject sent = s[u"send_to_handler"].toObject();
    EXPECT_GT(sent[u"count"].toInt(), 10 * kHands);
    EXPECT_GE(s[u"arrival_to_handler"].toObject()[u"count"].toInt(), sent[u"count"].toInt());
    EXPECT_GT(sent[u"p99_ms"].toDouble(), 0);
}

// One Sit & Go from the lobby to the bot's place, bounded: the blinds rise every hand, so four
// bots and felt-bot are down to one stack within a few dozen hands.
TEST(BotSitAndGo, PlaysASitAndGoToItsPlaceAndItsBalanceHoldsTheBuyInAndThePrize)
{
    ReferenceServer server(
        0, kPaceScale, { QStringLiteral("--sit-and-go-level-hands"), QStringLiteral("1") });
    ASSERT_TRUE(server.listening()) << server.output().toStdString();

    QProcess bot;
    bot.start(QStringLiteral(FELT_BOT_BINARY),
        { QStringLiteral("--server"), server.url().toString(), QStringLiteral("--sit-and-go"),
            QStringLiteral("--seconds"), QStringLiteral("150"), QStringLiteral("--speed"),
            QString::number(1 / kPaceScale), QStringLiteral("--seed"), QStringLiteral("5"),
            QStringLiteral("--stall-seconds"), QStringLiteral("40"), QStringLiteral("--json") });
    ASSERT_TRUE(bot.waitForFinished(170'000)) << "felt-bot did not finish";
    const QString log = QString::fromUtf8(bot.readAllStandardError());
    const QByteArray out = bot.readAllStandardOutput().trimmed();
    EXPECT_EQ(bot.exitCode(), 0) << log.toStdString();

    const QJsonObject s = QJsonDocument::fromJson(out.split('\n').last()).object();
    ASSERT_FALSE(s.isEmpty()) << "no summary: " << out.toStdString() << log.toStdString();
    const int place = s[u"sit_and_go_place"].toInt();
    ASSERT_GE(place, 1) << log.toStdString();
    ASSERT_LE(place, 5);
    const qint64 prize = s[u"sit_and_go_prize"].toInteger();
    // First takes 35,000,000, second 15,000,000 (split when players went out level), the rest nothing.
    if (place == 1)
        EXPECT_EQ(prize, 35'000'000);
    else if (place == 2)
        EXPECT_TRUE(prize > 0 && prize <= 15'000'000) << prize;
    else
        EXPECT_EQ(prize, 0);
    EXPECT_EQ(s[u"errors"].toInt(), 0) << log.toStdString();
    EXPECT_EQ(s[u"balance_mismatches"].toInt(), 0) << log.toStdString();
    // A new guest's 50,000,000, the buy-in out once and the prize in once.
    EXPECT_EQ(s[u"server_chips"].toInteger(), 50'000'000 - 10'000'000 + prize);
    EXPECT_EQ(s[u"profile_chips"].toInteger(), s[u"server_chips"].toInteger());
}

TEST_P(BotAgainstServer, PlaysHandsWithoutErrorsAndItsBalanceAgreesWithTheServer)
{
    ReferenceServer server(3, kPaceScale, { QStringLiteral("--stamp-events") });
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    playsHandsWithoutErrors(server.url(), GetParam().arguments);
}

// The same through HAProxy in front of three processes on PostgreSQL and Redis: the bot's
// table may be owned by a process other than the one holding its socket.
TEST(BotAgainstCluster, PlaysHandsWithoutErrorsAndItsBalanceAgreesWithTheServer)
{
    ReferenceCluster cluster(3,
        { QStringLiteral("--bots"), QStringLiteral("3"), QStringLiteral("--pace-scale"),
            QString::number(kPaceScale), QStringLiteral("--stamp-events") });
    ASSERT_TRUE(cluster.listening()) << cluster.output().toStdString();
    playsHandsWithoutErrors(cluster.url(),
        { QStringLiteral("--email"), QStringLiteral("bot-cluster@felt.test"), QStringLiteral("--password"),
            QStringLiteral("bot-cluster-password") });
}

INSTANTIATE_TEST_SUITE_P(SignIns, BotAgainstServer,
    ::testing::Values(SignIn { "Guest", {} },
        SignIn { "Email",
            { QStringLiteral("--email"), QStringLiteral("bot-check@felt.test"), QStringLiteral("--password"),
                QStringLiteral("bot-check-password") } }),
    [](const ::testing::TestParamInfo<SignIn> &info) { return std::string(info.param.name); });

} // namespace
