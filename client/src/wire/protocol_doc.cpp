#include "wire/protocol_doc.h"

#include "wire/catalogue.h"

#include <QStringList>
#include <type_traits>

namespace wire {

namespace {

    QString text(std::string_view s)
    {
        return QString::fromLatin1(s.data(), qsizetype(s.size()));
    }

    QString quoted(std::string_view s)
    {
        return QLatin1Char('"') + text(s) + QLatin1Char('"');
    }

    QString code(std::string_view s)
    {
        return QLatin1Char('`') + text(s) + QLatin1Char('`');
    }

    // What our extensions are for; every extension in the catalogue must have its line here.
    struct Purpose
    {
        std::string_view name;
        std::string_view what;
    };
    constexpr Purpose extensionPurposes[] = {
        { "PlayerDetailsSingle",
            "asks for the player in one server seat (`Seat`) of the asker's room (`Room`); the server "
            "answers \"PlayerDetailsSingle\" (`PlayerDetailsResponse` of that player) and "
            "\"CheckFriends\" (\"yes\" when no friend request can be made: already friends, oneself "
            "or a bot). The client sends it when a seat's avatar or a row of the player details list "
            "is pressed." },
        { "TransferChips",
            "moves `Amount` chips (plain decimal digits, at least 1) from `Id` to the friend `To` when "
            "the balance allows; chips at stake in a running hand are not available. `RequestId` "
            "(optional, 1 to 64 letters, digits, \"-\" or \"_\") names the transfer: the server books "
            "each identifier of an account once, and a repeat of a booked one moves nothing and is "
            "answered as the first was. The client makes one for each transfer it asks to confirm "
            "and sends it again when the confirm is pressed again after an answer that never came. "
            "The server answers the sender alone with \"TransferChips\" and tells the receiver with "
            "\"TransferReceived\"; a refused transfer is answered with \"Refused\" (`Reason` "
            "\"transfer-balance\", \"transfer-not-friend\", \"transfer-at-stake\", "
            "\"transfer-amount\", \"transfer-self\", \"request-id\" for an identifier out of "
            "shape, or \"chip-ceiling\"), and leaves its identifier free." },
        { "TransferChipsResponse.RequestId",
            "the `RequestId` of the transfer this answer books, when the request had one; the client "
            "applies the answer of each transfer once and closes the panel only for the transfer it "
            "shows." },
        { "ClaimLevelReward",
            "claims the prize of the level-reward row `Level` for the player `Id`; the server credits "
            "it once and answers with that row's \"LevelReward\": `Status` \"completed\" and `Claimed` "
            "true when this claim paid, the row's state as it stands and `Claimed` false when it did "
            "not (already paid, not reached, or over the chip ceiling, which \"Refused\" also says). "
            "The client flies the coins only for a paid claim." },
        { "ClaimFriendReward",
            "claims the prize of the friend-reward row `RewardId` for the player `Id`; the server "
            "credits it once and answers with that row's \"FriendReward\": `Status` \"completed\" and "
            "`Claimed` true when this claim paid, `Claimed` false when it did not." },
        { "LevelRewardResponse.Claimed",
            "true only on the answer to a \"ClaimLevelReward\" that credited the prize; false or absent "
            "on every other \"LevelReward\"." },
        { "FriendRewardResponse.Claimed",
            "true only on the answer to a \"ClaimFriendReward\" that credited the prize; false or "
            "absent on every other \"FriendReward\"." },
        { "RevealCards",
            "sent for every hand shown at showdown, before \"StartWinShare\": `Seat` and its two hole "
            "cards in `Cards`, comma-separated card values: the first for card slot `Seat`, the second "
            "for slot `Seat` + 5, as in the deck. A server may also send it while the hand still "
            "runs, for every hand still in, once no more betting can happen (at most one player in "
            "the hand is not all in) and board cards are still to come: the client then turns those "
            "cards face up at once and shows by each seat its chance to win and tie, an exact count "
            "over the boards still to come, counted again as each board card opens." },
        { "Refused",
            "the server turned a request down (`Event` names it; \"connect\" for the connection itself) "
            "for a reason the player should know: `Reason` is a stable code (\"chip-ceiling\", "
            "\"purchase-daily-limit\", \"purchase-rate\", \"purchase-amount\", \"frame-not-owned\", "
            "\"name-invalid\", \"message-rate\", \"message-length\", the table-talk reasons of "
            "\"TableTalk\", the transfer reasons of "
            "\"TransferChips\", \"accounts-per-address\", \"connections\", \"seat-elsewhere\" for a "
            "seat check while the account sits at another table, \"sign-in-throttled\" for a sign-in "
            "in its cooling-off, and for \"UserRegister\", which is always answered: \"register-email\", "
            "\"register-password\", \"register-invalid\", \"register-failed\"), "
            "`Message` a sentence that the client shows as a toast; the client also hides its loading "
            "overlay, since the reply it waited for will not come, and shows a refused sign-up's "
            "`Message` where the player typed (the create-account window or the login screen). A "
            "refused seat check is followed by its own \"no\", which then adds no second message." },
        { "TransferReceived",
            "pushed to every connection of the player who received a chip transfer: the sender's name "
            "in `From` and the chips in `Amount`. The client refreshes its profile and says so in a "
            "toast." },
        { "SpinnerReward",
            "the server's answer to \"SpinnerReward\": `Kind` as asked, `Amount` the chips paid (for "
            "a spin the prize the server drew from its prize table, whatever amount was named; 0 when "
            "nothing was paid), `Claimed` true when the chips were credited, else false with the "
            "reason in `Status` (one spin per 24 hours, five ad rewards a UTC day). The spin's reels "
            "roll until this answer and stop on the symbols of the prize paid; the client announces "
            "it (\"You won 25M!\") and flies the coins only on a paid answer, and shows `Status` as a "
            "toast otherwise." },
        { "PurchaseChips",
            "the server's answer to a chip purchase it made: the chips credited in `Amount`. A "
            "refused purchase (more than 20 purchases a minute, the daily limit, the chip ceiling, "
            "no such pack) is answered with \"Refused\" instead. The client says the purchase "
            "succeeded and flies the coins only on this answer." },
        { "PurchaseFrame",
            "the server's answer to a frame purchase it made: the frame now owned in `Frame`; a "
            "refused one gets \"Refused\". The client says so and refreshes the profile." },
        { "PurchaseAvatar",
            "the server's answer to an avatar purchase it made: the avatar now owned in `Avatar`; a "
            "refused one gets \"Refused\". The client says so and refreshes the profile." },
        { "UpdateFrame",
            "sent after every \"UpdateFrame\": the frame the account wears afterwards, which the "
            "client draws (so an unowned frame shown at once is taken back); an unowned frame is "
            "also answered with \"Refused\" (`Reason` \"frame-not-owned\")." },
        { "Update_Name",
            "the server's answer to a name change it made: the name as kept (outer spaces trimmed). "
            "A name it refuses (empty once trimmed, over 120 characters, control characters) gets "
            "\"Refused\" (`Reason` \"name-invalid\") instead. The client takes the name and "
            "says it was updated only on this answer." },
        { "TableTalk",
            "table talk. The request (`TableTalkData`) says something to the table of `Room` where "
            "`ID` sits: a quick phrase or emote by its code in `Phrase` (\"nice-hand\", "
            "\"good-luck\", \"thanks\", \"well-played\", \"unlucky\", \"hello\", \"thinking\", "
            "\"good-game\"; emotes \"smile\", \"laugh\", \"wow\", \"sad\", \"cool\", \"angry\"), or a "
            "line of free text in `Line` of at most 60 characters, with the other field null. The "
            "server refuses control characters, line separators and bidirectional marks, and more "
            "than three lines in a burst or one per 4 s after it, answering \"Refused\" (`Reason` "
            "\"talk-invalid\", \"talk-length\" or \"talk-rate\"). It relays what it accepts as the "
            "push (`TableTalk`) to everyone seated at that table, the sender too: the sender's "
            "server seat `Seat`, account `Id` and `Name`, and `Phrase` or `Line`. The client shows "
            "it in a bubble at that seat for a few seconds, always as plain text, announces it to "
            "assistive technology, and drops it when the sender is muted (kept per signed-in account) "
            "or table talk is switched off in the settings. Bots answer now and then. A client "
            "without the extension never sends the request and logs the push as unhandled; a server "
            "without it ignores the request." },
        { "SitAndGoLobby",
            "the Sit & Go: a five-seat tournament table. The request (`SitAndGoLobbyData`, `ID` the "
            "player's own) asks for the one open for registration; the push of the same name "
            "answers with its `Room`, its buy-in in `EntryFee`, the tournament `Stack` every "
            "entrant starts with, the `Prizes` per place (first first, comma-separated), the "
            "`Players` registered of its `Seats`, and `HandsPerLevel`. The player enters it like "
            "any table, by its room: \"CheckSeatRoom\", \"StartGame\", \"Room\" (`StartBet` the "
            "buy-in), \"PlayerJoin\". The seat's chips are tournament chips: the client never "
            "takes them for the account's balance, which only pays the buy-in (once, at the "
            "start) and gets the prize back. The client offers the Sit & Go in its lobby only "
            "once this push came; a server without the extension refuses the request, and a "
            "client without it never sends it." },
        { "SitAndGo",
            "a Sit & Go table's state, to its players at each join, as registration changes, at "
            "the start, before every hand's blinds and at the end: `Status` (\"registering\", "
            "\"starting\", \"running\", \"finished\"), `BuyIn`, `Stack`, this hand's `Level` "
            "with `SmallBlind` and `BigBlind`, the next level's `NextSmallBlind` and "
            "`NextBigBlind` and the hands left before it in `HandsToNext` (this hand included; "
            "the blinds rise every `HandsPerLevel` hands), `Prizes`, the `Players` registered "
            "(then still in) of `Seats`, and while registering `StartsIn`, the seconds until bots "
            "take the empty seats. The client shows the level with its blinds and the next "
            "increase in the table's corner row; a press there opens a sheet with the prizes, who "
            "is left and the places." },
        { "SitAndGoPlace",
            "a player's final place in the Sit & Go, to the table (and the places so far to a "
            "player who joins): `Seat`, `Id`, `Name`, `Place`, `Prize` and `Shared`, how many "
            "players share that place (players out in the same hand place by their stacks at its "
            "start, the bigger higher; level stacks share their places and split those places' "
            "prizes). The client lists the places in the tournament's sheet and, for the local "
            "player's own, shows the result panel with the place, the prize and the places so "
            "far." },
        { "SpinnerRewardData.Kind",
            "\"spin\" for the daily spin, \"ad\" for the ad reward of 1,000,000 chips. A request "
            "without it is told apart by its amount: 1,000,000 is the ad reward, any other a spin. "
            "The spin's `Amount` is the device's own draw, which only a server that takes the "
            "client's word pays; ours draws the prize itself." },
        { "AddFriendData.FriendId",
            "the id of the player whose profile is open, as decimal text; the server prefers it to "
            "`Seat` (which names whoever sits there now) and accepts only a person at the asker's "
            "table." },
        { "PlayerDetailsResponse.Frame",
            "the player's frame number, drawn with the avatar in another player's profile." },
        { "PlayerDetailsResponse.Seat",
            "the player's server seat, which the client sends back in \"PlayerDetailsSingle\" when "
            "the row is pressed." },
        { "UserRegisterData.IdToken",
            "the Google identity token, sent on the Google Sign-In path so that the server signs in a "
            "known account only with a verified identity, never on the e-mail alone." },
        { "CenterCardOpenResponse.Cards",
            "the values of the board cards that this event opens, comma-separated: hidden cards never "
            "reach the client before they are shown." },
        { "CenterCardOpenResponse.Pots",
            "the main pot and each side pot as they stand once the street's bets are in, decimal "
            "amounts, comma-separated, main pot first; they add up to `PotValue`. The table shows "
            "each pot apart." },
        { "Win.PotValue",
            "the pot played for, as decimal text: every bet of the last street in it and any uncalled "
            "bet returned. The client sweeps the bets on the felt into the pot and shows this amount "
            "before the win presentation; without it the pot stays as the last board card left it." },
        { "Win.Pots", "the pots of `PotValue` apart, as `Pots` of \"CenterCardOpen\"." },
        { "ChipsShare.Pot",
            "which pot of the \"WIN\" record's `Pots` the share pays, by its index (0: the main "
            "pot); the presentation says so and takes the share from that pot." },
        { "ChipsUpdate.Returned",
            "the uncalled part of a bet given back to the stack with this update (0 on every other "
            "update); the seat's bet badge then shows `Bet`." },
        { "ChipsUpdate.Bet",
            "the seat's bet that stays on the felt after an uncalled part was returned (read only "
            "when `Returned` is above 0)." },
        { "CheckSeatRoomData.Rejoin",
            "\"yes\" when the client comes back after a lost connection to the table where it sat: "
            "the server answers \"yes\" only while it still holds the account's seat there (the "
            "player then takes it back by the usual entry), and \"no\" without holding a new one "
            "when the seat was given up; the client then says so and shows the menu. Unfilled "
            "(null) for every other seat check." },
        { "CurrPlay.TimeBank",
            "the seconds of time bank that the player whose turn it is gets once the `Timer` runs "
            "out (once per hand per player; 0 when spent). The seat's ring shows it after the turn "
            "time in its own colour, and the server acts for the player only when it is up too." },
        { "StartPlay.MinRaise",
            "the smallest raise the server accepts from the player whose turn begins, in chips added "
            "(never more than the player's stack); the raise panel starts there." },
        { "SitOut",
            "sitting out: the request, from a seated player, with `SitOut` \"yes\" sits out from the next "
            "hand on (the "
            "running hand plays on), \"no\" comes back; `ID` and `Room` are the player's own. A "
            "player who sits out keeps the seat but is not dealt in and posts no blinds. The push of "
            "the same name tells the whole table when a seat starts sitting out (`SitOut` 1) or is "
            "back (0): the seat shows \"Sitting out\" while it is not dealt in, and the local "
            "player's button turns from \"Sit out next hand\" to \"I'm back\". After a number of "
            "hands sat out (a server option) the server stands the player up with \"StandUp\" and "
            "\"PlayerLeave\". The client offers sitting out only when the join events carry "
            "`SitOut`." },
        { "PlayerJoinResponseData.SitOut",
            "1 when the player sits out, 0 when not; absent from a server that offers no sitting "
            "out." },
        { "StandUp",
            "to the player alone, before the \"PlayerLeave\" of its seat: the server stood the "
            "player up, `Reason` \"sat-out\" after sitting out `Hands` hands. The client says so "
            "in a toast." },
    };

