/*
 * Turns the server's tournament records into label texts and opens or closes the information and
 * result panels. apply() rewrites the level, prizes and status from each state record, while
 * placed() adds one final place at a time. The two lean on each other's leftovers: apply() reads
 * the text placed() put in LastOutTxt, and placed() reads the status and player count apply()
 * stored. clear() empties the texts and hides the panel, and it also ends the constructor, so a
 * new panel stays hidden until the first apply().
 */
#include "table/sit_and_go_panel.h"

#include <algorithm>

namespace {

// A field the record lacks reads as an empty string. An absent status therefore matches none of
// the names compared in apply() and is shown like a running tournament.
QString text(const wire::Text &t)
{
    return t.value_or(QString());
}

} // namespace

// The children of InfoPanel and ResultPanel are made through those nodes, so both must be declared
// in the class before their buttons and labels. The panel keeps references to chips and roomExit,
// and both must outlive it.
SitAndGoPanel::SitAndGoPanel(Node *parent, const ChipFormats &chips, RoomExit &roomExit)
    : Node(parent)
    , LevelTxt(make<Label>("LevelTxt"))
    , NextLevelTxt(make<Label>("NextLevelTxt"))
    , BoardNoteTxt(make<Label>("BoardNoteTxt"))
    , PrizesTxt(make<Label>("PrizesTxt"))
    , StatusTxt(make<Label>("StatusTxt"))
    , PlacesTxt(make<Label>("PlacesTxt"))
    , LastOutTxt(make<Label>("LastOutTxt"))
    , InfoBtn(make<Button>("InfoBtn"))
    , InfoPanel(make<Node>("InfoPanel"))
    , InfoCloseBtn(InfoPanel->make<Button>("InfoCloseBtn"))
    , ResultPanel(make<Node>("ResultPanel"))
    , ResultTitle(ResultPanel->make<Label>("ResultTitle"))
    , ResultBody(ResultPanel->make<Label>("ResultBody"))
    , ResultWatchBtn(ResultPanel->make<Button>("ResultWatchBtn"))
    , ResultLeaveBtn(ResultPanel->make<Button>("ResultLeaveBtn"))
    , chips_(chips)
{
    setObjectName(QStringLiteral("sitAndGoPanel"));
    captioned(InfoBtn, QString());
    captioned(InfoCloseBtn, QStringLiteral("Close"));
    InfoBtn->onPress([this] { InfoPanel->setShown(true); });
    InfoCloseBtn->onPress([this] { InfoPanel->setShown(false); });
    captioned(ResultWatchBtn, QStringLiteral("Watch"));
    captioned(ResultLeaveBtn, QStringLiteral("Leave Table"));
    ResultWatchBtn->onPress([this] { ResultPanel->setShown(false); });
    ResultLeaveBtn->onPress([this, &roomExit] {
        ResultPanel->setShown(false);
        roomExit.ClickGotoLobby();
    });
    // Must stay last: it writes to the labels and hides the nodes made above.
    clear();
}

// The last digit picks the suffix, except for 11 to 13 in each hundred, which take "th": 21 gives
// "21st", but 12 gives "12th" and 112 gives "112th".
QString SitAndGoPanel::ordinal(qint32 place)
{
    const qint32 tens = place % 100;
    const char *suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(place) + QLatin1String(suffix);
}

QString SitAndGoPanel::blinds(qint64 small, qint64 big) const
{
    // Tournament blinds are small and read exactly; the compact form only once they are not.
    const auto amount = [this](qint64 chips) {
        // Each amount is judged alone, so 60000 and 120000 give "60000/" followed by the compact
        // form of 120000.
        return chips < 100'000 ? QString::number(chips) : chips_.compact(QString::number(chips));
    };
    return amount(small) + QLatin1Char('/') + amount(big);
}

