/*
 * A menu panel that opens from its tile, closes with its back button and sends a purchase request
 * for one of three tiers. The three buy methods differ only in the tier name they give to buy,
 * which sends it with the player's email and waits for no answer.
 */
#include "progression/vip_panel.h"

#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "progression/panel_parts.h"

VipPanel::VipPanel(Node *parent, Node *menuScreen, const SubsystemContext &context, const Profile &profile)
    : Node(parent)
    , rubyBtn(make<Button>("rubyBtn"))
    , platinumBtn(make<Button>("platinumBtn"))
    , goldBtn(make<Button>("goldBtn"))
    , vipBackBtn(make<Button>("vipBackBtn"))
    , context_(context)
    , profile_(profile)
{
    setObjectName(QStringLiteral("vipPanel"));
    setParentNode(parent, Placement::KeepLocal);
    captioned(rubyBtn, QStringLiteral("Get Ruby"));
    captioned(platinumBtn, QStringLiteral("Get Platinum"));
    captioned(goldBtn, QStringLiteral("Get Gold"));
    captioned(vipBackBtn, QStringLiteral("Close"));
    rubyBtn->onPress([this] { BuyRuby(); });
    platinumBtn->onPress([this] { BuyPlatinum(); });
    goldBtn->onPress([this] { BuyGold(); });
    vipBackBtn->onPress([this] { ClickVipBtnBack(); });
    setShown(false);

    // The tile stays null when the menu has none; the panel is then still built, but opens only
    // through a direct call to ClickVipBtn.
    vipBtn = progression::takeOverTile(menuScreen, u"vipBtn", [this] { ClickVipBtn(); });
}

void VipPanel::ClickVipBtn()
{
    setShown(true);
}

void VipPanel::ClickVipBtnBack()
{
    setShown(false);
}

void VipPanel::BuyRuby()
{
    buy(QStringLiteral("Ruby"));
}

void VipPanel::BuyPlatinum()
{
    buy(QStringLiteral("Platinum"));
}

void VipPanel::BuyGold()
{
    buy(QStringLiteral("Gold"));
}

void VipPanel::buy(const QString &tier)
{
    // The email is read from the profile at each press, so the request names whoever is signed in
    // then.
    wire::VipData request;
    request.Email = profile_.myPlayerData().Email;
    request.Vip = tier;
    context_.sender.send(request);
}
