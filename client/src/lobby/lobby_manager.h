#pragma once

#include "contracts/starting_values.h"
#include "contracts/subsystem_context.h"
#include "contracts/table_seams.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/row_list.h"
#include "platform/routine.h"
#include "wire/reply_records.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class Profile;

/// @brief One row of the buy-in list: the buy-in, the two stakes and the row's button.
class BuyInItem : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *BuyInText MEMBER BuyInText CONSTANT)
    Q_PROPERTY(Label *StackText MEMBER StackText CONSTANT)
    Q_PROPERTY(Button *BuyInButton MEMBER BuyInButton CONSTANT)
    Q_PROPERTY(Label *ButtonText MEMBER ButtonText CONSTANT)

public:
    explicit BuyInItem(QObject *owner = nullptr);

    Label *BuyInText = make<Label>("BuyInText");
    Label *StackText = make<Label>("StackText");
    /// The row's button (the control named "Button").
    Button *BuyInButton = make<Button>("Button");
    Label *ButtonText = BuyInButton->make<Label>("ButtonText");
};

/// @brief The buy-in list: one row per buy-in, rebuilt each time the panel is shown.
class BuyInPanelManager : public Node
{
    Q_OBJECT
    Q_PROPERTY(Node *buyInItemParent MEMBER buyInItemParent CONSTANT)
    Q_PROPERTY(RowList *buyInItems MEMBER buyInItems CONSTANT)
    Q_PROPERTY(Button *closeBtn MEMBER closeBtn CONSTANT)

public:
    explicit BuyInPanelManager(QObject *owner = nullptr);

    Node *buyInItemParent = make<Node>("buyInItemParent");
    RowList *buyInItems;
    Button *closeBtn = make<Button>("closeBtn");
    /// The shop, which a row the player cannot afford leads to (when there is one).
    Node *ShopPanel = nullptr;
};