    QString purposeOf(const QString &name)
    {
        for (const Purpose &p : extensionPurposes)
            if (text(p.name) == name)
                return text(p.what);
        return QStringLiteral("(undocumented)");
    }

    template<typename R> QString argumentOf(std::string_view record)
    {
        if constexpr (std::is_same_v<R, NoArgumentOrEmptyText>)
            return QStringLiteral("none, or the text \"{}\"");
        else if constexpr (std::is_same_v<R, EmptyText>)
            return QStringLiteral("the text \"{}\"");
        else if constexpr (std::is_same_v<R, NoRecord>)
            return QStringLiteral("none");
        else
            return QStringLiteral("[%1](#%2)").arg(code(record), text(record).toLower());
    }

    /// One section per record, in order of first appearance.
    class RecordSections
    {
    public:
        enum Direction { Sent, Received };

        template<typename R> void add(std::string_view record, Direction direction, std::string_view event)
        {
            if constexpr (Record<R>) {
                const QString name = text(record);
                qsizetype at = names_.indexOf(name);
                if (at < 0) {
                    at = names_.size();
                    names_.append(name);
                    uses_.append(std::array<QStringList, 2> {});
                    tables_.append(table<R>(name));
                }
                uses_[at][direction].append(quoted(event));
            }
        }