void SitAndGoPanel::apply(const wire::SitAndGo &record)
{
    active_ = true;
    setShown(true);
    const QString status = text(record.Status);
    status_ = status;
    LevelTxt->setText(
        QStringLiteral("Level %1 · %2").arg(record.Level).arg(blinds(record.SmallBlind, record.BigBlind)));
    // A count of 1 or less, zero included, reads as "next hand"; 5 reads as "in 5 hands". A
    // finished tournament has no next increase, so the line is emptied.
    if (status == QLatin1String("finished"))
        NextLevelTxt->setText(QString());
    else if (record.HandsToNext <= 1)
        NextLevelTxt->setText(
            QStringLiteral("%1 next hand").arg(blinds(record.NextSmallBlind, record.NextBigBlind)));
    else
        NextLevelTxt->setText(QStringLiteral("%1 in %2 hands")
                                  .arg(blinds(record.NextSmallBlind, record.NextBigBlind))
                                  .arg(record.HandsToNext));
    QStringList prizes;
    // The position in the list is the place: "500,300,200" gives 1st 500, 2nd 300 and 3rd 200.
    // Skipping empty parts keeps an empty field from producing a "1st 0" entry.
    const QStringList amounts = text(record.Prizes).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList exact;
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        const qint64 amount = amounts[i].toLongLong();
        prizes << ordinal(qint32(i + 1)) + QLatin1Char(' ') + chips_.compact(QString::number(amount));
        exact << ordinal(qint32(i + 1)) + QLatin1Char(' ') + chips_.full(amount);
    }
    PrizesTxt->setText(
        prizes.join(QStringLiteral(" · ")), QStringLiteral("Prizes ") + exact.join(QStringLiteral(", ")));
    // For a finished tournament the winner is recognised by the "Winner" prefix that placed()
    // writes into LastOutTxt, so the prefix must stay the same in both places. A shared first
    // place is written as "Out: …" and ends here as "Tournament over".
    if (status == QLatin1String("registering"))
        StatusTxt->setText(record.StartsIn > 0
                ? QStringLiteral("%1 of %2 seated · bots in %3 s")
                      .arg(record.Players)
                      .arg(record.Seats)
                      .arg(record.StartsIn)
                : QStringLiteral("%1 of %2 seated").arg(record.Players).arg(record.Seats));
    else if (status == QLatin1String("starting"))
        StatusTxt->setText(QStringLiteral("Starting…"));
    else if (status == QLatin1String("finished"))
        StatusTxt->setText(LastOutTxt->text().startsWith(QLatin1String("Winner"))
                ? LastOutTxt->text()
                : QStringLiteral("Tournament over"));
    else if (!LastOutTxt->text().isEmpty())
        StatusTxt->setText(QStringLiteral("%1 left · %2").arg(record.Players).arg(LastOutTxt->text()));
    else
        StatusTxt->setText(QStringLiteral("%1 of %2 left").arg(record.Players).arg(record.Seats));
    // Kept for placed(), whose record is not read for a count of the players left.
    players_ = record.Players;
    InfoBtn->label()->setText(LevelTxt->text());
    // In the last branch below only "starting" still makes this true, and the board then shows
    // "Starting…". Otherwise it shows the next increase, which is empty once finished.
    const bool waiting = status == QLatin1String("registering") || status == QLatin1String("starting");
    // The board is narrow: while players register it says who is seated in short; the sheet
    // keeps the whole sentence.
    if (status == QLatin1String("registering"))
        BoardNoteTxt->setText(record.StartsIn > 0
                ? QStringLiteral("%1/%2 · bots in %3 s")
                      .arg(record.Players)
                      .arg(record.Seats)
                      .arg(record.StartsIn)
                : QStringLiteral("%1/%2 seated").arg(record.Players).arg(record.Seats));
    else
        BoardNoteTxt->setText(waiting ? StatusTxt->text() : NextLevelTxt->text());
}

void SitAndGoPanel::placed(const wire::SitAndGoPlace &record, qint64 you)
{
    const auto same = [&](const wire::SitAndGoPlace &p) { return p.Id == record.Id; };
    // The first record for an account stands. A repeated one changes nothing, so it cannot list a
    // player twice or reopen a result panel the player has closed.
    if (std::any_of(places_.cbegin(), places_.cend(), same))
        return;
    places_.append(record);
    showPlaces();
    LastOutTxt->setText(record.Place == 1 && record.Shared <= 1
            ? QStringLiteral("Winner: %1").arg(text(record.Name))
            : QStringLiteral("Out: %1 (%2)").arg(text(record.Name), ordinal(record.Place)));
    // The board's last line: who is left and who went out last.
    if (status_ == QLatin1String("running"))
        StatusTxt->setText(QStringLiteral("%1 left · %2").arg(players_).arg(LastOutTxt->text()));
    else if (record.Place == 1)
        StatusTxt->setText(LastOutTxt->text());
    // Everything above is for any player; the result panel below opens just for the local one.
    if (record.Id != you)
        return;
    myPlace_ = record.Place;
    myPrize_ = record.Prize;
    // A shared first place is not a win: place 1 shared by 2 reads "You finished 1st (shared by
    // 2)".
    const bool won = record.Place == 1 && record.Shared <= 1;
    ResultTitle->setText(won ? QStringLiteral("You won the Sit & Go!")
            : record.Shared > 1
            ? QStringLiteral("You finished %1 (shared by %2)").arg(ordinal(record.Place)).arg(record.Shared)
            : QStringLiteral("You finished %1").arg(ordinal(record.Place)));
    ResultBody->setText(record.Prize > 0 ? QStringLiteral("Prize: %1").arg(chips_.full(record.Prize))
                                         : QStringLiteral("No prize this time."));
    // Closed first so that the result does not appear together with an open information panel.
    InfoPanel->setShown(false);
    ResultPanel->setShown(true);
}

void SitAndGoPanel::showPlaces()
{
    // Sorts a copy, so places_ keeps the order of arrival. The stable sort leaves players who
    // share a place in that order too.
    QList<wire::SitAndGoPlace> best = places_;
    std::stable_sort(best.begin(), best.end(),
        [](const wire::SitAndGoPlace &a, const wire::SitAndGoPlace &b) { return a.Place < b.Place; });
    QStringList lines;
    QStringList exact;
    for (const wire::SitAndGoPlace &p : best) {
        const QString head = ordinal(p.Place) + QLatin1Char(' ') + text(p.Name);
        lines << (p.Prize > 0 ? head + QStringLiteral(" · ") + chips_.compact(QString::number(p.Prize))
                              : head);
        exact << (p.Prize > 0 ? head + QStringLiteral(" · ") + chips_.full(p.Prize) : head);
    }
    PlacesTxt->setText(lines.join(QLatin1Char('\n')), exact.join(QLatin1Char('\n')));
}

void SitAndGoPanel::clear()
{
    active_ = false;
    status_.clear();
    myPlace_ = 0;
    myPrize_ = 0;
    // Must be emptied between tournaments, because placed() drops any account already in this
    // list.
    places_.clear();
    // LastOutTxt is more than display: apply() reads it back, so a name left here would turn up in
    // the next tournament's status line.
    for (Label *label : { LevelTxt, NextLevelTxt, BoardNoteTxt, PrizesTxt, StatusTxt, PlacesTxt, LastOutTxt,
             ResultTitle, ResultBody })
        label->setText(QString());
    InfoBtn->label()->setText(QString());
    InfoPanel->setShown(false);
    ResultPanel->setShown(false);
    setShown(false);
}
