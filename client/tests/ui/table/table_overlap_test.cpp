#include "account/account_manager.h"
#include "lobby/lobby_manager.h"
#include "screens.h"
#include "social/social_manager.h"
#include "table/card.h"
#include "table/table_extras.h"
#include "table/table_manager.h"
#include "ui_stage.h"

#include <QFileInfo>
#include <QPainterPath>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// ---- What a player reads at the table

/// What an item on the table is, as far as covering goes.
enum class Kind {
    Plate, ///< a seat's name and chip stack
    Avatar, ///< a seat's picture in its frame
    Timer, ///< the ring of a seat's turn time or time bank
    Dealer, ///< the dealer button
    SeatCaption, ///< what a seat's player is doing besides the hand: sitting out
    Odds, ///< a seat's chance to win and tie as the board runs out
    Badge, ///< a seat's action badge with its amount
    HoleCard, ///< a seat's card, face up or down
    Board, ///< a board card
    Pot, ///< the pot's amount
    Banner, ///< the winning hand's name
    WinLabel, ///< a win amount on its way to the winner
    HandStrength, ///< the local player's best hand
    Balance, ///< the signed-in player's chips in the corner
    Button, ///< the corner buttons, the pre-actions
    TurnControl, ///< the buttons of the player's own turn
    Panel, ///< a panel the player opens over part of the table: the raise panel, the players list
    PanelControl, ///< a control on such a panel: the raise panel's quick bets, steps and shortcuts
    Sheet, ///< a modal sheet the player opens over the table: the hand history, a profile
    Veil, ///< the dimming behind a panel that takes the table's presses
    Bubble, ///< what a player said, at their seat
    Tournament, ///< a Sit & Go's board: its level, blinds and next increase
};

const char *kindName(Kind kind)
{
    static const char *const names[]
        = { "name plate", "avatar", "timer", "dealer button", "seat caption", "odds", "badge", "hole card",
              "board card", "pot", "win banner", "win amount", "hand strength", "balance", "button",
              "action button", "panel", "panel control", "sheet", "veil", "talk bubble", "tournament board" };
    return names[int(kind)];
}

/// How much of an item counts: its own box (turned and scaled with it), or everything it
/// and its shown children draw.
enum class Extent { Own, Drawn };
/// The outline inside that extent: the box, or the disc it holds (avatars, rings, buttons
/// drawn round).
enum class Shape { Box, Disc };

struct Informative
{
    const char *objectName; ///< a pattern matched against the whole object name
    Kind kind;
    Extent extent = Extent::Drawn;
    Shape shape = Shape::Box;
};

// Every item the test holds to the rules: shown, it lies inside the stage, and it covers no
// other one except as kMeantToStack allows. A new item on the table is held to them by
// giving its view an object name and adding a line here. Items inside a seat's view
// ("seat<place>") belong to that seat; a card belongs to the seat whose slot holds it.
const Informative kInformative[] = {
    { "seatPlate\\d", Kind::Plate },
    { "avatar\\d", Kind::Avatar, Extent::Drawn, Shape::Disc },
    { "timerRing|timeBankRing", Kind::Timer, Extent::Drawn, Shape::Disc },
    { "dealer\\d", Kind::Dealer, Extent::Own, Shape::Disc },
    { "badge\\d", Kind::Badge },
    { "sitOut\\d", Kind::SeatCaption },
    { "odds\\d", Kind::Odds },
    { "card", Kind::HoleCard, Extent::Own }, // a board card when the board holds it
    { "pot|sidePot\\d", Kind::Pot },
    { "winBanner|winCaption", Kind::Banner },
    { "winShare", Kind::WinLabel },
    { "handStrength", Kind::HandStrength },
    { "tableBalance", Kind::Balance },
    { "leaveRoomButton|similarTableButton|handHistoryButton|tableTalkButton|playerDetailsButton|"
      "joinRoomButton|sitOutButton",
        Kind::Button },
    { "preAction", Kind::Button },
    { "(fold|check|call|bet|raise|confirm)Button", Kind::TurnControl },
    { "raisePanel|playerDetailsSheet", Kind::Panel },
    { "quickBetButton\\d|halfPotButton|fullPotButton|allInButton|raise(Plus|Minus|Close)Button|raiseSlider",
        Kind::PanelControl },
    { "handHistorySheet|playerProfilePanel|tableTalkSheet", Kind::Sheet },
    { "playerDetailsVeil|handHistoryVeil|playerProfileVeil|tableTalkVeil|sitAndGoVeil", Kind::Veil },
    { "talkBubble\\d", Kind::Bubble }, // a seat's, by the place its name ends with
    { "sitAndGoBoard", Kind::Tournament },
    { "sitAndGoResult|sitAndGoInfoSheet", Kind::Sheet },
};

