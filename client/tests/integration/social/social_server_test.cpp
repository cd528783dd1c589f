/*
 * Lets two players meet, become friends, exchange messages and transfer chips through one
 * reference server. Each player has a client in a process of its own: the first test starts the
 * server and launches this same program again, filtered to SecondPlayer, with the server's URL in
 * an environment variable. The two sides share no memory and keep in step only through what the
 * server shows them, such as the other's invitation or message. Player wraps the controller and
 * its services and steps frames in real time while it waits.
 */
#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "core/chip_format.h"
#include "core/loading_screen_manager.h"
#include "core/poker_manager.h"
#include "core/socket_link.h"
#include "lobby/lobby_manager.h"
#include "platform/clock.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/fake_google_sign_in.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/memory_credential_store.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"
#include "real_time_steps.h"
#include "reference_server.h"
#include "social/social_manager.h"
#include "ui/toast_message.h"
#include "ui/ui_manager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The longest wait for a single condition, in milliseconds, so one minute.
constexpr int kWaitMs = 60000;
// Must match the "$1,000" that the second player looks for in the toast.
constexpr qint64 kTransfer = 1000;
// Carries the server's URL to the child process. When it is unset, SecondPlayer skips itself, so
// an ordinary run of all tests does not start it on its own.
const char *const kServerVariable = "FELT_SOCIAL_SERVER";
const char *const kFirst = "hello from the first player";
const char *const kSecond = "hi from the second player";

/// One player's client: the controller on the real Socket.IO client, stepped in real time.
class Player
{
public:
    // The controller gets the member services and a factory that captures this, so they have to
    // exist before it and outlive it.
    explicit Player(const QUrl &server)
        : manager_(
            PlatformServices { loop_, prefs_, credentials_, clock_, random_, device_, audio_ },
            AppConfig::builtIn(),
            [this](const QUrl &address) {
                SocketOptions options;
                options.url = address;
                return std::make_unique<SocketLink>(options, &random_);
            },
            nullptr, &google_)
    {
        // Has to be set before Start(), so that the client connects to the test's server from the
        // beginning.
        manager_.setServerOverride(server);
        manager_.Start();
        // 39 steps of 0.25 add up to 9.75 seconds of frame time.
        for (int i = 0; i < 39; ++i) // the splash screen's ten seconds
            loop_.step(0.25);
    }
    // Frames must keep stepping for the shutdown to report back through its callback. After five
    // seconds the destructor goes on regardless, so a stuck connection cannot hang the test.
    ~Player()
    {
        bool closed = false;
        manager_.Disabled2([&closed] { closed = true; });
        pumpUntil([&closed] { return closed; }, 5000);
    }
    // A copy would leave the controller's factory pointing at the Player it was copied from.
    Player(const Player &) = delete;
    Player &operator=(const Player &) = delete;

    /// Steps frames as long as the real time between them until @p done holds.
    bool pumpUntil(const std::function<bool()> &done, int timeoutMs = kWaitMs)
    {
        return stepInRealTime(loop_, done, timeoutMs);
    }
    /// Repeats @p ask every second until @p done holds (lists are asked for again).
    bool askUntil(const std::function<void()> &ask, const std::function<bool()> &done)
    {
        // Asks at least once, then pumps up to a second before asking again. The deadline is
        // checked only between rounds, so the last round may run slightly past the minute.
        const QDeadlineTimer deadline(kWaitMs);
        while (!deadline.hasExpired()) {
            ask();
            if (pumpUntil(done, 1000))
                return true;
        }
        return false;
    }

    bool registerAs(const QString &email)
    {
        if (!pumpUntil([this] {
                return manager_.LoginScreen()->shown() && !manager_.loadingScreenManager()->shown();
            }))
            return false;
        LoginEmailCreateWindow &create = *account().loginEmailCreateWindow;
        account().loginScreenManager->createAccountWindowBtn->press();
        create.regEmailField->setText(email);
        create.regPasswordField->setText(QStringLiteral("correct horse 42"));
        create.regRPasswordField->setText(QStringLiteral("correct horse 42"));
        create.submitBtn->press();
        // The menu alone is not enough: a positive ID shows that the profile has arrived, and
        // later steps compare against that ID.
        return pumpUntil([this] { return manager_.MenuScreen()->shown() && me().ID > 0; });
    }