        [[nodiscard]] QString markdown() const
        {
            QString out;
            for (qsizetype i = 0; i < names_.size(); ++i) {
                QStringList uses;
                if (!uses_[i][Sent].isEmpty())
                    uses.append(QStringLiteral("Sent with ") + uses_[i][Sent].join(QStringLiteral(", ")));
                if (!uses_[i][Received].isEmpty())
                    uses.append(
                        (uses.isEmpty() ? QStringLiteral("Received with ") : QStringLiteral("received with "))
                        + uses_[i][Received].join(QStringLiteral(", ")));
                out += QStringLiteral("### %1\n\n%2.\n\n%3\n")
                           .arg(names_[i], uses.join(QStringLiteral("; ")), tables_[i]);
            }
            return out;
        }

        struct ExtensionField
        {
            QString name;
            QString type;
        };
        [[nodiscard]] const QList<ExtensionField> &extensionFields() const { return extensionFields_; }

    private:
        template<typename R> QString table(const QString &name)
        {
            QString table = QStringLiteral("| # | Field | Type |\n|---|---|---|\n");
            int n = 0;
            forEachField<R>([&](const auto &field) {
                table += QStringLiteral("| %1 | %2 | %3%4 |\n")
                             .arg(++n)
                             .arg(code(field.key), text(fieldTypeName(field.type)),
                                 field.extension ? QStringLiteral(" (ours)") : QString());
                if (field.extension)
                    extensionFields_.append(
                        { name + QLatin1Char('.') + text(field.key), text(fieldTypeName(field.type)) });
            });
            return n == 0 ? QStringLiteral("No fields: the object is empty.\n") : table;
        }

