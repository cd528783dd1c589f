/*
 * Exercises the friends panel, chat, chip transfers, code redeeming and sharing against recorded
 * requests. A button press puts a request into sender.sent; the test then plays the server by
 * handing a response to the matching On...Connected method, one row or line per call, or by
 * calling OnRequestRefused or OnConnectionLost. Three fixtures build on each other: SocialFixture
 * signs a player in, ChatFixture opens the friends list with two friends, and TransferFixture adds
 * the two steps of sending chips. Time limits are reached by stepping the loop.
 */
#include "contracts/subsystem_fixture.h"
#include "core/chip_format.h"
#include "platform/log.h"
#include "shop/avatar_catalogue.h"
#include "social/social_manager.h"
#include "ui/toast_message.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using Request = FakeRequestSender::Request;

/// The social subsystem on fakes of its seams, signed in as player 7 with 1,000 chips.
struct SocialFixture : SubsystemFixture
{
    // The member social is built before this body runs, yet later requests carry this id and room
    // 42: the manager reads both objects when it needs them instead of keeping their first values.
    SocialFixture()
    {
        wire::PlayerData me;
        me.ID = 7;
        me.Name = QStringLiteral("Ada");
        me.Chips = 1000;
        me.Referral_code = QStringLiteral("ADA777");
        profile.fill(me);
        startingValues.room = 42;
    }

    // The names alone, in the order of sending, for tests that do not care about the bodies.
    [[nodiscard]] QStringList sentNames() const
    {
        QStringList names;
        for (const Request &r : sender.sent)
            names.append(r.name);
        return names;
    }

    /// Every toast asked for so far, shown or waiting.
    [[nodiscard]] QStringList toasts() const
    {
        // Toasts on the canvas come first, then those still queued.
        QStringList out;
        for (Node *child : canvas->childNodes())
            if (auto *t = qobject_cast<ToastMessage *>(child))
                out.append(t->toastText()->text());
        return out + ui.toastMessageQueue();
    }

    // A reply with the status yes; both id fields hold the same number.
    static wire::FriendsPanelResponse friendRow(qint32 id, const QString &name, qint32 avatar = 0)
    {
        wire::FriendsPanelResponse r;
        r.Status = QStringLiteral("yes");
        r.Name = name;
        r.Id = id;
        r.IdValue = id;
        r.Avatar = avatar;
        return r;
    }

    // Declared before social, whose constructor takes it. The names carry their index, so a test
    // can read the chosen avatar number from the picture's source.
    AvatarCatalogue avatars { { "avatar0", "avatar1", "avatar2", "avatar3" }, { "frame0", "frame1" } };
    // Goes up by one each time the manager asks for the player's profile to be fetched again.
    int refreshes = 0;
    SocialManager social { context(), profile, startingValues, avatars,
        SocialManager::Services {
            share, [this] { ++refreshes; }, &ChipFormat::ChipsToTxt, &ChipFormat::ConvertMillion } };
    // Has to follow social, since it is bound to a panel that social holds.
    FriendsPanel &friends = *social.friendsPanel;
};

TEST(SocialTabs, SwitchingAwayAndBackAsksTwiceAndShowsOneList)
{
    SocialFixture f;
    f.friends.friendsMenuBtn->press();
    EXPECT_TRUE(f.friends.shown());
    EXPECT_EQ(f.friends.friendsTitleTxt->text(), "FRIENDS");
    EXPECT_EQ(f.loading.calls, QStringList { "show" });
    f.social.OnFriendsPanelConnected(SocialFixture::friendRow(9, "Ben", 2));
    // The first row closes the loading screen that the request opened.
    EXPECT_EQ(f.loading.calls.last(), "hide");

    f.friends.friendsBtn[1]->press();
    EXPECT_EQ(f.friends.friendsTitleTxt->text(), "INVITATIONS");
    EXPECT_EQ(f.friends.friendsListObjects->count(), 0) << "the first list goes with the switch";
    f.friends.friendsBtn[0]->press();
    // The switch emptied the list, so the same friend has to be delivered again; rows kept from
    // before would make two.
    f.social.OnFriendsPanelConnected(SocialFixture::friendRow(9, "Ben", 2));

    EXPECT_EQ(f.sentNames(), (QStringList { "FriendsPanel", "InvitationPanel", "FriendsPanel" }));
    EXPECT_EQ(f.sender.sent.first().text, QStringLiteral(R"({"Id":"7"})"));
    ASSERT_EQ(f.friends.friendsListObjects->count(), 1);
    auto *row = f.friends.friendsListObjects->at<FriendRow>(0);
    EXPECT_EQ(row->NameTxt->text(), "Ben");
    EXPECT_EQ(row->idvalue->text(), "9");
    EXPECT_EQ(row->AvatarImg->source(), "avatar2") << "each friend's own picture";
    for (int i = 0; i < FriendsPanel::kTabs; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.friends.friendsTapPanel[i]->shown(), i == 0);
        // Sprite 1 marks the open tab, sprite 0 the others.
        EXPECT_EQ(f.friends.friendsBtn[i]->look->source(), f.friends.friendsBtnSprite[i == 0 ? 1 : 0]);
    }
}

