/*
 * Checks how the shop's profile and customization panels show a player's look and how a new
 * avatar, frame or name is taken over. Avatars and frames are applied at once, and the server's
 * later answer can correct a frame. A name waits for the server's word before anything changes.
 * The tests fill the profile, open the panels, press rows or buttons, and then read the requests
 * sent, the profile and the views. Closing after a choice happens on the next frame, so those
 * tests step the loop before checking it.
 */
#include "platform/log.h"
#include "shop_fixture.h"

#include <gtest/gtest.h>

namespace {

struct CustomizationTest : ::testing::Test
{
    // The fixture is a member, so the shop already exists when the profile is filled. Avatar 1 and
    // frame 3 differ so that "a1" and "f3" cannot be confused, and no owned lists are set, which
    // leaves only the free number.
    CustomizationTest()
    {
        wire::PlayerData player;
        player.ID = 42;
        player.Email = QStringLiteral("ada@example.com");
        player.Name = QStringLiteral("Ada");
        player.Avatar = 1;
        player.Frame = 3;
        player.Level = 7;
        player.Vip = QStringLiteral("Gold");
        player.Chips = 2500;
        f.profile.fill(player);
    }

    AvatarCustomizationPanelManager &panel() { return *f.shop->avatarCustomizationPanelManager; }

    /// The numbers of a list's rows, in order, with the look each row previews.
    static QList<qint32> numbers(RowList *list)
    {
        QList<qint32> out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->at<CustomizationRow>(i)->number);
        return out;
    }

    // Shows the outer profile panel before the customization panel. It can be called again when
    // both are already open, as the name tests do.
    void open()
    {
        f.avaratPanel->setShown(true);
        f.customizationPanel->setShown(true);
    }

    ShopFixture f;
};

TEST_F(CustomizationTest, TheProfilePanelShowsThePlayersLookAndFiguresEachTimeItOpens)
{
    f.avaratPanel->setShown(true);
    const AvatarPanelManager &figures = *f.shop->avatarPanelManager;
    EXPECT_EQ(figures.avatarLevelTxt->text(), QStringLiteral("7"));
    EXPECT_EQ(figures.vipAvatarTxt->text(), QStringLiteral("Gold"));
    EXPECT_EQ(figures.avatarBalanceTxt->text(), QStringLiteral("#2500"));
    EXPECT_EQ(f.panelAvatar.AvatarImage->source(), QStringLiteral("a1"));
    EXPECT_EQ(f.panelAvatar.AvatarName->text(), QStringLiteral("Ada"));

    // The balance changes while the panel is hidden, so the new figure can only appear if opening
    // reads the profile again.
    f.avaratPanel->setShown(false);
    f.profile.SetChips(10);
    f.avaratPanel->setShown(true);
    EXPECT_EQ(figures.avatarBalanceTxt->text(), QStringLiteral("#10"));
}