    /// Takes a seat at the stake's table with the requests the lobby sends; the room is
    /// written where the lobby keeps it, as its "RoomConnected" handler does.
    bool enterRoom()
    {
        // Through the lobby's own buy-in list, as a player does: the lowest table.
        LobbyManager &lobby = *manager_.lobby();
        // Opens the panel directly rather than through the menu; the first item is taken as the
        // lowest table.
        lobby.buyInPanel->setShown(true);
        auto *lowest = lobby.buyInPanel->buyInItems->at<BuyInItem>(0);
        // Gives up instead of pressing when the first item is missing or does not offer to start a
        // game.
        if (!lowest || lowest->ButtonText->text() != QStringLiteral("START GAME"))
            return false;
        // The seat counts as taken once a new "YOU" event arrives; an empty result means that it
        // did not come in time.
        return !await(QStringLiteral("YOU"), [&] { lowest->BuyInButton->press(); }).isEmpty();
    }

    /// Leaves the table, then waits for the profile as the server books it.
    bool leaveRoomAndRefresh()
    {
        // The room number is read from the lobby's starting values, so this needs an earlier
        // successful enterRoom().
        wire::PlayerLeaveData leave;
        leave.Room = QString::number(manager_.lobby()->startingValues().room);
        leave.Id = QString::number(me().ID);
        manager_.send(leave);
        // The profile is requested after the leave message has gone out, so that me() afterwards
        // holds the balance without the table's stake in play.
        return !await(QStringLiteral("UpdatePlayerData"), [this] { account().UpdatePlayerData(); }).isEmpty();
    }

    [[nodiscard]] QStringList toasts() const
    {
        // Gathers the texts still queued and those already on the canvas, so a message is found
        // whether or not its turn to be shown has come.
        QStringList out = manager_.uiManager()->toastMessageQueue();
        for (Node *child : manager_.Canvas()->childNodes())
            if (auto *t = qobject_cast<ToastMessage *>(child))
                out.append(t->toastText()->text());
        return out;
    }

    [[nodiscard]] const wire::PlayerData &me() const { return manager_.account()->profile().myPlayerData(); }
    [[nodiscard]] QString balanceOnScreen() const { return manager_.chipsTxt()->text(); }
    AccountManager &account() { return *manager_.account(); }
    SocialManager &social() { return *manager_.social(); }
    FriendsPanel &friends() { return *manager_.social()->friendsPanel; }
    [[nodiscard]] QStringList logLines() const { return log_.lines(); }

    /// The friend row of the friends list, once it arrived.
    FriendRow *onlyFriend() { return friends().friendsListObjects->at<FriendRow>(0); }
    // The right side holds the player's own messages and the left side those received. The same
    // text on the wrong side, or on a side that is hidden, does not count.
    bool showsLine(const QString &text, bool right)
    {
        for (Node *node : social().chatFriendsPanel->chatFriendsListObjects->rows()) {
            auto *line = qobject_cast<ChatLineRow *>(node);
            if (line
                && (right ? line->Right->shown() && line->RightText->text() == text
                          : line->Left->shown() && line->LeftText->text() == text))
                return true;
        }
        return false;
    }

private:
    /// Sends with @p send and waits for the next received @p event; returns its payload's
    /// first capture of @p pattern (or the whole line), empty on a time-out.
    QString await(const QString &event, const std::function<void()> &send, const QString &pattern = {})
    {
        // Ending with ", Data: " makes the event name match in full, so "YOU" is not taken for a
        // longer name that starts the same way.
        const QString prefix = QStringLiteral("[RECV] - Event: ") + event + QStringLiteral(", Data: ");
        const auto count = [&] { return log_.lines().filter(prefix).size(); };
        // Counted before sending, so events received earlier cannot pass for the answer. With two
        // earlier lines, the wait ends at the third.
        const qsizetype before = count();
        send();
        if (!pumpUntil([&] { return count() > before; }))
            return {};
        // Takes the newest line, should several have arrived during the same wait.
        QString line = log_.lines().filter(prefix).last();
        if (pattern.isEmpty())
            return line;
        // A pattern that does not match also gives an empty string, which the caller cannot tell
        // from a time-out.
        return QRegularExpression(pattern).match(line).captured(1);
    }

    // Declared first to capture from the start of construction until the controller is gone.
    LogCapture log_;
    FrameLoop loop_;
    MemoryPrefs prefs_;
    MemoryCredentialStore credentials_;
    SystemClock clock_;
    // Seeded with the process id, so that the two players' processes draw different random
    // numbers.
    SeededRandom random_ { quint64(QCoreApplication::applicationPid()) };
    FakeDevice device_;
    FakeAudioOut audio_;
    FakeGoogleSignIn google_;
    // Stays last: it refers to the services above, so it must be built after them and destroyed
    // before them.
    PokerManager manager_;
};