        QStringList names_;
        QList<std::array<QStringList, 2>> uses_;
        QStringList tables_;
        QList<ExtensionField> extensionFields_;
    };

    const char *const kIntro = R"(# Wire protocol

<!-- Generated by felt_protocol_doc from client/src/wire (catalogue.h and the record
headers). Do not edit by hand: rebuild and run `felt_protocol_doc docs/protocol.md docs/protocol.json`. -->

The client and the game server talk over one Socket.IO connection (WebSocket transport,
path "/socket.io"). Every message is a named event on the default namespace; there are no
acknowledgements.

**Requests.** The client sends an event with exactly one argument: the JSON text of the
event's record, sent as a JSON *string*, which the server parses itself. The text is
compact (no white space between tokens), holds one object whose keys are the record's
fields in the order listed below, and writes every field: an unfilled text or array is
`null`, which is distinct from the empty text `""`. Many numbers travel as decimal text in
requests (identifiers, rooms, seats, levels, amounts to bet). Two requests deviate:
"StartGame" is sent with no argument (the join button) or with the text "{}" (the
automatic start), and "PlayerDetails" with the text "{}".

**Replies and pushes.** The server never answers in place: each reply is an event of its
own, often with the request's name, handled by its own handler. A received event's first
argument is its record as a JSON object (further arguments are ignored); events without a
record may carry no argument. A list (friends, messages, leaderboard rows, lobby tables,
reward rows) arrives as one event per entry.

**Reading a record.** Each key fills the field of that name, spelt exactly or else with
letter case ignored; keys that name no field are ignored; fields without a key keep their
defaults (0, false, unfilled). A number read into a text field gives its decimal text; a
text of decimal digits read into a number field gives that number; null leaves a text or
array unfilled. The whole record fails (the handler gets none and the failure is logged)
on null or true/false for a number, an object or array for a text or number, a text that
is not a number for a number, and a fraction or a value out of range for an int32 or
int64 field.

Field types: text (JSON string), int32 and int64 (JSON numbers; chip amounts are int64),
bool (true or false), int32 array (JSON array of int32). Event names are matched exactly,
letter case included; "AlreadyRegisterd", "verifyAvatar", "writeLevelReward",
"Update_Level_XP" and "Update_Name" are spelt as the protocol spells them. Entries marked
*ours* are extensions that our client and server add to the original protocol.
)";

