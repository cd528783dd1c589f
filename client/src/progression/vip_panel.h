#pragma once

#include "contracts/subsystem_context.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"

class Profile;

/// @brief The VIP panel: the three tiers the player can ask for and the back button.
///
/// A purchase only tells the server; the tier the player holds comes back with the next
/// "GETVIP" answer, after the next sign-in, so nothing on screen changes here.
class VipPanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *vipBtn MEMBER vipBtn CONSTANT)
    Q_PROPERTY(Button *rubyBtn MEMBER rubyBtn CONSTANT)
    Q_PROPERTY(Button *platinumBtn MEMBER platinumBtn CONSTANT)
    Q_PROPERTY(Button *goldBtn MEMBER goldBtn CONSTANT)
    Q_PROPERTY(Button *vipBackBtn MEMBER vipBackBtn CONSTANT)

public:
    VipPanel(Node *parent, Node *menuScreen, const SubsystemContext &context, const Profile &profile);

    void ClickVipBtn();
    void ClickVipBtnBack();
    void BuyRuby();
    void BuyPlatinum();
    void BuyGold();

    /// The menu's tile.
    Button *vipBtn = nullptr;
    Button *rubyBtn;
    Button *platinumBtn;
    Button *goldBtn;
    Button *vipBackBtn;

private:
    void buy(const QString &tier);

    SubsystemContext context_;
    const Profile &profile_;
};