/// @brief The lobby of tables by buy-in, the seat check and entering and leaving a room.
///
/// It owns the table choice (StartingValues) and reaches the table's seats through
/// TableSeating, handed over once the table exists.
class LobbyManager : public QObject, public RoomExit
{
    Q_OBJECT
    Q_PROPERTY(QList<Button *> menuPlayTiles MEMBER menuPlayTiles CONSTANT)
    Q_PROPERTY(Node *lobbiesPanel MEMBER lobbiesPanel CONSTANT)
    Q_PROPERTY(QList<Button *> lobbyCategoryTiles MEMBER lobbyCategoryTiles CONSTANT)
    Q_PROPERTY(Button *lobbiesBackBtn MEMBER lobbiesBackBtn CONSTANT)
    Q_PROPERTY(Node *noChipsPanel MEMBER noChipsPanel CONSTANT)
    Q_PROPERTY(Label *noChipsTxt MEMBER noChipsTxt CONSTANT)
    Q_PROPERTY(Button *noChipsShopBtn MEMBER noChipsShopBtn CONSTANT)
    Q_PROPERTY(Button *noChipsCloseBtn MEMBER noChipsCloseBtn CONSTANT)
    Q_PROPERTY(Node *bigJackPotPanel MEMBER bigJackPotPanel CONSTANT)
    Q_PROPERTY(BuyInPanelManager *buyInPanel MEMBER buyInPanel CONSTANT)
    Q_PROPERTY(Label *nameTxt2 MEMBER nameTxt2 CONSTANT)
    Q_PROPERTY(Picture *TableImage MEMBER TableImage CONSTANT)
    Q_PROPERTY(Button *leaveRoomBtn MEMBER leaveRoomBtn CONSTANT)
    Q_PROPERTY(Button *similarTableBtn MEMBER similarTableBtn CONSTANT)
    Q_PROPERTY(Button *joinRoomBtn MEMBER joinRoomBtn CONSTANT)
    Q_PROPERTY(Button *sitAndGoBtn MEMBER sitAndGoBtn CONSTANT)
    Q_PROPERTY(Label *sitAndGoInfoTxt MEMBER sitAndGoInfoTxt CONSTANT)

public:
    /// The buy-ins of the list's rows.
    static constexpr std::array<qint64, 6> lobbyModesValue { 10'000'000, 100'000'000, 1'000'000'000,
        4'000'000'000, 20'000'000'000, 100'000'000'000 };

    LobbyManager(const SubsystemContext &context, const Profile &profile, const ChipFormats &chips,
        QStringList tableImages, QObject *parent = nullptr);

    /// The table's seats; room entry does nothing at the table before this is set.
    void setTableSeating(TableSeating *table) { table_ = table; }

    /// The table the player chose last: written here while the player picks a table, read
    /// by the table for its requests.
    [[nodiscard]] const StartingValues &startingValues() const { return startingValues_; }

    /// The owner of the timed routines its handlers run.
    [[nodiscard]] RoutineOwner *routines() { return &routines_; }

    /// The buy-in of the category control named @p name; "RecommedPanel" counts only on the
    /// menu (@p onMenu).
    [[nodiscard]] static std::optional<qint64> categoryBuyIn(const QString &name, bool onMenu);

    // Bound to controls.
    void ClickMainPlay(const QString &controlName);
    void ClickNormalTables(const QString &controlName);
    /// Shows the lobby panel: the menu's play card.
    void OpenLobby();
    void ClickBackLobbies();
    void ClickSimilarTable();
    void ClickJoinRoom();
    void ClickGotoLobby() override;
    /// Fills the buy-in list afresh; runs each time the buy-in panel is shown.
    void LoadModes();

    void ClickPlay();
    /// Takes a seat at the Sit & Go the server offered (its buy-in permitting).
    void ClickSitAndGo();
    void StartWithoutJoinButton();

    // Handlers of the received events, named after their events.
    void OnGetDocumentsConnected(const std::optional<wire::GetDocumentsResponse> &record);
    void OnGetDocumentsConnected2(const std::optional<wire::GetDocumentsResponse> &record);
    void OnGetDocumentsConnected3(const std::optional<wire::GetDocumentsResponse> &record);
    void OnCheckSeatRoomConnected(const std::optional<wire::CheckSeatRoomResponseData> &record);
    void StartGame(const std::optional<wire::RoomData> &record);
    void OnRoomConnected(const std::optional<wire::RoomData> &record);
    /// The server's Sit & Go open for registration: the lobby offers it from then on.
    void OnSitAndGoLobbyConnected(const std::optional<wire::SitAndGoLobby> &record);
    Routine OnPlayerJoinConnected(std::optional<wire::PlayerJoinResponseData> record);
    Routine OnWatchPlayerJoinConnected(std::optional<wire::PlayerJoinResponseData> record);
    void OnYouConnected(const std::optional<wire::YouResponseData> &record);
    void OnPlayerLeaveConnected(const std::optional<wire::PlayerLeaveResponseData> &record);
    /// A "Refused" push: one for the seat check carries the reason the player is shown, so
    /// the seat check's own "no" that follows adds no second, vaguer message.
    void OnRequestRefused(const wire::Refused &record);

    // Coming back to the seat after a lost connection (lobby/rejoin.cpp).
    /// The connection went down: a player seated at a table asks for that seat again once
    /// signed in anew.
    void OnConnectionLost();
    /// A sign-in succeeded: after a connection lost at a table, the player goes back to the
    /// seat the server held instead of to the menu.
    void OnSignedIn();
    /// The server seat check of a rejoin is out and its answer not yet in.
    [[nodiscard]] bool rejoining() const { return rejoin_ == Rejoin::Asking; }
    /// The room where "YOU" last seated the player, or 0 once they left it.
    [[nodiscard]] qint32 seatedRoom() const { return seatedRoom_; }

    QList<Button *> menuPlayTiles;
    Node *lobbiesPanel;
    QList<Button *> lobbyCategoryTiles;
    Button *lobbiesBackBtn;
    Node *noChipsPanel;
    /// What the chosen table asks and what the player has.
    Label *noChipsTxt;
    /// Leads to the shop (the buy-in list's ShopPanel).
    Button *noChipsShopBtn;
    Button *noChipsCloseBtn;
    Node *bigJackPotPanel;
    BuyInPanelManager *buyInPanel;
    Label *nameTxt2;
    Picture *TableImage;
    QStringList TableImages;
    Button *leaveRoomBtn;
    Button *similarTableBtn;
    Button *joinRoomBtn;
    /// The Sit & Go, shown in the lobby once the server offered one.
    Button *sitAndGoBtn;
    /// What the offered Sit & Go is: seats, stack, prizes, who is registered.
    Label *sitAndGoInfoTxt;

    /// The buy-in chosen last, in chips.
    qint64 lobbyFilterValue = 0;

private:
    void recordRoom(const wire::GetDocumentsResponse &record);
    void askForRoom(qint64 buyIn);
    /// Leaves at once, or, while the player is still in a hand, after a dialog that says what
    /// leaving costs.
    void confirmLeaving(const std::function<void()> &leave);
    Routine seatCheckPassed();
    Routine joinWhenReady(wire::PlayerJoinResponseData record, bool watching);
    [[nodiscard]] QString compact(qint64 amount) const;
    void rejoinAnswered(bool seatHeld);

    /// Where a rejoin stands: none, waiting for the sign-in, or the seat check sent.
    enum class Rejoin : std::uint8_t { None, AfterSignIn, Asking };

    SubsystemContext context_;
    const Profile &profile_;
    const ChipFormats &chips_;
    StartingValues startingValues_;
    TableSeating *table_ = nullptr;
    bool seatRefusalShown_ = false;
    RoutineOwner routines_;
    qint32 seatedRoom_ = 0;
    Rejoin rejoin_ = Rejoin::None;
    std::optional<wire::SitAndGoLobby> sitAndGoOffer_;
};