    // What the connection does on its own; kept here so that it stays with the rest of the
    // generated page.
    const char *const kConnection = R"(## The connection and its disconnect reasons

The client speaks Engine.IO 4 and Socket.IO 5 over WebSocket only
(`/socket.io/?EIO=4&transport=websocket`). It answers each ping of the server at once and
never pings itself; a server that sends no ping for its pingInterval + pingTimeout (both
from the server's open packet) is taken as gone. Each connection is a new Socket.IO
session with a new id, so the client sends "AppInfo" again after every reconnection.

When a session ends, the client gives one of these reasons and then tries again or stays
closed:

| Reason | What happened | Then |
|---|---|---|
| transport close | the server closed the WebSocket or the TCP connection, or sent an Engine.IO close packet (a restart, a crash, a graceful shutdown) | reconnects |
| transport error | the WebSocket failed: a network error, a TLS failure, an incoming message over 1 MiB | reconnects |
| ping timeout | no ping from the server for pingInterval + pingTimeout | reconnects |
| parse error | a frame that is not Engine.IO or Socket.IO | reconnects |
| io server disconnect | the server sent a Socket.IO DISCONNECT packet (`41`): an operator's kick, a sign-in on another device, a server that sheds load | reconnects, exactly as after the losses above (Socket.IO's own clients leave this to the application) |
| io client disconnect | the client ended the session itself, sending `41` | stays closed |

Reconnection: attempts are numbered from 1 and there are at most 10. Attempt n waits
1 s · 2^(n-1), moved up or down at random by up to half of itself and never more than
5 s: about 0.5-1.5 s, 1-3 s, 2-5 s, then 4-5 s and 5 s. An attempt that has not received
the server's CONNECT reply within 20 s fails. The count starts again from 1 only once a
session has stayed up for 30 s, so a server that accepts and at once ends every session
uses up the attempts just as a server that cannot be reached. While reconnecting the
client shows "Reconnecting n"; when the tenth attempt begins it shows the connection-error
dialog. A CONNECT_ERROR reply (`44`), or a CONNECT reply without a session id (an older
Socket.IO protocol), is reported as an error and not retried. A request made while the
connection is down is dropped, never sent later.
)";

    // How the server keeps seats across sockets: behaviour, not records, so it is written here.
    const char *const kSeats = R"(## Seats across sockets and reconnections