// Number 0 is free and is listed whatever the player owns. Owned {3, 1} gives 0, 1, 3, and owned
// {9, -1, 2} gives 0, 2 because 9 and -1 are not in the catalogue.
TEST_F(CustomizationTest, ListsShowTheFreeNumberAndEveryOwnedOneInCatalogueOrder)
{
    struct Case
    {
        const char *name;
        wire::Int32Array owned;
        QList<qint32> shown;
    };
    const QList<Case> cases {
        { "nothing owned", std::nullopt, { 0 } },
        { "an empty list", QList<qint32> {}, { 0 } },
        { "owned out of order", QList<qint32> { 3, 1 }, { 0, 1, 3 } },
        { "0 owned as well", QList<qint32> { 0, 2 }, { 0, 2 } },
        { "numbers outside the catalogue", QList<qint32> { 9, -1, 2 }, { 0, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy of the current data, so that only the owned lists differ between cases.
        wire::PlayerData player = f.profile.myPlayerData();
        player.OwnAvatars = c.owned;
        player.OwnFrames = c.owned;
        f.profile.fill(player);
        // Hidden and shown again because the avatar list is built on opening; the frame list
        // follows when its tab is pressed.
        f.customizationPanel->setShown(false);
        f.customizationPanel->setShown(true);
        EXPECT_TRUE(panel().AvatarListPanel->shown());
        EXPECT_EQ(numbers(panel().avatarList), c.shown);
        panel().AvatarFrameTabButton->press();
        EXPECT_TRUE(panel().AvatarFrameListPanel->shown());
        EXPECT_FALSE(panel().AvatarListPanel->shown());
        EXPECT_EQ(numbers(panel().avatarFrameList), c.shown);
    }
}

// An avatar row pairs its own avatar with the current frame, giving a2 with f3. A frame row pairs
// its own frame with the current avatar, giving a1 with f1.
TEST_F(CustomizationTest, EachRowPreviewsItsNumberWithTheOtherHalfOfTheCurrentLook)
{
    wire::PlayerData player = f.profile.myPlayerData();
    player.OwnAvatars = QList<qint32> { 2 };
    player.OwnFrames = QList<qint32> { 1 };
    f.profile.fill(player);
    open();
    // Row 0 is the free number, so the first owned one is at index 1.
    auto *avatarRow = panel().avatarList->at<CustomizationRow>(1);
    ASSERT_NE(avatarRow, nullptr);
    EXPECT_EQ(avatarRow->AvatarImage->source(), QStringLiteral("a2"));
    EXPECT_EQ(
        qobject_cast<Picture *>(avatarRow->AvatarFrameParent->childAt(0))->source(), QStringLiteral("f3"));
    EXPECT_EQ(avatarRow->AvatarName->text(), QString());
    EXPECT_EQ(avatarRow->parentNode(), panel().avatarScrollContent);

    // Called twice to show that building the list again replaces its rows.
    panel().OnAvatarFrameListTabBtnClick();
    panel().OnAvatarFrameListTabBtnClick();
    ASSERT_EQ(panel().avatarFrameList->count(), 2) << "the list is built anew, not appended to";
    auto *frameRow = panel().avatarFrameList->at<CustomizationRow>(1);
    EXPECT_EQ(frameRow->AvatarImage->source(), QStringLiteral("a1"));
    EXPECT_EQ(
        qobject_cast<Picture *>(frameRow->AvatarFrameParent->childAt(0))->source(), QStringLiteral("f1"));
    // With a second handler on the button, one press would send the choice twice.
    EXPECT_EQ(frameRow->AvatarButton->pressHandlerCount(), 1);
}

TEST_F(CustomizationTest, ChoosingAFrameAppliesItEverywhereAtOnceAndClosesOnTheNextFrame)
{
    wire::PlayerData player = f.profile.myPlayerData();
    player.OwnFrames = QList<qint32> { 2 };
    f.profile.fill(player);
    open();
    panel().OnAvatarFrameListTabBtnClick();
    panel().avatarFrameList->at<CustomizationRow>(1)->AvatarButton->press();

    // Id and frame number both travel as strings.
    EXPECT_EQ(f.sentAs("UpdateFrame"), (QList<QJsonObject> { { { "Id", "42" }, { "Frame", "2" } } }));
    EXPECT_EQ(f.profile.myPlayerData().Frame, 2);
    for (AvatarItem *view : { &f.topAvatar, &f.panelAvatar }) {
        // A count of one shows that the new frame picture replaced the old one and was not laid
        // over it.
        ASSERT_EQ(view->AvatarFrameParent->childCount(), 1);
        EXPECT_EQ(
            qobject_cast<Picture *>(view->AvatarFrameParent->childAt(0))->source(), QStringLiteral("f2"));
    }
    // The panel is still open right after the press and closes only with the next step of the
    // loop.
    EXPECT_TRUE(f.customizationPanel->shown());
    f.loop.step(0.016);
    EXPECT_FALSE(f.customizationPanel->shown());
}

TEST_F(CustomizationTest, ChoosingAnAvatarAppliesItEverywhereAtOnceAndClosesOnTheNextFrame)
{
    wire::PlayerData player = f.profile.myPlayerData();
    player.OwnAvatars = QList<qint32> { 3 };
    f.profile.fill(player);
    open();
    // No tab press is needed, since the avatar list is the one shown on opening.
    panel().avatarList->at<CustomizationRow>(1)->AvatarButton->press();
    EXPECT_EQ(f.sentAs("UpdateAvatar"), (QList<QJsonObject> { { { "Id", "42" }, { "Avatar", "3" } } }));
    EXPECT_EQ(f.profile.myPlayerData().Avatar, 3);
    EXPECT_EQ(f.topAvatar.AvatarImage->source(), QStringLiteral("a3"));
    EXPECT_EQ(f.panelAvatar.AvatarImage->source(), QStringLiteral("a3"));
    f.loop.step(0.016);
    EXPECT_FALSE(f.customizationPanel->shown());
}

// The length is counted in UTF-16 units, as QString does, so 61 emoji make 122 and are refused
// although they are far fewer than 120 characters. Only a truly empty name is refused as empty;
// spaces are sent as typed, without trimming.
TEST_F(CustomizationTest, TheNameTabChecksTheNameAsTyped)
{
    struct Case
    {
        const char *name;
        QString typed;
        QString message; ///< empty: accepted
    };
    const QList<Case> cases {
        { "120 code units", QString(120, u'n'), {} },
        { "121 code units", QString(121, u'n'), QStringLiteral("Name cannot be longer than 120 characters") },
        // Sixty characters outside the basic plane are 120 UTF-16 code units.
        { "60 emoji", QString::fromUtf8("\xF0\x9F\x82\xA1").repeated(60), {} },
        { "61 emoji", QString::fromUtf8("\xF0\x9F\x82\xA1").repeated(61),
            QStringLiteral("Name cannot be longer than 120 characters") },
        { "empty", QString(), QStringLiteral("Name cannot be empty") },
        { "spaces only", QStringLiteral("   "), {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        f.sender.sent.clear();
        open();
        panel().AvatarInfoTabButton->press();
        panel().newNameInputField->setText(c.typed);
        // Read anew in each round, because an accepted name from an earlier case stays in the
        // profile.
        const QString before = f.profile.myPlayerData().Name.value_or(QString());
        panel().nameChangeBtn->press();
        if (c.message.isEmpty()) {
            EXPECT_EQ(f.sentAs("Update_Name"),
                (QList<QJsonObject> { { { "Email", "ada@example.com" }, { "Name", c.typed } } }));
            // Nothing is taken before the server says it kept the name.
            EXPECT_EQ(f.profile.myPlayerData().Name, before);
            EXPECT_EQ(panel().statusText->text(), QString());
            // The button is held while the answer is awaited, so that the same change cannot be
            // sent twice.
            EXPECT_FALSE(panel().nameChangeBtn->interactable());
            // Unlike a chosen avatar or frame, a sent name does not close the panel on the next
            // frame; that waits for the server's answer.
            f.loop.step(0.016);
            EXPECT_TRUE(f.customizationPanel->shown());
            f.shop->OnUpdateNameConnected(wire::UpdateNameResponse { c.typed });
            EXPECT_TRUE(panel().nameChangeBtn->interactable());
            EXPECT_EQ(f.profile.myPlayerData().Name, c.typed);
            EXPECT_EQ(f.topPlayerName->text(), c.typed);
            EXPECT_EQ(f.topAvatar.AvatarName->text(), c.typed);
            EXPECT_EQ(panel().statusText->text(), QStringLiteral("Name updated successfully"));
            f.loop.step(0.016);
            EXPECT_FALSE(f.customizationPanel->shown());
        } else {
            // A name that fails the local check never reaches the server, and the panel stays open
            // so that it can be corrected.
            EXPECT_TRUE(f.sender.sent.isEmpty());
            EXPECT_EQ(panel().statusText->text(), c.message);
            EXPECT_TRUE(log.contains(LogLevel::Info, c.message));
            f.loop.step(0.016);
            EXPECT_TRUE(f.customizationPanel->shown());
        }
    }
}

// Covers both ways a sent name can fail. Each must free the button again and leave the profile
// with its old name.
TEST_F(CustomizationTest, ANameTheServerRefusesOrNeverAnswersIsNotTaken)
{
    auto askFor = [this](const QString &name) {
        open();
        panel().AvatarInfoTabButton->press();
        panel().newNameInputField->setText(name);
        panel().nameChangeBtn->press();
    };
    // A tab character passes the local check, which looks only at emptiness and length, so this
    // name is sent and it is the server that refuses it.
    askFor(QStringLiteral("\tAda"));
    wire::Refused refused;
    // The refusal names the request it belongs to, and its message is shown to the player word for
    // word.
    refused.Event = QStringLiteral("Update_Name");
    refused.Reason = QStringLiteral("name-invalid");
    refused.Message = QStringLiteral("A name has 1 to 120 characters and no control characters.");
    f.shop->OnRequestRefused(refused);
    EXPECT_EQ(panel().statusText->text(), *refused.Message);
    EXPECT_TRUE(panel().nameChangeBtn->interactable());
    // Long enough for several frames, so a close planned for the next frame would have happened by
    // now.
    f.run(0.1);
    EXPECT_TRUE(f.customizationPanel->shown());
    EXPECT_EQ(f.profile.myPlayerData().Name, QStringLiteral("Ada"));
    EXPECT_EQ(f.topPlayerName->text(), QString());

    // No answer: the button is held, one press sends once, and the wait ends with a toast.
    f.sender.sent.clear();
    askFor(QStringLiteral("Grace"));
    panel().nameChangeBtn->press();
    // Calls the handler directly, past the disabled button, to show that the handler itself also
    // refuses a second request during the wait.
    panel().OnAvatarNameChangeBtnClick();
    EXPECT_EQ(f.sentAs("Update_Name").size(), 1);
    // Runs just past the limit, so the wait ends by itself.
    f.run(AwaitedReply::defaultLimit + 0.1);
    EXPECT_TRUE(panel().nameChangeBtn->interactable());
    EXPECT_EQ(f.toasts(), QStringList { AwaitedReply::noAnswerToast });
    EXPECT_EQ(panel().statusText->text(), QString());
    EXPECT_EQ(f.profile.myPlayerData().Name, QStringLiteral("Ada"));
}

// The choice of frame 2 is applied before the server answers. Its answer then says 3, and that
// value wins in the profile and in both avatar views.
TEST_F(CustomizationTest, TheFrameTheServerHoldsTakesBackARefusedChoice)
{
    wire::PlayerData player = f.profile.myPlayerData();
    player.OwnFrames = QList<qint32> { 2 };
    f.profile.fill(player);
    open();
    panel().OnAvatarFrameListTabBtnClick();
    panel().avatarFrameList->at<CustomizationRow>(1)->AvatarButton->press();
    // Stops the test if the choice was not applied first, because frame 3 was also the starting
    // value and the final check would then prove nothing.
    ASSERT_EQ(f.profile.myPlayerData().Frame, 2);
    f.shop->OnUpdateFrameConnected(wire::UpdateFrameResponse { 3 });
    EXPECT_EQ(f.profile.myPlayerData().Frame, 3);
    for (AvatarItem *view : { &f.topAvatar, &f.panelAvatar }) {
        ASSERT_EQ(view->AvatarFrameParent->childCount(), 1);
        EXPECT_EQ(
            qobject_cast<Picture *>(view->AvatarFrameParent->childAt(0))->source(), QStringLiteral("f3"));
    }
}

// Nothing was typed, so pressing the change button leaves the message about an empty name. Going
// to another tab and back must clear it, or it would seem to judge a name not yet entered.
TEST_F(CustomizationTest, OpeningTheNameTabClearsAMessageLeftFromBefore)
{
    open();
    panel().OnAvatarInfoTabBtnClick();
    panel().OnAvatarNameChangeBtnClick();
    ASSERT_EQ(panel().statusText->text(), QStringLiteral("Name cannot be empty"));
    panel().OnAvatarImageListTabBtnClick();
    panel().OnAvatarInfoTabBtnClick();
    EXPECT_EQ(panel().statusText->text(), QString());
    EXPECT_TRUE(panel().AvatarInfoEditPanel->shown());
    EXPECT_FALSE(panel().AvatarListPanel->shown());
    EXPECT_EQ(panel().AvatarInfoTabButtonImage->source(), panel().SelectedSprite);
    EXPECT_EQ(panel().AvatarTabButtonImage->source(), panel().UnselectedSprite);
}

} // namespace