TEST(SocialTabs, EachTabHasItsTitleRequestAndPage)
{
    struct Case
    {
        int tab;
        const char *title;
        const char *request; ///< empty: none
    };
    // Tab 0 is not listed because opening the panel already shows it. The referral tab sends
    // nothing: its code comes from the signed-in player's profile.
    const Case cases[] = {
        { 1, "INVITATIONS", "InvitationPanel" },
        { 2, "REFERRAL", "" },
        { 3, "MESSAGES", "MessagesPanel" },
        { 4, "TRANSFERS", "GetTransfer" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        SocialFixture f;
        f.friends.friendsMenuBtn->press();
        // Left-over text, to see that entering the referral tab empties the field.
        f.friends.redeemField->setText("typed");
        // Opening the panel asked for the friends; dropped here so that only the tab's own request
        // is counted.
        f.sender.sent.clear();
        f.loading.calls.clear();
        f.friends.friendsBtn[c.tab]->press();
        EXPECT_EQ(f.friends.friendsTitleTxt->text(), c.title);
        EXPECT_EQ(f.social.friendsClickValue(), c.tab);
        // An empty request name marks a tab that needs nothing from the server, so neither a
        // request nor the loading screen is expected.
        const bool asks = *c.request != '\0';
        EXPECT_EQ(f.sentNames(), asks ? QStringList { c.request } : QStringList {});
        EXPECT_EQ(f.loading.calls, asks ? QStringList { "show" } : QStringList {});
        for (int i = 0; i < FriendsPanel::kTabs; ++i)
            EXPECT_EQ(f.friends.friendsTapPanel[i]->shown(), i == c.tab) << i;
        if (c.tab == 2) {
            EXPECT_EQ(f.friends.referIdText->text(), "ADA777");
            EXPECT_EQ(f.friends.redeemField->text(), "");
        }
    }
}

TEST(SocialTabs, TheMenuMessagesButtonOpensOnMessagesWithTheConversations)
{
    SocialFixture f;
    f.friends.messagesMenuBtn->press();
    EXPECT_TRUE(f.friends.shown());
    EXPECT_EQ(f.friends.friendsTitleTxt->text(), "MESSAGES");
    // The whole list is compared: opening on messages must not ask for the friends first.
    EXPECT_EQ(f.sender.sent, (QList<Request> { { "MessagesPanel", R"({"Id":"7"})" } }));
    wire::MessagesPanelResponse conv;
    conv.Status = QStringLiteral("yes");
    conv.Name = QStringLiteral("Cleo");
    conv.Id = 11;
    conv.Avatar = 3;
    f.social.OnMessagesPanelConnected(conv);
    conv.Status = QStringLiteral("no");
    f.social.OnMessagesPanelConnected(conv);
    ASSERT_EQ(f.friends.messagesListObjects->count(), 1) << "another status adds nothing";
    auto *row = f.friends.messagesListObjects->at<FriendRow>(0);
    row->AcceptBtn->press();
    EXPECT_TRUE(f.social.chatFriendsPanel->shown());
    EXPECT_EQ(f.social.chatFriendsPanel->chatFriendsAvatar->source(), "avatar3");
    // IdValue is the reader and IdValue2 the other side of the conversation.
    EXPECT_EQ(f.sender.sent.last(), (Request { "GetMessage", R"({"IdValue":"7","IdValue2":"11"})" }));
}

TEST(SocialTabs, AcceptingAnInvitationRemovesOnlyThatRow)
{
    SocialFixture f;
    f.friends.friendsMenuBtn->press();
    f.friends.friendsBtn[1]->press();
    for (qint32 id : { 21, 22, 23 }) {
        wire::InvitationPanelResponse r;
        r.Status = QStringLiteral("yes");
        r.Name = QStringLiteral("P%1").arg(id);
        r.Id = id;
        r.ToValue = 7;
        r.FromValue = id;
        // Set apart from Id so that the request below shows which one it uses: row 22 sends 122.
        r.IdValue = id + 100;
        f.social.OnInvitationPanelConnected(r);
    }
    ASSERT_EQ(f.friends.invitationObjects->count(), 3);
    // The middle row goes at once, with no reply from the server, and its neighbours keep their
    // order.
    f.friends.invitationObjects->at<InvitationRow>(1)->AcceptBtn->press();
    EXPECT_EQ(f.sender.sent.last(), (Request { "AcceptInvitation", R"({"Id":"122","To":"7","From":"22"})" }));
    ASSERT_EQ(f.friends.invitationObjects->count(), 2);
    EXPECT_EQ(f.friends.invitationObjects->at<InvitationRow>(0)->NameTxt->text(), "P21");
    EXPECT_EQ(f.friends.invitationObjects->at<InvitationRow>(1)->NameTxt->text(), "P23");
}

TEST(SocialTabs, ClosingAndReopeningShowsTabZero)
{
    SocialFixture f;
    f.friends.friendsMenuBtn->press();
    f.friends.friendsBtn[4]->press();
    // A late friends reply fills a list whose tab is hidden; closing has to empty that one too.
    f.social.OnFriendsPanelConnected(SocialFixture::friendRow(9, "Ben"));
    f.friends.friendsBackBtn->press();
    EXPECT_FALSE(f.friends.shown());
    EXPECT_EQ(f.friends.friendsListObjects->count(), 0);
    for (int i = 0; i < FriendsPanel::kTabs; ++i) {
        EXPECT_FALSE(f.friends.friendsTapPanel[i]->shown()) << i;
        // No page is shown while the panel is closed, but the buttons are already set back to tab
        // 0.
        EXPECT_EQ(f.friends.friendsBtn[i]->look->source(), f.friends.friendsBtnSprite[i == 0 ? 1 : 0]) << i;
    }
    f.friends.friendsMenuBtn->press();
    EXPECT_EQ(f.social.friendsClickValue(), 0);
    EXPECT_EQ(f.friends.friendsTitleTxt->text(), "FRIENDS");
    for (int i = 0; i < FriendsPanel::kTabs; ++i)
        EXPECT_EQ(f.friends.friendsTapPanel[i]->shown(), i == 0) << i;
}

TEST(SocialPlayerDetails, RowsShowEachPlayerAndOpenTheirProfileByServerSeat)
{
    SocialFixture f;
    PlayerDetailPanel &details = *f.social.playerDetailPanel;
    details.playerDetailBtn->press();
    EXPECT_TRUE(details.animator()->flag("pDetails"));
    EXPECT_EQ(f.sender.sent, (QList<Request> { { "PlayerDetails", "{}" } }));

    wire::PlayerDetailsResponse bot;
    bot.Status = QStringLiteral("yes");
    bot.Name = QStringLiteral("Robo");
    bot.Id = 900001;
    bot.Chips = 2500000;
    bot.Bot = 1;
    bot.Avatar = 1;
    bot.Frame = 1;
    bot.Seat = 3;
    f.social.OnPlayerDetailsConnected(bot);
    wire::PlayerDetailsResponse other = bot;
    // The same data apart from the status, so the status alone decides.
    other.Status = QStringLiteral("no");
    f.social.OnPlayerDetailsConnected(other);
    ASSERT_EQ(details.playerDetailsObjects->count(), 1) << "another status changes nothing";
    auto *row = details.playerDetailsObjects->at<PlayerDetailsRow>(0);
    EXPECT_EQ(row->PlayerName->text(), "Robo");
    EXPECT_EQ(row->chTxt->text(), "900001");
    EXPECT_EQ(row->PlayerChips->text(), "2.5M");
    EXPECT_EQ(row->PlayerImg->source(), "avatar1");
    // The seat comes from the reply, not from the row's position, which is 0 here.
    EXPECT_EQ(row->serverSeat, 3);

    row->PlayerBtn->press();
    EXPECT_EQ(f.sender.sent.last(), (Request { "PlayerDetailsSingle", R"({"Seat":"3","Room":"42"})" }));
    // The single-player reply has the same type as a list row, so the bot is reused.
    f.social.OnPlayerDetailsSingleConnected(bot);
    PlayerProfilePanel &profile = *f.social.playerProfilePanel;
    EXPECT_TRUE(profile.effectiveShown()) << "over whichever screen is shown";
    EXPECT_EQ(profile.profileNameTxt->text(), "Robo");
    EXPECT_EQ(profile.profileChipsTxt->text(), "2.5M");
    EXPECT_TRUE(profile.profileBotBadge->shown());
    EXPECT_EQ(profile.profileAvatar->AvatarImage->source(), "avatar1");
    EXPECT_EQ(f.social.sValue22(), 3);

    details.playerDetailBackBtn->press();
    EXPECT_FALSE(details.animator()->flag("pDetails"));
    // Closing empties the list, so the next opening starts without old rows.
    EXPECT_EQ(details.playerDetailsObjects->count(), 0);
}

TEST(SocialPlayerDetails, CheckFriendsDecidesTheAddFriendButtonWhichBefriendsTheOpenProfile)
{
    // Only a plain yes hides the button; an empty status counts as not yet friends.
    const std::pair<const char *, bool> cases[] = { { "yes", false }, { "no", true }, { "", true } };
    for (const auto &[status, shown] : cases) {
        SCOPED_TRACE(status);
        SocialFixture f;
        // Opening by seat comes first; the reply and the friend check below then fill in that
        // profile.
        f.social.ShowPlayerProfile(2);
        wire::PlayerDetailsResponse ben;
        ben.Status = QStringLiteral("yes");
        ben.Name = QStringLiteral("Ben");
        ben.Id = 9;
        ben.Seat = 2;
        f.social.OnPlayerDetailsSingleConnected(ben);
        wire::CheckFriendsResponse check;
        check.Status = QString::fromLatin1(status);
        f.social.OnCheckFriendsConnected(check);
        PlayerProfilePanel &profile = *f.social.playerProfilePanel;
        EXPECT_EQ(profile.addfriendBtnObj->shown(), shown);
        EXPECT_FALSE(profile.invitationSentTxt->shown());
        if (!shown)
            continue;
        profile.addfriendBtnObj->press();
        EXPECT_FALSE(profile.addfriendBtnObj->shown());
        EXPECT_TRUE(profile.invitationSentTxt->shown()) << "at once, before any reply";
        // Seat 2 and player id 9 are those of the profile now open.
        EXPECT_EQ(f.sender.sent.last(), (Request { "AddFriend", R"({"Seat":"2","FriendId":"9"})" }));
    }
}

// The friends panel is open with Ben (id 9, avatar 1) in row 0 and Cleo (id 11, avatar 2) in row
// 1. The base constructor has run by then, so the panel opens for a signed-in player.
struct ChatFixture : SocialFixture
{
    ChatFixture()
    {
        friends.friendsMenuBtn->press();
        social.OnFriendsPanelConnected(friendRow(9, "Ben", 1));
        social.OnFriendsPanelConnected(friendRow(11, "Cleo", 2));
    }
    FriendRow *row(int i) { return friends.friendsListObjects->at<FriendRow>(i); }
    // Delivers one chat line as the server would. The side is optional so that a missing one can
    // be told from an empty one.
    void line(const std::optional<QString> &side, const QString &text)
    {
        wire::GetMessageResponse r;
        r.Side = side;
        r.Message = text;
        social.OnGetMessageConnected(r);
    }
    ChatLineRow *lineAt(int i) { return social.chatFriendsPanel->chatFriendsListObjects->at<ChatLineRow>(i); }
};

TEST(SocialChat, RightIsTheReadersOwnAndAnyOtherSideIsLeft)
{
    ChatFixture f;
    f.row(0)->AcceptBtn->press();
    // Opening a chat turns the device to portrait; going back returns it to landscape.
    EXPECT_EQ(f.device.orientation(), Orientation::Portrait);
    f.line(QStringLiteral("right"), "mine");
    f.line(QStringLiteral("left"), "theirs");
    f.line(QString(), "empty side");
    f.line(std::nullopt, "no side");
    f.line(QStringLiteral("Right"), "another spelling");
    // Only the exact text right counts as the reader's own; the comparison is case-sensitive, so
    // Right goes to the left side.
    const bool right[] = { true, false, false, false, false };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ChatLineRow *l = f.lineAt(i);
        EXPECT_EQ(l->Right->shown(), right[i]);
        // Exactly one side of each line is shown.
        EXPECT_EQ(l->Left->shown(), !right[i]);
    }
    EXPECT_EQ(f.lineAt(0)->RightText->text(), "mine");
    EXPECT_EQ(f.lineAt(1)->LeftText->text(), "theirs");
    f.social.chatFriendsPanel->chatBackBtn->press();
    EXPECT_FALSE(f.social.chatFriendsPanel->shown());
    EXPECT_EQ(f.device.orientation(), Orientation::Landscape);
    EXPECT_TRUE(f.friends.shown()) << "the friends panel stays open behind it";
}