An account holds at most one seat, whichever of its sockets asks. "CheckSeatRoom" gives up a
seat the account held by an earlier check at another table, and answers "no" while another of
its sockets sits at another table; "PlayerJoin" is answered "RoomFull" and "PlayerLeave" while
the account sits or holds a seat elsewhere.

**Taking a seat back.** The usual entry ("CheckSeatRoom", "StartGame", "Room", "PlayerJoin")
from any socket of an account that sits at that table moves the seat to that socket, during a
hand too. The server then sends, in this order:

1. "YOU" with the seat, `Wait` 0 when the player is dealt into the running hand (1 when not);
2. "PlayerJoin" for every seat in the hand and "WatchPlayerJoin" for every seat waiting;
3. during a hand, what the table has been shown of it: "BlindBet" (the dealer and the blinds),
   "PassCard" (the player's own two cards,
   every other value "-1"); "CenterCardOpen" for each street opened, with its `Cards` and the
   pot in `PotValue` (before the flop one "CenterCardOpen" with `CenterCardValue` 0 and empty
   `Cards`, which opens no card and carries the pot); "ChipsUpdate" with each dealt-in seat's
   stack; "FOLD" for each seat that folded; and while a turn is open "StartPlay" and "CurrPlay"
   with the seconds left.

Nothing is sent that the table has not been shown. The player then acts as usual.

