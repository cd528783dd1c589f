/*
 * Shows rewards on three tabs, with level rows built from local tables and friend rows added as
 * server records arrive. Choosing the level or friend tab while its list is empty sends the
 * request for its data; the hand tab only shows its page. Replies enter through
 * OnLevelRewardConnected() and OnFriendRewardConnected(), which find the row and either arm its
 * button with a claim or mark it finished. Pressing a claim only sends a request, and the row
 * changes when the answer comes back through the same handler.
 */
#include "progression/achievements_panel.h"

#include "contracts/loading_overlay.h"
#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "contracts/screens.h"
#include "platform/log.h"
#include "progression/panel_parts.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kTabs = 3;
const QString kKeepPlaying = QStringLiteral("Keep Playing");
const QString kClaim = QStringLiteral("CLAIM");
const QString kFinished = QStringLiteral("FINISHED");
const QString kRowSprite = QStringLiteral("reward_row");

} // namespace

LevelRewardRow::LevelRewardRow(QObject *owner)
    : Node(owner)
    , Level2(make<Label>("Level2"))
    , Chips(make<Label>("Chips"))
    , Chips2(make<Label>("Chips2"))
    , Keep(make<Label>("Keep"))
    , BackImg(make<Picture>("BackImg"))
    , Btn(make<Button>("Btn"))
{
    Keep->setText(kKeepPlaying);
    BackImg->setSource(kRowSprite);
    // No press handler is set here; the button gets one from markClaimable() when the server
    // reports the prize as available.
    captioned(Btn, kKeepPlaying);
}

FriendRewardRow::FriendRewardRow(QObject *owner)
    : Node(owner)
    , Level(make<Label>("Level"))
    , Level2(make<Label>("Level2"))
    , Chips(make<Label>("Chips"))
    , Keep(make<Label>("Keep"))
    , BackImg(make<Picture>("BackImg"))
    , Btn(make<Button>("Btn"))
{
    Keep->setText(kKeepPlaying);
    BackImg->setSource(kRowSprite);
    captioned(Btn, kKeepPlaying);
}

AchievementsPanel::AchievementsPanel(Node *parent, Node *menuScreen, const SubsystemContext &context,
    const Profile &profile, Services services)
    : Node(parent)
    , friendsBtnSprite { QStringLiteral("tab_normal"), QStringLiteral("tab_selected") }
    , levelRewardSprite(QStringLiteral("reward_row_lit"))
    , achievementsBackBtn(make<Button>("achievementsBackBtn"))
    , context_(context)
    , profile_(profile)
    , services_(std::move(services))
{
    setObjectName(QStringLiteral("achievementPanel"));
    setParentNode(parent, Placement::KeepLocal);
    // The press handler passes the tab's object name to clickAchievementsTab(), which compares it
    // with these same strings, so a renamed tab has to change in both places. The three arrays are
    // read with one index and must stay in step.
    const char *const tabNames[kTabs] = { "HandRewards", "LevelRewards", "FriendRewards" };
    const char *const pageNames[kTabs] = { "HandRewardsPage", "LevelRewardsPage", "FriendRewardsPage" };
    const char16_t *const captions[kTabs] = { u"Hand Rewards", u"Level Rewards", u"Friend Rewards" };
    for (int i = 0; i < kTabs; ++i) {
        auto *tab = make<TabButton>(tabNames[i]);
        captioned(tab, QString::fromUtf16(captions[i]));
        tab->look->setSource(friendsBtnSprite[0]);
        tab->onPress([this, tab] { clickAchievementsTab(tab->objectName()); });
        achievementTabBtn.append(tab);
        achievementsTapPanel.append(make<Node>(pageNames[i]));
        achievementsTapPanel.last()->setShown(false);
    }
    // Needs the loop above to have filled the pages: index 1 is the level page and index 2 the
    // friend page, as in pageNames.
    levelRewardScrollContent = achievementsTapPanel[1]->make<Node>("levelRewardScrollContent");
    levelRewardListObjects = new RowList(levelRewardScrollContent);
    friendRewardScrollContent = achievementsTapPanel[2]->make<Node>("friendRewardScrollContent");
    friendRewardListObjects = new RowList(friendRewardScrollContent);
    captioned(achievementsBackBtn, QStringLiteral("Close"));
    achievementsBackBtn->onPress([this] { ClickAchievementsBtnBack(); });
    setShown(false);

    achievementsBtn
        = progression::takeOverTile(menuScreen, u"achievementsBtn", [this] { ClickAchievementsBtn(); });
}