// The process id keeps runs apart. Parent and child have different ids, so neither can work out
// the other's address; they find each other at the table instead.
QString email(const char *who)
{
    return QStringLiteral("%1%2@example.com").arg(QLatin1String(who)).arg(QCoreApplication::applicationPid());
}

// Printed when an assertion fails, as the client's log shows how far the player got.
std::string logOf(const Player &player)
{
    return player.logLines().join(u'\n').toStdString();
}

// The first player: finds the second at the table, asks for friendship, writes, then sends
// chips. Runs the second player as a child process (SecondPlayer below).
TEST(SocialAgainstServer, TwoPlayersBefriendWriteAndTransferChips)
{
    ReferenceServer server;
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    QProcess second;
    // Puts the child's error output together with its normal output, so that the failure message
    // at the end shows both.
    second.setProcessChannelMode(QProcess::MergedChannels);
    // Starts from the inherited environment, so the child keeps the settings this process needs to
    // run and gains one variable.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kServerVariable), server.url().toString());
    second.setProcessEnvironment(environment);
    // Runs this same executable with a filter that selects only the second player's test.
    second.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=SocialAgainstServer.SecondPlayer") });
    ASSERT_TRUE(second.waitForStarted());

    Player a { server.url() };
    ASSERT_TRUE(a.registerAs(email("first"))) << logOf(a);
    ASSERT_TRUE(a.enterRoom()) << logOf(a);

    // The second player shows in the player details list; pressing the row opens the profile.
    PlayerDetailPanel &details = *a.social().playerDetailPanel;
    // Filled in by the condition below, which runs many times, and used after the wait has ended.
    PlayerDetailsRow *row = nullptr;
    ASSERT_TRUE(a.askUntil(
        [&] {
            // Going back first makes the next press open the list anew, so each round asks the
            // server who is at the table.
            details.playerDetailBackBtn->press();
            details.playerDetailBtn->press();
        },
        [&] {
            // Any row with an ID other than the player's own is taken for the second player, as
            // nobody else joins this server.
            for (Node *node : details.playerDetailsObjects->rows())
                if (auto *r = qobject_cast<PlayerDetailsRow *>(node); r->playerId != a.me().ID)
                    row = r;
            return row != nullptr;
        }))
        << logOf(a);
    // Kept as a number, so that the friend can still be recognised after both have left the table.
    const qint32 secondId = row->playerId;
    row->PlayerBtn->press();
    PlayerProfilePanel &profile = *a.social().playerProfilePanel;
    // Waits for the add-friend button as well, since the panel can be up before the profile's
    // content has arrived.
    ASSERT_TRUE(a.pumpUntil([&] { return profile.shown() && profile.addfriendBtnObj->shown(); })) << logOf(a);
    EXPECT_EQ(profile.profileNameTxt->text(), row->PlayerName->text());
    profile.addfriendBtnObj->press();
    // Checked without pumping, so the press itself must show the text.
    EXPECT_TRUE(profile.invitationSentTxt->shown());
    // Leaves before any balance is noted, so that the table cannot change the chips during the
    // transfer check.
    ASSERT_TRUE(a.leaveRoomAndRefresh());

    // Friends once the second player accepts.
    a.friends().friendsMenuBtn->press();
    // Button 0 asks for the friends list. It stays empty until the second player accepts, so it is
    // asked for again every second.
    ASSERT_TRUE(a.askUntil([&] { a.friends().friendsBtn[0]->press(); },
        [&] { return a.friends().friendsListObjects->count() == 1; }))
        << logOf(a);
    EXPECT_EQ(a.onlyFriend()->idvalue->text(), QString::number(secondId));

    // On a friend's row AcceptBtn opens the conversation; pressing it again further down asks for
    // the messages anew.
    a.onlyFriend()->AcceptBtn->press();
    a.social().chatFriendsPanel->chatFriendsField->setText(QLatin1String(kFirst));
    a.social().chatFriendsPanel->chatSendBtn->press();
    // The player's own message has to appear on the right.
    ASSERT_TRUE(a.pumpUntil([&] { return a.showsLine(QLatin1String(kFirst), true); })) << logOf(a);
    // The answer appears on the left. It also tells this side that the second player has read the
    // first message and noted a starting balance.
    ASSERT_TRUE(a.askUntil([&] { a.onlyFriend()->AcceptBtn->press(); },
        [&] { return a.showsLine(QLatin1String(kSecond), false); }))
        << logOf(a);
    a.social().chatFriendsPanel->chatBackBtn->press();

    // The transfer: both steps, then the server's answer closes the panel.
    const qint64 before = a.me().Chips;
    ASSERT_GE(before, kTransfer);
    a.onlyFriend()->SendChips->press();
    SendChipPanel &send = *a.social().sendChipPanel;
    send.sendChipsField->setText(QString::number(kTransfer));
    send.firstSubmitBtnObj->press();
    send.secondSubmitBtnObj->press();
    // All four must hold in the same frame, since the panel, the list, the profile and the balance
    // on screen need not update together.
    ASSERT_TRUE(a.pumpUntil([&] {
        return !send.shown() && a.friends().transferListObjects->count() > 0
            && a.me().Chips == before - kTransfer
            && a.balanceOnScreen() == ChipFormat::ChipsToTxt(before - kTransfer);
    })) << logOf(a);
    EXPECT_EQ(a.friends().friendsTitleTxt->text(), "TRANSFERS");
    auto *transfer = a.friends().transferListObjects->at<TransferRow>(0);
    EXPECT_EQ(transfer->AmountTxt->text(), QString::number(kTransfer));
    // The sender's own transfer list shows the sender's name on the row.
    EXPECT_EQ(transfer->NameTxt->text(), a.me().Name.value_or(QString()));

    // Blocks without stepping this player's frames, so everything the second player needs from
    // this side must already be done.
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    // The child's exit code is zero only if its own checks passed; otherwise its output is printed
    // here.
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
}