/// Whose an item is: the local player's seat, another seat, or the table's.
enum class Owner { Table, LocalSeat, OtherSeat };

/// @brief Two kinds of item that lie over each other by design, and when.
struct Stacking
{
    Kind a;
    QList<Kind> b;
    enum When { SameSeat, NotTheLocalPlayers, Always } when;
    const char *why;
};

const QList<Kind> kOtherSeatsAndCorners
    = { Kind::Plate, Kind::Avatar, Kind::Timer, Kind::Dealer, Kind::SeatCaption, Kind::Odds, Kind::Badge,
          Kind::HoleCard, Kind::Balance, Kind::Button, Kind::Bubble, Kind::Tournament };
const QList<Kind> kAllButTheTurn = { Kind::Plate, Kind::Avatar, Kind::Timer, Kind::Dealer, Kind::SeatCaption,
    Kind::Odds, Kind::Badge, Kind::HoleCard, Kind::Board, Kind::Pot, Kind::Banner, Kind::WinLabel,
    Kind::HandStrength, Kind::Balance, Kind::Button, Kind::Panel, Kind::PanelControl, Kind::Sheet, Kind::Veil,
    Kind::Bubble, Kind::Tournament };

// The only ways two informative items may overlap. Everything else that overlaps is a fault.
const Stacking kMeantToStack[] = {
    { Kind::Timer, { Kind::Avatar, Kind::Timer }, Stacking::SameSeat,
        "the turn timer and the time bank are rings drawn round their own avatar" },
    { Kind::Plate, { Kind::Avatar, Kind::Timer }, Stacking::SameSeat,
        "a seat's name plate hangs over the foot of its own avatar's frame and ring" },
    { Kind::HoleCard, { Kind::HoleCard }, Stacking::SameSeat, "a seat's two hole cards fan over each other" },
    { Kind::SeatCaption, { Kind::Avatar, Kind::Timer }, Stacking::SameSeat,
        "a seat's caption (sitting out) is written across its own avatar, which no card covers then" },
    { Kind::Panel, kOtherSeatsAndCorners, Stacking::NotTheLocalPlayers,
        "a panel the player opens lies over the other seats and the corners while it is open; the "
        "board, the pot and the player's own seat, hand and buttons stay in view" },
    { Kind::PanelControl, kOtherSeatsAndCorners + QList<Kind> { Kind::Panel }, Stacking::NotTheLocalPlayers,
        "a panel's controls lie on it, and so over whatever the panel lies over" },
    { Kind::Sheet, kAllButTheTurn, Stacking::Always,
        "a modal sheet the player opens stands over the veiled table; it leaves the turn's own "
        "buttons clear" },
    { Kind::Veil, kAllButTheTurn, Stacking::Always,
        "the veil behind an open panel dims the table; the turn's own buttons stay bright and "
        "pressable, clear of it" },
};

/// @brief One informative item as drawn, in the window's coordinates.
struct Drawn
{
    QString name;
    Kind kind;
    Owner owner;
    int place; ///< the seat's place, or -1
    QPainterPath outline;
    QRectF box;