**Coming back after a lost connection.** A client that loses its connection while seated keeps
the table on screen under "Reconnecting...". Once it is signed in again it does not go to the
menu: it sends "CheckSeatRoom" for that table with `Rejoin` "yes" and, on "yes", goes straight
on with the entry above, which resets its table and draws the hand again from what the server
sends: the seats, the dealer, its cards, the board, the pot, the folds, whose turn it is and the
timer. On "no" it shows the toast "Your seat was given up while you were away." and the menu.
A server without the extension ignores `Rejoin`: the client then takes a free seat at the same
table as a newcomer, or hears "no" when the table is full.

**A dropped socket.** When the socket holding a seat closes (or socket.io's ping times out),
the seat is held for a grace time (60 seconds by default; the server's `--seat-grace-ms`):
the turn timer checks or folds for the player, no new hand deals them in, and the entry above
takes the seat back. When the time is up the player stands up; the room is sent "PlayerLeave".
)";

    // The list is written by hand rather than through QJsonDocument so that its keys keep
    // their order and each event and field stays on one line (a change reads as one line).
    QString jsonText(std::string_view s)
    {
        QString out = QStringLiteral("\"");
        for (const char c : s) {
            if (c == '"' || c == '\\')
                out += QLatin1Char('\\');
            out += QLatin1Char(c);
        }
        return out + QLatin1Char('"');
    }

    QString jsonBool(bool b)
    {
        return b ? QStringLiteral("true") : QStringLiteral("false");
    }

    /// How a request's argument travels: a record's JSON text, or one of the two deviations.
    template<typename R> std::string_view argumentKind()
    {
        if constexpr (std::is_same_v<R, NoArgumentOrEmptyText>)
            return "none-or-empty-text";
        else if constexpr (std::is_same_v<R, EmptyText>)
            return "empty-text";
        else if constexpr (std::is_same_v<R, NoRecord>)
            return "none";
        else
            return "record";
    }

    /// Each record's fields as JSON lines, in order of first appearance.
    class RecordList
    {
    public:
        template<typename R> void add(std::string_view record)
        {
            if constexpr (Record<R>) {
                const QString name = text(record);
                if (names_.contains(name))
                    return;
                QStringList fields;
                forEachField<R>([&](const auto &field) {
                    fields.append(QStringLiteral("      {\"field\": %1, \"type\": %2, \"extension\": %3}")
                                      .arg(jsonText(field.key), jsonText(fieldTypeName(field.type)),
                                          jsonBool(field.extension)));
                });
                names_.append(name);
                entries_.append(fields.isEmpty()
                        ? QStringLiteral("    %1: []").arg(jsonText(record))
                        : QStringLiteral("    %1: [\n%2\n    ]")
                              .arg(jsonText(record), fields.join(QStringLiteral(",\n"))));
            }
        }

        [[nodiscard]] QString json() const { return entries_.join(QStringLiteral(",\n")); }

    private:
        QStringList names_;
        QStringList entries_;
    };

    template<typename R> QString recordName(std::string_view record)
    {
        if constexpr (Record<R>)
            return jsonText(record);
        else
            return QStringLiteral("null");
    }

} // namespace

QString protocolList()
{
    RecordList records;
    QStringList requests;
    forEachRequestEvent([&](auto tag) {
        using Tag = decltype(tag);
        const RequestEventInfo &row = Tag::info;
        requests.append(QStringLiteral(
            "    {\"event\": %1, \"record\": %2, \"argument\": %3, \"sender\": %4, \"extension\": %5}")
                            .arg(jsonText(row.name), recordName<typename Tag::Record>(row.record),
                                jsonText(argumentKind<typename Tag::Record>()),
                                jsonText(subsystemName(row.sender)), jsonBool(row.extension)));
        records.add<typename Tag::Record>(row.record);
    });
    QStringList received;
    forEachReceivedEvent([&](auto tag) {
        using Tag = decltype(tag);
        const ReceivedEventInfo &row = Tag::info;
        received.append(QStringLiteral(
            "    {\"event\": %1, \"record\": %2, \"owner\": %3, \"mode\": %4, \"extension\": %5}")
                            .arg(jsonText(row.name), recordName<typename Tag::Record>(row.record),
                                jsonText(subsystemName(row.owner)), jsonText(dispatchModeName(row.mode)),
                                jsonBool(row.extension)));
        records.add<typename Tag::Record>(row.record);
    });
    const QString sep = QStringLiteral(",\n");
    return QStringLiteral(
        "{\n"
        "  \"about\": \"Generated by felt_protocol_doc from client/src/wire (catalogue.h and the "
        "record headers), with docs/protocol.md. Do not edit by hand.\",\n"
        "  \"requests\": [\n%1\n  ],\n"
        "  \"received\": [\n%2\n  ],\n"
        "  \"records\": {\n%3\n  }\n"
        "}\n")
        .arg(requests.join(sep), received.join(sep), records.json());
}

