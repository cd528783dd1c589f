// Each refusal the server can give a player, from a scripted server that refuses the first
// try as the reference server does and grants the next: the player is told why in words,
// and the client stays usable (no overlay left up, and the next try goes through).
#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "fault_client.h"
#include "scripted_server.h"
#include "shop/shop_item.h"
#include "shop/shop_manager.h"

#include <gtest/gtest.h>

namespace {

struct RefusalCase
{
    const char *refusal;
    /// Signed in before the refused request, or at the login screen.
    bool signedIn;
    /// What the player does; done twice, the second time is granted.
    std::function<void(FaultClient &)> act;
    /// Holds once the granted try has gone through.
    std::function<bool(FaultClient &)> granted;
    const char *message;
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.refusal;
}

void signInByEmail(FaultClient &client)
{
    AccountManager &account = *client.manager().account();
    account.loginScreenManager->signInWindowBtn->press();
    account.loginEmailWindow->loginEmailField->setText(QStringLiteral("ada@example.com"));
    account.loginEmailWindow->loginPasswordField->setText(QStringLiteral("correct horse 42"));
    account.loginEmailWindow->submitBtn->press();
}

void buyChips(FaultClient &client)
{
    ShopItemData pack;
    pack.id = QStringLiteral("coins-1");
    pack.coinReward = 1'000'000'000;
    client.manager().shop()->OnShopCoinItemPurchased(pack);
}

bool sent(FaultClient &client, const QString &event, int times)
{
    return client.log.lines().count(QStringLiteral("[SEND] - Event: ") + event) >= times;
}

class Refusals : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(Refusals, AreShownInWordsAndTheNextTryGoesThrough)
{
    const RefusalCase &c = GetParam();
    ScriptedServer server({ QStringLiteral("--refuse"), QString::fromLatin1(c.refusal) });
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    FaultClient client;
    ASSERT_TRUE(client.start(server.url())) << client.story();
    if (c.signedIn) {
        ASSERT_TRUE(client.signInAsGuest()) << client.story();
    }
    const auto shownAtHome = [&client, &c] { return c.signedIn ? client.atMenu() : client.atLogin(); };

    c.act(client);
    const QString message = QString::fromUtf8(c.message);
    ASSERT_TRUE(client.pumpUntil([&] { return client.toasts().contains(message); })) << client.story();
    // Nothing left waiting: back where the player started, no overlay, no dialog.
    ASSERT_TRUE(client.pumpUntil(shownAtHome)) << client.story();
    EXPECT_EQ(client.dialog(), nullptr);
    EXPECT_EQ(client.toasts().last(), message) << "the reason is the last word the player reads";
    EXPECT_FALSE(client.toasts().contains(QStringLiteral("Room is full.")))
        << "a refusal with a reason is not reported as something else";

    c.act(client);
    EXPECT_TRUE(client.pumpUntil([&] { return c.granted(client); })) << client.story();
}

INSTANTIATE_TEST_SUITE_P(FromAScriptedServer, Refusals,
    ::testing::Values(RefusalCase { "accounts-per-address", false,
                          [](FaultClient &client) {
                              client.manager().account()->loginScreenManager->guestLoginBtn->press();
                          },
                          [](FaultClient &client) { return client.atMenu(); },
                          "Too many new accounts from your network today. Please try again tomorrow." },
        RefusalCase { "sign-in-throttled", false, signInByEmail,
            [](FaultClient &client) { return client.atMenu(); },
            "Too many sign-in attempts. Please wait a few minutes and try again." },
        RefusalCase { "seat-elsewhere", true, [](FaultClient &client) { client.pressLowestBuyIn(); },
            [](FaultClient &client) { return sent(client, QStringLiteral("StartGame"), 1); },
            "You already have a seat at another table. Leave it before you sit here." },
        RefusalCase { "chip-ceiling", true, buyChips,
            [](FaultClient &client) {
                return sent(client, QStringLiteral("PurchaseChips"), 2) && client.atMenu();
            },
            "That would take your balance past the most chips an account can hold." },
        // The connection itself: refused, then tried again by the client on its own.
        RefusalCase { "connections", false, [](FaultClient &) {},
            [](FaultClient &client) { return client.atLogin(); },
            "Too many connections from your network. Please try again later." }),
    [](const ::testing::TestParamInfo<RefusalCase> &info) {
        QString name = QString::fromLatin1(info.param.refusal);
        name.remove(u'-');
        return name.toStdString();
    });

} // namespace
