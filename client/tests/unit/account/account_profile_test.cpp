/*
 * Checks that the account's edit methods reach the profile, the change signal and the menu
 * balance, and that the Google configuration is filled at construction. The tests call the account
 * directly and need no server reply.
 */
#include "account_fixture.h"
#include "controls/label.h"

#include <gtest/gtest.h>

namespace {

using AccountSeams = AccountFixture;

TEST_F(AccountSeams, EachNamedEditChangesTheProfileAndSignalsOnce)
{
    const Profile &profile = account.profile();
    int changes = 0;
    QObject::connect(&profile, &Profile::changed, [&changes] { ++changes; });

    account.SetChips(12'500);
    account.SetLevelAndXp(7, 240);
    account.SetAvatar(3);
    account.SetFrame(2);
    account.SetName(QStringLiteral("Ada"));

    // Five calls give five signals although six values change, because level and experience are
    // set together and signalled once.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(profile.myPlayerData().Chips, 12'500);
    EXPECT_EQ(profile.myPlayerData().Level, 7);
    EXPECT_EQ(profile.myPlayerData().Xp, 240);
    EXPECT_EQ(profile.myPlayerData().Avatar, 3);
    EXPECT_EQ(profile.myPlayerData().Frame, 2);
    EXPECT_EQ(profile.myPlayerData().Name, QStringLiteral("Ada"));
}

TEST_F(AccountSeams, ChipsWonOrLostAtTheTableShowOnTheMenuBalance)
{
    account.SetChips(12'500);
    // The "chips " prefix comes from the fake menu's FormatChips, which shows that the label's
    // text is formatted by the menu.
    EXPECT_EQ(account.chipsTxt->text(), QStringLiteral("chips 12500"));
    account.SetChips(0);
    EXPECT_EQ(account.chipsTxt->text(), QStringLiteral("chips 0"));
}

TEST_F(AccountSeams, TheGoogleSignInConfigurationComesFromTheSettings)
{
    EXPECT_EQ(account.configuration.webClientId, config.webClientId);
    EXPECT_TRUE(account.configuration.requestEmail);
    EXPECT_TRUE(account.configuration.requestIdToken);
    ASSERT_NE(account.chipsTxt, nullptr);
    EXPECT_EQ(account.chipsTxt->parentNode(), screens.MenuScreen);
}

} // namespace