// The second player, run as a child by the test above: accepts the invitation, answers the
// message and checks the chips that arrive.
TEST(SocialAgainstServer, SecondPlayer)
{
    // The address comes from the parent process, which also owns the server.
    const QString url = qEnvironmentVariable(kServerVariable);
    if (url.isEmpty())
        GTEST_SKIP() << "run by TwoPlayersBefriendWriteAndTransferChips";
    Player b { QUrl(url) };
    ASSERT_TRUE(b.registerAs(email("second"))) << logOf(b);
    // The second player must sit at the table to show up in the first player's details list.
    ASSERT_TRUE(b.enterRoom()) << logOf(b);

    b.friends().friendsMenuBtn->press();
    // Button 1 asks for the invitations, where button 0 asks for the friends. The first player may
    // still be looking for this one, so the request is repeated.
    ASSERT_TRUE(b.askUntil([&] { b.friends().friendsBtn[1]->press(); },
        [&] { return b.friends().invitationObjects->count() == 1; }))
        << logOf(b);
    b.friends().invitationObjects->at<InvitationRow>(0)->AcceptBtn->press();
    // The row has to vanish with the press itself, without waiting for the server.
    EXPECT_EQ(b.friends().invitationObjects->count(), 0);
    ASSERT_TRUE(b.leaveRoomAndRefresh());
    // Noted before the answer is written. The first player sends chips only after seeing that
    // answer, so this balance can never include the transfer already.
    const qint64 before = b.me().Chips;

    ASSERT_TRUE(b.askUntil([&] { b.friends().friendsBtn[0]->press(); },
        [&] { return b.friends().friendsListObjects->count() == 1; }))
        << logOf(b);
    // Reopens the conversation each second until the first player's message shows on the left.
    ASSERT_TRUE(b.askUntil([&] { b.onlyFriend()->AcceptBtn->press(); },
        [&] { return b.showsLine(QLatin1String(kFirst), false); }))
        << logOf(b);
    // Sending this reply is what releases the first player to start the transfer.
    b.social().chatFriendsPanel->chatFriendsField->setText(QLatin1String(kSecond));
    b.social().chatFriendsPanel->chatSendBtn->press();

    // No request is sent here: the chips must arrive by themselves, in the profile and in the
    // balance on screen.
    ASSERT_TRUE(b.pumpUntil([&] {
        return b.me().Chips == before + kTransfer
            && b.balanceOnScreen() == ChipFormat::ChipsToTxt(before + kTransfer);
    })) << logOf(b);
    // Joined into one text because other toasts may be waiting beside this one.
    EXPECT_TRUE(b.toasts().join(u'\n').contains(QStringLiteral("sent you $1,000")))
        << b.toasts().join(u'\n').toStdString();
}

} // namespace