    [[nodiscard]] std::string describe() const
    {
        std::string text = name.toStdString() + " (" + kindName(kind);
        if (place >= 0)
            text += ", place " + std::to_string(place);
        const QRect r = box.toAlignedRect();
        return text + ", " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at "
            + std::to_string(r.x()) + "," + std::to_string(r.y()) + ")";
    }
};

bool stacksByDesign(const Drawn &x, const Drawn &y)
{
    for (const Stacking &rule : kMeantToStack) {
        for (const auto &[first, second] : { std::pair(&x, &y), std::pair(&y, &x) }) {
            if (first->kind != rule.a || !rule.b.contains(second->kind))
                continue;
            if (rule.when == Stacking::SameSeat && first->place >= 0 && first->place == second->place)
                return true;
            if (rule.when == Stacking::NotTheLocalPlayers && second->owner != Owner::LocalSeat)
                return true;
            if (rule.when == Stacking::Always)
                return true;
        }
    }
    return false;
}

double effectiveOpacity(const QQuickItem *item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// The window rectangle of what @p item and its shown descendants draw; a clipping item cuts
// its children's off at its edges (a list's rows scrolled out of it).
QRectF drawnBox(const QQuickItem *item)
{
    const QRectF own = item->mapRectToScene(item->boundingRect());
    QRectF box;
    if ((item->flags() & QQuickItem::ItemHasContents) && item->width() > 0 && item->height() > 0)
        box = own;
    QRectF children;
    for (const QQuickItem *child : item->childItems())
        if (child->isVisible() && child->opacity() > 0)
            children |= drawnBox(child);
    return box | (item->clip() ? children & own : children);
}

// The item's own rectangle as drawn, through its scale and rotation.
QPainterPath ownOutline(const QQuickItem *item)
{
    const QRectF r = item->boundingRect();
    QPolygonF corners;
    for (QPointF p : { r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft() })
        corners << item->mapToScene(p);
    QPainterPath path;
    path.addPolygon(corners);
    path.closeSubpath();
    return path;
}

/// @brief Finds the informative items in a window and checks that none covers another.
class TableReader
{
public:
    TableReader(QQuickWindow *window, TableManager &table)
        : window_(window)
        , table_(table)
    {
        for (const Informative &entry : kInformative)
            patterns_.append(
                { QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(entry.objectName))),
                    &entry });
    }

    /// Every shown informative item, in drawing order.
    [[nodiscard]] QList<Drawn> items() const
    {
        QList<Drawn> found;
        visit(window_->contentItem(), -1, found);
        return found;
    }

    /// The stage in window coordinates: what is outside it is cut off.
    [[nodiscard]] QRectF stage() const
    {
        const QQuickItem *stage = QmlHarness::itemNamed(window_->contentItem(), QStringLiteral("stage"));
        return stage ? stage->mapRectToScene(stage->boundingRect()) : QRectF();
    }

    /// A line for each item outside the stage and each pair that overlaps though not meant
    /// to; the tolerance is a pixel of the window's.
    [[nodiscard]] QStringList faults() const
    {
        QStringList found;
        const QList<Drawn> drawn = items();
        const QRectF inside = stage().adjusted(-1, -1, 1, 1);
        for (const Drawn &item : drawn)
            if (!inside.contains(item.box))
                found.append(QString::fromStdString(item.describe() + " leaves the window"));
        for (qsizetype i = 0; i < drawn.size(); ++i)
            for (qsizetype j = i + 1; j < drawn.size(); ++j) {
                const Drawn &a = drawn[i];
                const Drawn &b = drawn[j];
                if (!a.box.intersects(b.box) || stacksByDesign(a, b))
                    continue;
                const QRectF common = a.outline.intersected(b.outline).boundingRect();
                if (common.width() > 1 && common.height() > 1)
                    found.append(QString::fromStdString(b.describe() + " covers " + a.describe()));
            }
        return found;
    }