QString protocolDocument()
{
    RecordSections records;

    QString requests = QStringLiteral("## Requests (client to server)\n\n"
                                      "| Event | Argument | Sent by |\n|---|---|---|\n");
    forEachRequestEvent([&](auto tag) {
        using Tag = decltype(tag);
        const RequestEventInfo &row = Tag::info;
        requests += QStringLiteral("| %1%2 | %3 | %4 |\n")
                        .arg(quoted(row.name), row.extension ? QStringLiteral(" *ours*") : QString(),
                            argumentOf<typename Tag::Record>(row.record), text(subsystemName(row.sender)));
        records.add<typename Tag::Record>(row.record, RecordSections::Sent, row.name);
    });

    QString received = QStringLiteral(
        "## Received events (server to client)\n\n"
        "The dispatch table: the handler of the owning subsystem is called with the record. "
        "*routine*: the handler runs as a timed routine over several frames; *silent*: the "
        "keep-alive, handled without a log line; *ignored*: nothing happens. A name not listed "
        "is logged as unhandled.\n\n"
        "| Event | Record | Handler | Owner | Dispatch |\n|---|---|---|---|---|\n");
    forEachReceivedEvent([&](auto tag) {
        using Tag = decltype(tag);
        const ReceivedEventInfo &row = Tag::info;
        const QString handler
            = row.mode == DispatchMode::ignored ? QStringLiteral("(none)") : code(row.handler);
        received += QStringLiteral("| %1%2 | %3 | %4 | %5 | %6 |\n")
                        .arg(quoted(row.name), row.extension ? QStringLiteral(" *ours*") : QString(),
                            argumentOf<typename Tag::Record>(row.record), handler,
                            text(subsystemName(row.owner)), text(dispatchModeName(row.mode)));
        records.add<typename Tag::Record>(row.record, RecordSections::Received, row.name);
    });

    QString extensions = QStringLiteral("## Our extensions\n\n"
                                        "Requests, pushes and fields that our client and server add to the "
                                        "original protocol.\n\n");
    for (const RequestEventInfo &row : extensionRequestEvents)
        extensions += QStringLiteral("- Request %1 (%2): %3\n")
                          .arg(quoted(row.name), code(row.record), purposeOf(text(row.name)));
    for (const ReceivedEventInfo &row : extensionReceivedEvents)
        extensions
            += QStringLiteral("- Push %1 (%2, handled by %3): %4\n")
                   .arg(quoted(row.name), code(row.record), code(row.handler), purposeOf(text(row.name)));
    for (const auto &f : records.extensionFields())
        extensions += QStringLiteral("- Field `%1` (%2): %3\n").arg(f.name, f.type, purposeOf(f.name));

    QString doc = QString::fromLatin1(kIntro) + QLatin1Char('\n') + QString::fromUtf8(kConnection)
        + QLatin1Char('\n') + requests + QLatin1Char('\n') + received + QLatin1Char('\n') + extensions
        + QLatin1Char('\n') + QString::fromUtf8(kSeats) + QLatin1Char('\n') + QStringLiteral("## Records\n\n")
        + records.markdown();
    while (doc.endsWith(QStringLiteral("\n\n")))
        doc.chop(1);
    return doc;
}

} // namespace wire