TEST(SocialChat, ReopeningWithAnotherFriendShowsOnlyTheSecondConversation)
{
    ChatFixture f;
    f.row(0)->AcceptBtn->press();
    f.line(QStringLiteral("left"), "from Ben");
    f.social.chatFriendsPanel->chatBackBtn->press();
    f.row(1)->AcceptBtn->press();
    // Ben's line has to be gone before Cleo's first one arrives.
    EXPECT_EQ(f.social.chatFriendsPanel->chatFriendsListObjects->count(), 0);
    EXPECT_EQ(f.social.chatFriendsidValue(), 11);
    EXPECT_EQ(f.social.chatFriendsPanel->chatFriendsAvatar->source(), "avatar2");
    EXPECT_EQ(f.sender.sent.last(), (Request { "GetMessage", R"({"IdValue":"7","IdValue2":"11"})" }));
    f.line(QStringLiteral("left"), "from Cleo");
    ASSERT_EQ(f.social.chatFriendsPanel->chatFriendsListObjects->count(), 1);
    EXPECT_EQ(f.lineAt(0)->LeftText->text(), "from Cleo");
}

TEST(SocialChat, SendingClearsTheInputAndTheLinesAtOnce)
{
    ChatFixture f;
    ChatPanel &chat = *f.social.chatFriendsPanel;
    f.row(0)->AcceptBtn->press();
    f.line(QStringLiteral("right"), "earlier");
    chat.chatFriendsField->setText("hello \"Ben\"");
    chat.chatSendBtn->press();
    // The quotes typed by the player come out escaped, so the body stays valid JSON.
    EXPECT_EQ(f.sender.sent.last(),
        (Request { "WriteMessage", R"({"IdValue":"7","IdValue2":"9","Message":"hello \"Ben\""})" }));
    EXPECT_EQ(chat.chatFriendsField->text(), "");
    EXPECT_EQ(chat.chatFriendsListObjects->count(), 0);
    // The conversation is delivered again with the new line. Had the old one stayed on screen, the
    // count would be 3.
    f.line(QStringLiteral("right"), "earlier");
    f.line(QStringLiteral("right"), "hello");
    EXPECT_EQ(chat.chatFriendsListObjects->count(), 2);
}

TEST(SocialChat, TheInputHoldsNoMoreThanTheServerTakesAndARefusedLineRefillsTheChat)
{
    ChatFixture f;
    ChatPanel &chat = *f.social.chatFriendsPanel;
    f.row(0)->AcceptBtn->press();
    // 20 characters over the limit; the field cuts them off itself, before anything is sent.
    chat.chatFriendsField->setText(QString(SocialManager::kMaxMessageChars + 20, u'x'));
    EXPECT_EQ(chat.chatFriendsField->text().size(), SocialManager::kMaxMessageChars);
    chat.chatSendBtn->press();
    wire::Refused refused;
    refused.Event = QStringLiteral("WriteMessage");
    refused.Reason = QStringLiteral("message-rate");
    // Sending has emptied the chat, so a refusal has to fetch the conversation again or the panel
    // would stay blank.
    f.social.OnRequestRefused(refused);
    EXPECT_EQ(f.sender.sent.last(), (Request { "GetMessage", R"({"IdValue":"7","IdValue2":"9"})" }));
}

// Sending chips takes two steps on one panel: the first button checks the amount, the second
// confirms and sends. Which of them is shown tells the step.
struct TransferFixture : ChatFixture
{
    SendChipPanel &panel = *social.sendChipPanel;
    // Row 0 is Ben, so the transfers go to id 9.
    void open() { row(0)->SendChips->press(); }
    void submit(const QString &amount)
    {
        panel.sendChipsField->setText(amount);
        panel.firstSubmitBtnObj->press();
    }
    [[nodiscard]] bool atStepTwo() const
    {
        return !panel.firstSubmitBtnObj->shown() && panel.secondSubmitBtnObj->shown();
    }
    /// The transfers sent so far: their text without the RequestId, and the RequestIds.
    /// The request identifiers of the transfers sent, in order.
    [[nodiscard]] QStringList transferIds() const
    {
        // A transfer without text is read as an empty object and adds an empty identifier.
        QStringList ids;
        for (const Request &r : sender.sent)
            if (r.name == QLatin1String("TransferChips"))
                ids.append(QJsonDocument::fromJson(r.text.value_or(QString()).toUtf8())
                               .object()
                               .value(QStringLiteral("RequestId"))
                               .toString());
        return ids;
    }

    [[nodiscard]] QStringList transfers(QStringList *ids = nullptr) const
    {
        QStringList out;
        for (const Request &r : sender.sent) {
            if (r.name != QLatin1String("TransferChips"))
                continue;
            QJsonObject o = QJsonDocument::fromJson(r.text.value_or(QString()).toUtf8()).object();
            // Appended without clearing: a caller that reuses its list must clear it first.
            if (ids)
                ids->append(o.value(QStringLiteral("RequestId")).toString());
            // The identifier differs from transfer to transfer, so it is taken out to compare the
            // rest as text. QJsonObject writes its keys sorted, which gives Amount, Id, To.
            o.remove(QStringLiteral("RequestId"));
            out.append(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        }
        return out;
    }
    // The server's answer to the transfer with this identifier.
    [[nodiscard]] static wire::TransferChipsResponse booked(const QString &id)
    {
        wire::TransferChipsResponse r;
        r.RequestId = id;
        return r;
    }
    void stepFor(double seconds)
    {
        // Ten steps of 0.1 add up to just under 1.0, so without the small margin stepFor(1.0)
        // would take an eleventh.
        for (double t = 0; t < seconds - 1e-9; t += 0.1)
            loop.step(0.1);
    }
};

TEST(SocialTransfer, StepOneTakesAWholeAmountOfAtLeastOneThatTheBalanceCovers)
{
    struct Case
    {
        const char *typed;
        bool passes;
        const char *balanceAfter;
        const char *sent; ///< the Amount of the confirm
        const char *asked; ///< the amount in the question, written as the balance is
    };
    // The balance is 1000, so 1000 passes and 1001 does not. Leading zeros and a leading space are
    // dropped; negative numbers, fractions and letters are refused, and the last value is larger
    // than 64 bits hold.
    const Case cases[] = {
        { "1000", true, "$0", "1000", "$1,000" },
        { "1", true, "$999", "1", "$1" },
        { "007", true, "$993", "7", "$7" },
        { " 5", true, "$995", "5", "$5" },
        { "1001", false, "", "", "" },
        { "12a", false, "", "", "" },
        { "", false, "", "", "" },
        { "0", false, "", "", "" },
        { "-5", false, "", "", "" },
        { "2.5", false, "", "", "" },
        { "99999999999999999999", false, "", "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        TransferFixture f;
        f.open();
        EXPECT_EQ(f.panel.sendChipsBalanceTxt->text(), "$1,000");
        EXPECT_EQ(f.panel.sendChipsToTxt->text(), "Send Chips to Ben");
        // Drops the request for the friends list, so that the emptiness below speaks for step one.
        f.sender.sent.clear();
        f.submit(QString::fromLatin1(c.typed));
        EXPECT_TRUE(f.sender.sent.isEmpty()) << "step one asks nothing";
        EXPECT_EQ(f.atStepTwo(), c.passes);
        if (!c.passes) {
            // A refused amount leaves the balance and the heading as they were.
            EXPECT_EQ(f.panel.sendChipsBalanceTxt->text(), "$1,000");
            EXPECT_EQ(f.panel.sendChipsToTxt->text(), "Send Chips to Ben");
            continue;
        }
        // Step two shows what would be left: 1000 - 7 = $993 for 007.
        EXPECT_EQ(f.panel.sendChipsBalanceTxt->text(), c.balanceAfter);
        EXPECT_EQ(f.panel.sendChipsToTxt->text(),
            QStringLiteral("Are you sure to send %1 to Ben...?").arg(QString::fromLatin1(c.asked)));
        f.panel.secondSubmitBtnObj->press();
        QStringList ids;
        EXPECT_EQ(f.transfers(&ids),
            QStringList {
                QStringLiteral(R"({"Amount":"%1","Id":"7","To":"9"})").arg(QString::fromLatin1(c.sent)) });
        EXPECT_EQ(f.sender.sent.size(), 1);
        ASSERT_EQ(ids.size(), 1);
        // The identifier is 24 digits or lower-case letters, nothing else.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-z]{24}$")).match(ids[0]).hasMatch())
            << ids[0].toStdString();
    }
}

TEST(SocialTransfer, TheConfirmSendsOneTransferUntilTheServerAnswers)
{
    TransferFixture f;
    f.open();
    f.submit("300");
    f.sender.sent.clear();
    f.panel.secondSubmitBtnObj->press();
    // The first press disabled the button, so this one has no effect.
    f.panel.secondSubmitBtnObj->press();
    EXPECT_EQ(f.sender.sent.size(), 1) << "a double press sends one transfer";
    EXPECT_FALSE(f.panel.secondSubmitBtnObj->interactable());

    // A refusal (its toast is the controller's) leaves step two usable.
    wire::Refused refused;
    refused.Event = QStringLiteral("TransferChips");
    refused.Reason = QStringLiteral("transfer-balance");
    f.social.OnRequestRefused(refused);
    EXPECT_TRUE(f.panel.shown());
    EXPECT_TRUE(f.atStepTwo());
    // The refusal ended the wait, so the confirm is usable and sends again.
    f.panel.secondSubmitBtnObj->press();
    QStringList ids;
    EXPECT_EQ(f.transfers(&ids).size(), 2);
    EXPECT_EQ(ids[0], ids[1]) << "a refused transfer moved nothing: trying it again is the same transfer";
    EXPECT_TRUE(f.toasts().isEmpty()) << "an answer came";

    // A new amount is a new transfer.
    f.social.OnRequestRefused(refused);
    f.panel.sendChipsCancelBtn->press();
    f.open();
    f.submit("200");
    f.panel.secondSubmitBtnObj->press();
    // transfers() appends. Without this, ids[2] would be the first transfer's identifier again and
    // the last check would fail.
    ids.clear();
    EXPECT_EQ(f.transfers(&ids).size(), 3);
    EXPECT_NE(ids[2], ids[0]);
}

// The confirm waits for its answer, but not for one that may never come.
TEST(SocialTransfer, AConfirmWithoutAnAnswerIsReleasedWithAToastAndRepeatsTheSameTransfer)
{
    enum class Release { ConnectionLost, Timeout };
    for (const Release release : { Release::ConnectionLost, Release::Timeout }) {
        SCOPED_TRACE(int(release));
        TransferFixture f;
        f.open();
        f.submit("300");
        f.panel.secondSubmitBtnObj->press();
        // Half a second before the limit the confirm still waits.
        f.stepFor(AwaitedReply::defaultLimit - 0.5);
        EXPECT_FALSE(f.panel.secondSubmitBtnObj->interactable());
        if (release == Release::ConnectionLost)
            f.social.OnConnectionLost();
        else
            f.stepFor(1.0);
        EXPECT_TRUE(f.panel.secondSubmitBtnObj->interactable());
        EXPECT_TRUE(f.atStepTwo());
        EXPECT_EQ(f.toasts(), QStringList { AwaitedReply::noAnswerToast });
        // In the connection case this carries the clock past the old limit, where a timer still
        // running would add a second toast.
        f.stepFor(1.0);
        EXPECT_EQ(f.toasts().size(), 1) << "one toast per wait: the timer went with the release";

        f.panel.secondSubmitBtnObj->press();
        QStringList ids;
        ASSERT_EQ(f.transfers(&ids).size(), 2);
        EXPECT_EQ(ids[0], ids[1]) << "the server books it once";
        EXPECT_FALSE(f.panel.secondSubmitBtnObj->interactable());
    }
}

TEST(SocialTransfer, ShowingThePanelAgainReleasesItsConfirmAndStartsANewTransfer)
{
    TransferFixture f;
    f.open();
    f.submit("300");
    f.panel.secondSubmitBtnObj->press();
    // Leaves the panel while the answer is still due.
    f.panel.sendChipsBackBtn->press();
    f.open();
    EXPECT_EQ(f.toasts(), QStringList { AwaitedReply::noAnswerToast });
    // The same amount to the same friend, yet it must get an identifier of its own.
    f.submit("300");
    EXPECT_TRUE(f.panel.secondSubmitBtnObj->interactable());
    f.panel.secondSubmitBtnObj->press();
    QStringList ids;
    ASSERT_EQ(f.transfers(&ids).size(), 2);
    EXPECT_NE(ids[0], ids[1]);

    // The first transfer's answer, come late, is applied but leaves the new one on the panel.
    f.sender.sent.clear();
    // Answers are matched by identifier: this one refreshes the balance, but the panel belongs to
    // the second transfer.
    f.social.OnTransferChipsConnected(TransferFixture::booked(ids[0]));
    EXPECT_TRUE(f.panel.shown());
    EXPECT_FALSE(f.panel.secondSubmitBtnObj->interactable()) << "the second still waits";
    EXPECT_EQ(f.refreshes, 1);
    // Only the answer to the transfer now on the panel closes it.
    f.social.OnTransferChipsConnected(TransferFixture::booked(ids[1]));
    EXPECT_FALSE(f.panel.shown());
    EXPECT_EQ(f.refreshes, 2);
}

TEST(SocialTransfer, AnAnswerAfterTheReleaseIsAppliedOnceThoughTheRepeatIsAnsweredToo)
{
    TransferFixture f;
    f.open();
    f.submit("300");
    f.panel.secondSubmitBtnObj->press();
    // The wait has run out, so the next press repeats the transfer with the same identifier.
    f.stepFor(AwaitedReply::defaultLimit + 1);
    f.panel.secondSubmitBtnObj->press();
    const QStringList ids = f.transferIds();
    ASSERT_EQ(ids.size(), 2);
    f.sender.sent.clear();
    // Both sendings are answered with the one identifier; the second answer has to pass without a
    // further refresh or request.
    for (int i = 0; i < 2; ++i)
        f.social.OnTransferChipsConnected(TransferFixture::booked(ids[0]));
    EXPECT_FALSE(f.panel.shown());
    EXPECT_EQ(f.refreshes, 1);
    EXPECT_EQ(f.sender.sent, (QList<Request> { { "GetTransfer", R"({"Id":"7"})" } }));
    EXPECT_TRUE(f.panel.secondSubmitBtnObj->interactable());
}

TEST(SocialTransfer, TheServersAnswerClosesThePanelAndShowsTheTransfersTabAlone)
{
    TransferFixture f;
    // Puts a row into the transfers list, to see later that it does not survive.
    f.friends.friendsBtn[4]->press();
    wire::GetTransferResponse old;
    old.Status = QStringLiteral("yes");
    old.Amount = QStringLiteral("50");
    old.Name = QStringLiteral("Ada");
    old.Name2 = QStringLiteral("Ben");
    old.Id = 1;
    old.Avatar = 0;
    old.AvatarStr2 = 1;
    f.social.OnGetTransferConnected(old);
    f.friends.friendsBtn[0]->press();
    // Changing tabs emptied the friends list, and open() needs Ben in row 0.
    f.social.OnFriendsPanelConnected(SocialFixture::friendRow(9, "Ben", 1));
    f.open();
    f.submit("300");
    f.panel.secondSubmitBtnObj->press();
    const QStringList ids = f.transferIds();
    ASSERT_EQ(ids.size(), 1);
    // From here on only what the answer sets off is recorded.
    f.loading.calls.clear();
    f.sender.sent.clear();

    f.social.OnTransferChipsConnected(TransferFixture::booked(ids[0]));
    EXPECT_FALSE(f.panel.shown());
    EXPECT_EQ(f.friends.friendsTitleTxt->text(), "TRANSFERS");
    EXPECT_EQ(f.social.friendsClickValue(), 4);
    for (int i = 0; i < FriendsPanel::kTabs; ++i) {
        EXPECT_EQ(f.friends.friendsTapPanel[i]->shown(), i == 4) << i;
        EXPECT_EQ(f.friends.friendsBtn[i]->look->source(), f.friends.friendsBtnSprite[i == 4 ? 1 : 0]) << i;
    }
    EXPECT_EQ(f.friends.friendsListObjects->count(), 0);
    EXPECT_EQ(f.sender.sent, (QList<Request> { { "GetTransfer", R"({"Id":"7"})" } }));
    // Unlike a press on the tab, this request runs without the loading screen.
    EXPECT_TRUE(f.loading.calls.isEmpty());
    EXPECT_EQ(f.refreshes, 1) << "the balance is asked for at once";

    old.Amount = QStringLiteral("300");
    f.social.OnGetTransferConnected(old);
    // Had the row of 50 been kept, there would be two.
    ASSERT_EQ(f.friends.transferListObjects->count(), 1) << "no row shows twice";
    auto *row = f.friends.transferListObjects->at<TransferRow>(0);
    EXPECT_EQ(row->AmountTxt->text(), "300");
    EXPECT_EQ(row->NameTxt->text(), "Ada");
    EXPECT_EQ(row->NameTxt2->text(), "Ben");
    EXPECT_EQ(row->AvatarImg2->source(), "avatar1");
    EXPECT_TRUE(f.panel.secondSubmitBtnObj->interactable()) << "the next transfer can be confirmed";
}

TEST(SocialTransfer, AReceivedTransferRefreshesTheProfileAndSaysSo)
{
    SocialFixture f;
    wire::TransferReceived received;
    received.From = QStringLiteral("Ben");
    received.Amount = 1500;
    f.social.OnTransferReceivedConnected(received);
    EXPECT_EQ(f.refreshes, 1);
    // The amount is written out in full, not shortened as in the player list (2.5M).
    EXPECT_EQ(f.toasts(), QStringList { "Ben sent you $1,500" });
}

TEST(SocialRedeem, AnEmptyFieldSendsNothingAndACodeIsSentWithTheFixedAmount)
{
    SocialFixture f;
    f.friends.redeemBtn->press();
    EXPECT_TRUE(f.sender.sent.isEmpty());
    f.friends.redeemField->setText(QString(40, u'A'));
    EXPECT_EQ(f.friends.redeemField->text().size(), SocialManager::kMaxRedeemChars);
    f.friends.redeemField->setText("BEN123");
    f.friends.redeemBtn->press();
    // The request carries a set amount beside the code, as text.
    EXPECT_EQ(f.sender.sent,
        (QList<Request> { { "Redeem", R"({"Id":"7","Redeem":"BEN123","RedeemAmt":"1000000000"})" } }));
    EXPECT_EQ(f.friends.redeemField->text(), "");
}

TEST(SocialRedeem, EachStatusShowsItsTextForAboutOneAndAThirdSeconds)
{
    // An unknown status such as later opens the panel as well but leaves the text that was there.
    const std::pair<const char *, const char *> cases[] = {
        { "yes", "Redeem is Successful" },
        { "no", "Redeem code invalid" },
        { "already", "This Device id is already added." },
        { "later", "previous" },
    };
    for (const auto &[status, text] : cases) {
        SCOPED_TRACE(status);
        SocialFixture f;
        f.friends.redeemStatusTxt->setText("previous");
        wire::RedeemResponse r;
        r.Status = QString::fromLatin1(status);
        f.social.OnRedeemConnected(r);
        EXPECT_TRUE(f.friends.redeemStatusPanel->shown());
        EXPECT_EQ(f.friends.redeemStatusTxt->text(), text);
        // 0.1 s frames: the counter grows by 0.15 a frame and reaches 2 in the 14th (1.4 s).
        for (int frame = 0; frame < 13; ++frame)
            f.loop.step(0.1);
        // 13 x 0.15 = 1.95, still below 2; the next frame makes it 2.10.
        EXPECT_TRUE(f.friends.redeemStatusPanel->shown());
        f.loop.step(0.1);
        EXPECT_FALSE(f.friends.redeemStatusPanel->shown());
        EXPECT_EQ(f.friends.redeemStatusTxt->text(), text) << "the text stays";
    }
}

TEST(SocialReferral, SharingWaitsForTheFrameEndThenOffersTheInvitationAndLogsTheResult)
{
    SocialFixture f;
    LogCapture log;
    f.friends.friendsMenuBtn->press();
    f.friends.friendsBtn[2]->press();
    f.friends.shareReferCodeBtn->press();
    // The press alone shares nothing; the share goes out with the next loop step.
    EXPECT_TRUE(f.share.shared.isEmpty());
    f.loop.step(0.016);
    ASSERT_EQ(f.share.shared.size(), 1);
    EXPECT_EQ(f.share.shared[0].subject, "");
    // The code in the text is the profile's own referral code.
    EXPECT_EQ(f.share.shared[0].text,
        "Come and play Texas HoldEm Poker with me! Download the app, enter my reference code ADA777 and win "
        "the "
        "bonus!");
    // The fixture's share target reports completion with an app named test, and that result ends
    // up in the log.
    EXPECT_TRUE(log.contains(LogLevel::Info, "Share result: completed, selected app: test"));
}

} // namespace