private:
    void visit(QQuickItem *item, int place, QList<Drawn> &found) const
    {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        static const QRegularExpression seatView(QStringLiteral("^seat(\\d)$"));
        if (const auto match = seatView.match(item->objectName()); match.hasMatch())
            place = match.captured(1).toInt();
        for (const auto &[pattern, entry] : patterns_)
            if (pattern.match(item->objectName()).hasMatch()) {
                add(item, *entry, place, found);
                break;
            }
        for (QQuickItem *child : item->childItems())
            visit(child, place, found);
    }

    void add(QQuickItem *item, const Informative &entry, int place, QList<Drawn> &found) const
    {
        if (effectiveOpacity(item) <= 0.01)
            return;
        Drawn drawn { item->objectName(), entry.kind, Owner::Table, place, {}, {} };
        if (entry.kind == Kind::HoleCard && !placeCard(item, drawn))
            return;
        if (entry.kind == Kind::Bubble)
            drawn.place = item->objectName().back().digitValue();
        drawn.box = entry.extent == Extent::Own ? ownOutline(item).boundingRect() : drawnBox(item);
        if (drawn.box.isEmpty())
            return;
        if (entry.shape == Shape::Disc)
            drawn.outline.addEllipse(drawn.box);
        else if (entry.extent == Extent::Own)
            drawn.outline = ownOutline(item);
        else
            drawn.outline.addRect(drawn.box);
        if (drawn.place >= 0)
            drawn.owner = drawn.place == 0 ? Owner::LocalSeat : Owner::OtherSeat;
        found.append(drawn);
    }

    // A card is a board card or a seat's; false for a card the table no longer holds.
    bool placeCard(QQuickItem *view, Drawn &drawn) const
    {
        auto *card = view->property("card").value<Card *>();
        if (!card || card->scale().x() <= 0.01)
            return false;
        if (table_.centerCards.contains(card)) {
            drawn.kind = Kind::Board;
            return true;
        }
        for (int slot = 0; slot < int(table_.cards.size()); ++slot)
            if (table_.cards[slot] == card || table_.openCards[slot] == card) {
                drawn.place = table_.GetLocalSeat(slot % TableManager::seatCount);
                return true;
            }
        return false;
    }

    QQuickWindow *window_;
    TableManager &table_;
    QList<std::pair<QRegularExpression, const Informative *>> patterns_;
};

// ---- A hand at a full table

