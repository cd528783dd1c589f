/*
 * Shows ranked players on one of three boards, filling the list row by row as replies arrive.
 * Opening the panel or pressing a tab goes through ask, which sends the board's code, sets the
 * title and raises the loading overlay. OnChipsLeaderConnected then adds one row per accepted
 * record and lowers the overlay. The static boards table ties tab names, codes and titles
 * together.
 */
#include "progression/leaderboard_panel.h"

#include "contracts/loading_overlay.h"
#include "contracts/request_sender.h"
#include "progression/panel_parts.h"

LeaderboardRow::LeaderboardRow(QObject *owner)
    : Node(owner)
    , NameTxt(make<Label>("NameTxt"))
    , RankTxt(make<Label>("RankTxt"))
    , LevelTxt(make<Label>("LevelTxt"))
    , ScoreTxt(make<Label>("ScoreTxt"))
    , idvalue(make<Label>("idvalue"))
    , PlayerImg(make<Picture>("PlayerImg"))
{ }

LeaderboardPanel::LeaderboardPanel(
    Node *parent, Node *menuScreen, const SubsystemContext &context, Services services)
    : Node(parent)
    , friendsBtnSprite { QStringLiteral("tab_normal"), QStringLiteral("tab_selected") }
    , leaderboardTitleTxt(make<Label>("leaderboardTitleTxt"))
    , leaderboardScrollContent(make<Node>("leaderboardScrollContent"))
    , leaderboardListObjects(new RowList(leaderboardScrollContent))
    , leaderboardBackBtn(make<Button>("leaderboardBackBtn"))
    , context_(context)
    , services_(std::move(services))
{
    setObjectName(QStringLiteral("leaderboardPanel"));
    setParentNode(parent, Placement::KeepLocal);
    const char16_t *const captions[] = { u"Chips", u"Jackpot", u"Big Jackpot" };
    // Tabs are appended in the order of boards, and clickLeaderBoardTab uses one index for both.
    // captions is read with the same index, so a new board needs a caption at the same place.
    for (std::size_t i = 0; i < std::size(boards); ++i) {
        auto *tab = make<TabButton>(boards[i].name);
        captioned(tab, QString::fromUtf16(captions[i]));
        tab->look->setSource(friendsBtnSprite[0]);
        tab->onPress([this, tab] { clickLeaderBoardTab(tab->objectName()); });
        leaderboardTabBtn.append(tab);
    }
    captioned(leaderboardBackBtn, QStringLiteral("Close"));
    leaderboardBackBtn->onPress([this] { clickLeaderBoardBack(); });
    setShown(false);

    leaderboardBtn = progression::takeOverTile(menuScreen, u"leaderboardBtn", [this] { clickLeaderBoard(); });
}

void LeaderboardPanel::ask(const Board &board)
{
    wire::ChipsLeaderData request;
    // The code is not the board's index: JackpotLeader sits at index 1 but sends "2".
    request.LeaderValue = QString::fromLatin1(board.code);
    context_.sender.send(request);
    leaderboardTitleTxt->setText(QString::fromLatin1(board.title));
    context_.presentation.loadingScreenManager.ShowLoading();
}

void LeaderboardPanel::clickLeaderBoard()
{
    setShown(true);
    ask(boards[0]);
}

void LeaderboardPanel::clickLeaderBoardTab(const QString &name)
{
    // Replies only append rows, so the old board's rows must go before the next board is asked
    // for.
    leaderboardListObjects->clear();
    for (TabButton *tab : std::as_const(leaderboardTabBtn))
        tab->look->setSource(friendsBtnSprite[0]);
    for (std::size_t i = 0; i < std::size(boards); ++i) {
        if (name == QLatin1String(boards[i].name)) {
            leaderboardTabBtn[qsizetype(i)]->look->setSource(friendsBtnSprite[1]);
            ask(boards[i]);
            return;
        }
    }
    // "CountryLeader" has no board: the emptied list and the title stay.
}

void LeaderboardPanel::clickLeaderBoardBack()
{
    // Once hidden, the panel drops rows that still arrive. The list is emptied here because
    // clickLeaderBoard does not clear it on reopening.
    setShown(false);
    leaderboardListObjects->clear();
}

void LeaderboardPanel::OnChipsLeaderConnected(const std::optional<wire::ChipsLeaderResponse> &record)
{
    if (!record)
        return;
    // Rows of a board the player has left, or of a closed panel, are not shown.
    if (record->Status == u"yes" && shown()) {
        auto *row = leaderboardListObjects->add<LeaderboardRow>();
        row->NameTxt->setText(record->Name.value_or(QString()));
        row->RankTxt->setText(QString::number(record->Rank));
        row->LevelTxt->setText(QString::number(record->Level));
        // formatChips is called without a test, so the Services given to the constructor must have
        // it set; avatarPicture may be left empty and then gives an empty source.
        row->ScoreTxt->setText(services_.formatChips(record->Chips));
        row->idvalue->setText(QString::number(record->Id));
        row->PlayerImg->setSource(
            services_.avatarPicture ? services_.avatarPicture(record->Avatar) : QString());
    }
    // Reached for a record with another status or a closed panel too, so the overlay also comes
    // down when no row is added.
    context_.presentation.loadingScreenManager.HideLoading();
}