void AchievementsPanel::ClickAchievementsBtn()
{
    setShown(true);
    // Closing the panel emptied the level list, so each opening after a close rebuilds the rows
    // and asks for their states anew.
    clickAchievementsTab(QStringLiteral("LevelRewards"));
}

void AchievementsPanel::clickAchievementsTab(const QString &name)
{
    // Everything is reset before one tab is selected, so an unknown name leaves no page showing.
    for (int i = 0; i < kTabs; ++i) {
        achievementTabBtn[i]->look->setSource(friendsBtnSprite[0]);
        achievementsTapPanel[i]->setShown(false);
    }
    const auto select = [this](int i) {
        achievementTabBtn[i]->look->setSource(friendsBtnSprite[1]);
        achievementsTapPanel[i]->setShown(true);
    };
    if (name == u"HandRewards") {
        select(0);
    } else if (name == u"LevelRewards") {
        select(1);
        // Coming back to this tab while the panel stays open finds the rows in place and sends no
        // second request.
        if (levelRewardListObjects->count() == 0)
            levelRewardInit();
    } else if (name == u"FriendRewards") {
        select(2);
        // Friend rows exist only once a record has come, so a player without any asks again at
        // each choice of the tab.
        if (friendRewardListObjects->count() == 0) {
            wire::FriendRewardData request;
            request.Id = QString::number(profile_.myPlayerData().ID);
            context_.sender.send(request);
        }
    }
}

void AchievementsPanel::levelRewardInit()
{
    // Stops at the shorter list, so that at(i) is valid in both: 28 levels with 27 prizes would
    // give 27 rows. Both pointers are null by default in Services and must be set by whoever
    // creates the panel.
    const qsizetype rungs = std::min(services_.levels->size(), services_.prizes->size());
    for (qsizetype i = 0; i < rungs; ++i) {
        auto *row = levelRewardListObjects->add<LevelRewardRow>();
        row->Level2->setText(QString::number(services_.levels->at(i)));
        row->Chips->setText(services_.formatChips(services_.prizes->at(i)));
        // Also serves as storage: OnLevelRewardConnected() reads this number back to look up the
        // prize.
        row->Chips2->setText(QString::number(i));
        row->Keep->setText(kKeepPlaying);
    }
    wire::LevelRewardData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    context_.sender.send(request);
    // Stays up until OnLevelRewardConnected() hides it.
    context_.presentation.loadingScreenManager.ShowLoading();
}

void AchievementsPanel::ClickAchievementsBtnBack()
{
    setShown(false);
    // Only the level rows go; the friend rows stay for the next opening.
    levelRewardListObjects->clear();
    for (Node *page : std::as_const(achievementsTapPanel))
        page->setShown(false);
}

void AchievementsPanel::ClearFriendRewards()
{
    // The empty list also makes the next choice of the friend tab send a request, then with the
    // new player's id.
    friendRewardListObjects->clear();
}

template<class Row> void AchievementsPanel::markClaimable(Row *row, std::function<void()> claim)
{
    row->Keep->setText(kClaim);
    row->Btn->label()->setText(kClaim);
    row->BackImg->setSource(levelRewardSprite);
    // The same row can be reported as available more than once; dropping the old handler first
    // leaves a single claim on the button.
    row->Btn->clearPress();
    row->Btn->onPress(std::move(claim));
}