/// The whole layout on a fake connection, a hand played at five seats through every state
/// the table shows; at each, every size of the legibility suites is checked and the desktop
/// and phone windows are saved.
class TableOverlap : public UiStage
{
protected:
    void SetUp() override
    {
        // The hand history's store goes to a directory of the test's own.
        qputenv("XDG_DATA_HOME", dataDir.path().toLocal8Bit());
        UiStage::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadLayout());
        manager->account()->SetChips(50'000'000);
        skipStartUp();
        reader = std::make_unique<TableReader>(window, table());
    }

    /// Checks the table as it is now at every size of this process and saves the desktop's
    /// and the phone's grabs as table_layout_<state>_<size>.
    /// @p shown: the items the state must show by name (and how many board cards), so that
    /// a state that failed to come about does not pass for an uncovered one.
    void checkState(const char *state, const QStringList &shown, int boardCards = 0)
    {
        for (const WindowSize &size : sizesOfThisProcess(false)) {
            SCOPED_TRACE(std::string(state) + " at " + size.name);
            window->resize(qRound(size.pixels.width() / size.pixelRatio),
                qRound(size.pixels.height() / size.pixelRatio));
            qml.settle();
            static_cast<void>(window->grabWindow()); // lays out the lists and the texts
            QStringList names;
            int board = 0;
            for (const Drawn &item : reader->items()) {
                names.append(item.name);
                board += item.kind == Kind::Board ? 1 : 0;
            }
            for (const QString &name : shown)
                EXPECT_TRUE(names.contains(name)) << name.toStdString() << " is shown";
            EXPECT_EQ(board, boardCards);
            const QStringList faults = reader->faults();
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            if (size.pixels.width() != 1920) {
                const QString name = QStringLiteral("table_layout_%1_%2")
                                         .arg(QLatin1String(state), QLatin1String(size.name));
                EXPECT_TRUE(QFileInfo::exists(qml.saveScreenshot(name)));
            }
        }
        EXPECT_EQ(qml.warnings(), QStringList()) << state;
    }

    void seatFivePlayers()
    {
        manager->lobby()->nameTxt2->setText(QStringLiteral("Guest 4821"));
        showTable();
        table().SetYou(2, 0);
        join(2, "Guest 4821", 3, 50'000'000);
        join(3, "Bot Ada Lovelace", 7, 42'000'000);
        join(4, "Bot Curie", 15, 9'870'000);
        join(0, "Bot Boole", 11, 61'500'000);
        join(1, "Bot Dijkstra", 19, 1'250'000'000);
    }

    void postBlindsAndDeal()
    {
        loop.start(table().OnBlindBetConnected(record<wire::BlindBet>(
                       R"({"SmallBlindseat":3,"BigBlindseat":4,"BetAmount":1270000,"DealerSeat":2})")),
            table().routines());
        QStringList deck;
        for (int i = 0; i < 52; ++i)
            deck.append(QString::number((i * 7 + 3) % 52));
        wire::PassCard pass;
        pass.Shuffle = deck.join(u',');
        loop.start(table().OnPassCardConnected(pass), table().routines());
        stepFor(4.0, 1.0 / 60);
    }

    void turnOf(qint32 seat, qint64 toCall, qint64 chips)
    {
        table().OnCurrPlayConnected(record<wire::CurrPlay>(
            QStringLiteral(R"({"CurrentSeat":%1,"Timer":10})").arg(seat).toUtf8().constData()));
        table().OnStartPlayConnected(record<wire::StartPlay>(
            QStringLiteral(R"({"CurrPlay":%1,"MaxBet":%2,"Chips":%3,"StartBetAmount":1270000,"CurrBet":0})")
                .arg(seat)
                .arg(toCall)
                .arg(chips)
                .toUtf8()
                .constData()));
        stepFor(0.5, 1.0 / 60);
    }

    void openStreet(int street, const char *pot)
    {
        table().OnCenterCardOpenConnected(
            record<wire::CenterCardOpenResponse>(QStringLiteral(R"({"PotValue":"%1","CenterCardValue":%2})")
                                                     .arg(QLatin1String(pot))
                                                     .arg(street)
                                                     .toUtf8()
                                                     .constData()));
        stepFor(2.5, 1.0 / 60); // the cards land, the badges fly into the pot
    }

    /// A bet, a raise, a call and an all-in round the table: a badge at every other seat.
    void everyoneActs()
    {
        table().OnBETConnected(record<wire::Bet>(R"({"Seat":3,"BetAmount":1270000,"Chips":40730000})"));
        table().OnRAISEConnected(record<wire::Raise>(R"({"Seat":4,"BetAmount":2540000,"Chips":7330000})"));
        table().OnALLINConnected(record<wire::Allin>(R"({"Seat":0,"BetAmount":61500000,"Chips":0})"));
        table().OnCHECKConnected(record<wire::Check>(R"({"Seat":1,"CurrBet":61500000})"));
        stepFor(0.5, 1.0 / 60);
    }

    QTemporaryDir dataDir;
    std::unique_ptr<TableReader> reader;
};

TEST_F(TableOverlap, NothingAPlayerReadsIsCoveredOrCutOffInAnyStateOfAHand)
{
    seatFivePlayers();
    checkState("waiting", { "seatPlate0", "seatPlate4", "avatar2" });
    // A server that says who sits out: the player's own button, and a seat sitting out.
    table().SeatPlayer(
        *record<wire::PlayerJoinResponseData>(
            R"({"Seat":2,"Name":"Guest 4821","Avatar":3,"Chips":50000000,"Wait":0,"SitOut":0})"),
        false);
    table().OnSitOutConnected(record<wire::SitOutResponse>(R"({"Seat":0,"SitOut":1})"));
    checkState("sitting_out", { "sitOutButton", "sitOut3" });
    table().OnSitOutConnected(record<wire::SitOutResponse>(R"({"Seat":0,"SitOut":0})"));

    postBlindsAndDeal();
    checkState("preflop", { "card", "badge1", "badge2", "dealer0" });

    turnOf(2, 1'270'000, 50'000'000);
    stepFor(7.5, 1.0 / 60); // the timer's last stretch
    checkState("your_turn", { "foldButton", "callButton", "raiseButton", "timerRing", "handStrength" });

    table().youPanel->RaiseBtnObj->press();
    checkState("raise_panel", { "raisePanel", "confirmButton", "quickBetButton0", "quickBetButton2" });
    table().youPanel->RaisePanelCloseBtn->press();

    // The players list opened during the turn, filled as the server answers.
    PlayerDetailPanel &details = *manager->social()->playerDetailPanel;
    details.playerDetailBtn->press();
    for (const char *name : { "Guest 4821", "Bot Ada Lovelace", "Bot Curie", "Bot Boole", "Bot Dijkstra" })
        manager->social()->OnPlayerDetailsConnected(
            record<wire::PlayerDetailsResponse>(QStringLiteral(
                R"({"Status":"yes","Name":"%1","Id":4821,"Chips":1250000000,"Avatar":4,"Frame":1})")
                                                    .arg(QLatin1String(name))
                                                    .toUtf8()
                                                    .constData()));
    QQuickItem *sheet = item(QStringLiteral("playerDetailsSheet"));
    ASSERT_NE(sheet, nullptr);
    settleUntil([&] { return sheet->x() >= 16 - 0.5; }); // in from the left
    checkState("players_panel", { "playerDetailsSheet", "playerDetailsVeil", "foldButton" });
    // A row of the list opens that player's profile over it.
    manager->social()->OnPlayerDetailsSingleConnected(record<wire::PlayerDetailsResponse>(
        R"({"Status":"yes","Name":"Bot Curie","Id":15,"Chips":9870000,"Bot":1,"Avatar":15,"Seat":4})"));
    manager->social()->OnCheckFriendsConnected(record<wire::CheckFriendsResponse>(R"({"Status":"no"})"));
    checkState("player_profile", { "playerProfilePanel", "playerProfileVeil", "foldButton" });
    manager->social()->playerProfilePanel->profileCloseBtn->press();
    details.playerDetailBackBtn->press();
    settleUntil([&] { return !sheet->isVisible(); });

    manager->tableExtras()->historyBtn->press();
    checkState("hand_history", { "handHistorySheet", "handHistoryVeil", "foldButton" });
    manager->tableExtras()->historyPanel()->CloseBtn->press();

    manager->tableExtras()->talk()->TalkBtn->press();
    checkState("talk_sheet", { "tableTalkSheet", "tableTalkVeil", "foldButton", "tableTalkButton" });
    manager->tableExtras()->talk()->CloseBtn->press();

    table().youPanel->CallBtnClicked();
    table().OnBETConnected(record<wire::Bet>(R"({"Seat":2,"BetAmount":1270000,"Chips":48730000})"));
    turnOf(0, 1'270'000, 61'500'000);
    checkState("pre_actions", { "preAction", "badge0", "timerRing", "handStrength" });

    openStreet(1, "6350000");
    everyoneActs();
    turnOf(2, 2'540'000, 48'730'000);
    checkState("flop", { "pot", "badge1", "badge4", "foldButton" }, 3);
    table().youPanel->CallBtnClicked();
    table().OnBETConnected(record<wire::Bet>(R"({"Seat":2,"BetAmount":2540000,"Chips":46190000})"));

    openStreet(2, "127000000");
    everyoneActs();
    checkState("turn", { "pot", "badge1", "badge3" }, 4);

    // Everyone talks at once, the longest line the table takes among them: each bubble at its
    // seat, clear of the cards, the badges and the amounts.
    const QString longest = QStringLiteral("Wow, what a turn card that was, I did not see it coming!!!");
    const char *const names[]
        = { "Bot Boole", "Bot Dijkstra", "Guest 4821", "Bot Ada Lovelace", "Bot Curie" };
    for (qint32 seat = 0; seat < 5; ++seat) {
        wire::TableTalk said;
        said.Seat = seat;
        said.Id = 100 + seat;
        said.Name = QString::fromLatin1(names[seat]);
        if (seat == 1)
            said.Phrase = QStringLiteral("wow");
        else
            said.Line = longest;
        table().OnTableTalkConnected(said);
    }
    checkState("table_talk",
        { "talkBubble0", "talkBubble1", "talkBubble2", "talkBubble3", "talkBubble4", "badge1" }, 4);

    openStreet(3, "127000000");
    everyoneActs();
    turnOf(3, 0, 40'730'000);
    checkState("river", { "pot", "badge2", "preAction" }, 5);

    // Everyone shows down and Bot Boole's pair of jacks takes the pot, the river's bets swept
    // into it; the winner's amount nears the stack.
    table().OnWinConnected(record<wire::Win>(R"({"PotValue":"253810000","Pots":"253810000"})"));
    table().OnChipsShareConnected(record<wire::ChipsShare>(
        R"({"Seat":0,"WinValue":253810000,"Chips":253810000,"StrName":"Pair","Pot":0})"));
    table().OnStartWinShareConnected(wire::StartWinShare {});
    // The bets fly into the pot first; then the win amount sets off for the winner.
    for (int frame = 0; frame < 5 * 60 && !table().winShareTxt[0]->shown(); ++frame)
        stepFor(1.0 / 60, 1.0 / 60);
    ASSERT_TRUE(table().winShareTxt[0]->shown());
    // Checked as it lands beside the winner's stack: on its way from the pot it crosses the
    // table over the banner for a moment, as anything flying does.
    stepFor(0.7, 1.0 / 60);
    // The banner's spring-in is the layout's own animation, taken to its end.
    QQuickItem *banner = item(QStringLiteral("winBanner"));
    ASSERT_NE(banner, nullptr);
    if (auto *springIn = banner->parent()->findChild<QObject *>(QStringLiteral("winBannerSpringIn")))
        QMetaObject::invokeMethod(springIn, "complete");
    int shown = 0;
    for (const QPointer<Card> &card : table().openCards)
        shown += card ? 1 : 0;
    EXPECT_EQ(shown, 10) << "five seats show their cards";
    checkState("showdown", { "winBanner", "winCaption", "winShare" }, 5);

    // The next hand: all in on the flop, no more betting can happen, and the hands are
    // turned up at once, each with its odds as the board runs out.
    for (int frame = 0; frame < 10 * 60 && table().ProcessingWinShares; ++frame)
        stepFor(1.0 / 60, 1.0 / 60);
    ASSERT_FALSE(table().ProcessingWinShares);
    seatFivePlayers();
    postBlindsAndDeal();
    openStreet(1, "6350000");
    everyoneActs();
    for (qint32 seat = 0; seat < 5; ++seat)
        table().OnRevealCardsConnected(
            record<wire::RevealCards>(QStringLiteral(R"({"Seat":%1,"Cards":"%2,%3"})")
                                          .arg(seat)
                                          .arg((seat * 7 + 3) % 52)
                                          .arg(((seat + 5) * 7 + 3) % 52)
                                          .toUtf8()
                                          .constData()));
    stepFor(0.5, 1.0 / 60);
    checkState("all_in_odds", { "odds0", "odds2", "odds4" }, 3);
}