template<class Row> void AchievementsPanel::markFinished(Row *row)
{
    row->Keep->setText(kFinished);
    row->Btn->label()->setText(kFinished);
    // The same background as a claimable row, so only the texts tell the two apart.
    row->BackImg->setSource(levelRewardSprite);
    // A finished prize cannot be claimed again.
    row->Btn->clearPress();
}

void AchievementsPanel::OnLevelRewardConnected(const std::optional<wire::LevelRewardResponse> &record)
{
    // Any other record leaves the rows as they are, but still reaches HideLoading() below.
    if (record && record->Status2 == u"yes") {
        LevelRewardRow *row = nullptr;
        for (Node *node : levelRewardListObjects->rows()) {
            auto *candidate = qobject_cast<LevelRewardRow *>(node);
            // Rows are matched by their displayed text, so Level2 must keep the plain decimal form
            // written by levelRewardInit(); a number with separators would match nothing.
            if (candidate && candidate->Level2->text() == QString::number(record->Level)) {
                row = candidate;
                break;
            }
        }
        // After the panel is closed the list is empty, so a late reply finds no row and marks
        // nothing.
        if (row && record->Status == u"available") {
            markClaimable(row, [this, row] { levelRewardBtn(row); });
        } else if (row && record->Status == u"completed") {
            markFinished(row);
            const int index = row->Chips2->text().toInt();
            // Claimed separates a prize paid by this answer from one that was finished earlier,
            // which gets no coins. The index comes from label text and is therefore checked
            // against the list: "3" flies the fourth prize.
            if (record->Claimed && index >= 0 && index < services_.prizes->size())
                flyPrize(row->Btn, services_.prizes->at(index));
        }
    }
    context_.presentation.loadingScreenManager.HideLoading();
}

void AchievementsPanel::OnFriendRewardConnected(const std::optional<wire::FriendRewardResponse> &record)
{
    // The friend request shows no loading screen, so there is none to hide when the record is
    // empty.
    if (!record)
        return;
    // A reward already shown is updated where it stands: a claim's answer names its row.
    FriendRewardRow *row = nullptr;
    for (Node *node : friendRewardListObjects->rows()) {
        auto *candidate = qobject_cast<FriendRewardRow *>(node);
        if (candidate && candidate->rewardId == record->Id) {
            row = candidate;
            break;
        }
    }
    // An id not seen before gets its own row, which keeps its "Keep Playing" look unless the
    // status is one of the two handled below.
    if (!row) {
        row = friendRewardListObjects->add<FriendRewardRow>();
        row->rewardId = record->Id;
        row->Level->setText(QStringLiteral("REFERRENCE"));
        row->Chips->setText(services_.formatChips(kFriendRewardChips));
    }
    // Outside the branch above, so a repeated record refreshes the count of an existing row too.
    row->Level2->setText(QString::number(record->Count));
    if (record->Status == u"available") {
        markClaimable(row, [this, row] { friendRewardBtn(row); });
    } else if (record->Status == u"completed") {
        markFinished(row);
        if (record->Claimed)
            flyPrize(row->Btn, kFriendRewardChips);
    }
}

void AchievementsPanel::levelRewardBtn(LevelRewardRow *row)
{
    wire::ClaimLevelRewardData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    // The label's text goes out as the rung's level, another reason for Level2 to stay a plain
    // number.
    request.Level = row->Level2->text();
    Log::info(QStringLiteral("Claim level reward ") + row->Level2->text());
    context_.sender.send(request);
}

void AchievementsPanel::friendRewardBtn(FriendRewardRow *row)
{
    wire::ClaimFriendRewardData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    request.RewardId = QString::number(row->rewardId);
    // RewardId is an optional field, hence value_or() to get a string for the log.
    Log::info(QStringLiteral("Claim friend reward ") + request.RewardId.value_or(QString()));
    context_.sender.send(request);
}

void AchievementsPanel::flyPrize(const Node *from, qint64 prize)
{
    // The claim button's view reports where it was drawn when pressed.
    context_.presentation.uiManager.ShowCoinAnimation(from->position(), prize);
}