TEST_F(TableOverlap, ASitAndGosBoardAndResultCoverNothingAPlayerReads)
{
    seatFivePlayers();
    // A late level of the schedule (the blinds near the chips in play), the next increase, the
    // prizes, and the last one out with a long name.
    table().OnSitAndGoConnected(record<wire::SitAndGo>(
        R"({"Room":0,"Status":"running","BuyIn":10000000,"Stack":1500,"Level":13,"SmallBlind":1000,
        "BigBlind":2000,"NextSmallBlind":2000,"NextBigBlind":4000,"HandsToNext":5,"HandsPerLevel":5,
        "Prizes":"35000000,15000000","Players":2,"Seats":5,"StartsIn":0})"));
    const char *const out[] = { "Bot Ada Lovelace", "Bot Dijkstra", "Bot Curie" };
    for (int i = 0; i < 3; ++i)
        table().OnSitAndGoPlaceConnected(record<wire::SitAndGoPlace>(
            QStringLiteral(R"({"Seat":%1,"Id":%2,"Name":"%3","Place":%4,"Prize":0,"Shared":1})")
                .arg(i + 3)
                .arg(100 + i)
                .arg(QLatin1String(out[i]))
                .arg(5 - i)
                .toUtf8()
                .constData()));
    checkState("sit_and_go_waiting", { "sitAndGoBoard", "seatPlate0" });
    table().sitAndGo->InfoBtn->press();
    checkState("sit_and_go_info", { "sitAndGoInfoSheet" });
    table().sitAndGo->InfoCloseBtn->press();

    postBlindsAndDeal();
    turnOf(2, 1'270'000, 50'000'000);
    checkState("sit_and_go_turn", { "sitAndGoBoard", "foldButton", "timerRing" });
    table().youPanel->RaiseBtnObj->press();
    checkState("sit_and_go_raise_panel", { "sitAndGoBoard", "raisePanel", "confirmButton" });
    table().youPanel->RaisePanelCloseBtn->press();
    // The sheet opened on the player's turn leaves the turn's buttons clear of its veil.
    table().sitAndGo->InfoBtn->press();
    checkState("sit_and_go_info_turn", { "sitAndGoInfoSheet", "sitAndGoVeil", "foldButton" });
    table().sitAndGo->InfoCloseBtn->press();

    // The hand's win: the banner at the top of the felt, below the board.
    table().youPanel->HideYouPanel();
    table().OnFOLDConnected(record<wire::Fold>(R"({"Seat":2})"));
    table().OnWinConnected(record<wire::Win>(R"({"PotValue":"3810000","Pots":"3810000"})"));
    table().OnChipsShareConnected(record<wire::ChipsShare>(
        R"({"Seat":0,"WinValue":3810000,"Chips":65310000,"StrName":"Pair","Pot":0})"));
    table().OnStartWinShareConnected(wire::StartWinShare {});
    for (int frame = 0; frame < 5 * 60 && !table().winShareTxt[0]->shown(); ++frame)
        stepFor(1.0 / 60, 1.0 / 60);
    stepFor(0.7, 1.0 / 60);
    QQuickItem *banner = item(QStringLiteral("winBanner"));
    ASSERT_NE(banner, nullptr);
    if (auto *springIn = banner->parent()->findChild<QObject *>(QStringLiteral("winBannerSpringIn")))
        QMetaObject::invokeMethod(springIn, "complete");
    checkState("sit_and_go_showdown", { "sitAndGoBoard", "winBanner" });

    // The player's own place, once the hand that put them out is over: the result panel over the table.
    table().youPanel->HideYouPanel();
    table().OnSitAndGoPlaceConnected(record<wire::SitAndGoPlace>(
        R"({"Seat":1,"Id":0,"Name":"Guest 4821","Place":2,"Prize":15000000,"Shared":1})"));
    checkState("sit_and_go_result", { "sitAndGoResult", "sitAndGoBoard" });
}

} // namespace
