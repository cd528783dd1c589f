/*
 * Sends a player's quick phrases, emotes and typed lines to the table and shows what arrives as
 * bubbles at the seats. Outgoing words run from a button or the text field through SendPhrase or
 * SendLine into send, which leaves showing them to the record that comes back through talkHeard.
 * That method cleans the text, lists the talker, drops muted accounts and starts the timer that
 * hides the bubble. The mute set is shared by the panel's switches and talkHeard, and loadMutes
 * has to run before it is read or changed, because it belongs to the signed-in account.
 */
#include "table/table_talk.h"

#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "contracts/starting_values.h"
#include "contracts/static_strings.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "table/table_layout.h"
#include "table/table_manager.h"
#include "table/talk_phrases.h"

#include <QStringList>
#include <algorithm>

namespace {

// The length goes along because a string_view need not end in a null character.
QString latin1(std::string_view s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// Looks up a code for both directions, sending and hearing. The result points into the constant
// phrase array, so it stays valid; an unknown code gives null, which callers must check.
const TalkPhrase *phraseOf(const QString &code)
{
    for (const TalkPhrase &p : talkPhrases)
        if (code == latin1(p.code))
            return &p;
    return nullptr;
}

// What a plain line of talk may not hold: controls, separators, and every mark that changes
// the direction of the text after it (a name or line could otherwise turn a bubble round).
bool forbidden(char32_t c)
{
    // Line breaks and tabs fall under the first range and vanish without leaving a space. U+FFFD
    // is what toUcs4 puts in place of a broken surrogate, so broken text goes too.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f
        || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0xfeff || c == 0xfffe
        || c == 0xffff || c == 0xfffd;
}

} // namespace

TalkBubble::TalkBubble(QObject *owner)
    : Node(owner)
    , LineTxt(make<Label>("LineTxt"))
{ }

// The signals fire only on a real change, so the same words said twice by one player do not emit
// spokenChanged again. With a name the spoken text reads "Ann: Nice hand"; without one it is the
// line alone.
void TalkBubble::say(const QString &name, const QString &line, const QString &emote)
{
    LineTxt->setText(line);
    if (emote_ != emote) {
        emote_ = emote;
        Q_EMIT emoteChanged();
    }
    const QString spoken = name.isEmpty() ? line : name + QStringLiteral(": ") + line;
    if (spoken_ != spoken) {
        spoken_ = spoken;
        Q_EMIT spokenChanged();
    }
    setShown(true);
}

TalkChoiceRow::TalkChoiceRow(QObject *owner)
    : Node(owner)
    , SendBtn(make<Button>("SendBtn"))
{ }

TalkerRow::TalkerRow(QObject *owner)
    : Node(owner)
    , NameTxt(make<Label>("NameTxt"))
    , MuteToggle(make<Toggle>("MuteToggle"))
{ }

// Members are built in the order the header declares them, so TalkPanel must stay declared ahead
// of the controls it makes.
TableTalk::TableTalk(Seams seams)
    : Node(seams.table.tableRoot)
    , TalkBtn(captioned(make<Button>("TalkBtn"), QStringLiteral("Table Talk")))
    , TalkPanel(make<Node>("TalkPanel"))
    , CloseBtn(captioned(TalkPanel->make<Button>("CloseBtn"), QStringLiteral("Close")))
    , Phrases(new RowList(TalkPanel->make<Node>("PhrasesContent")))
    , Emotes(new RowList(TalkPanel->make<Node>("EmotesContent")))
    , LineField(TalkPanel->make<TextInput>("LineField"))
    , SendBtn(captioned(TalkPanel->make<Button>("SendBtn"), QStringLiteral("Send")))
    , TalkersTitle(TalkPanel->make<Label>("TalkersTitle"))
    , Talkers(new RowList(TalkPanel->make<Node>("TalkersContent")))
    , seams_(seams)
{
    setObjectName(QStringLiteral("TableTalk"));
    setParentNode(seams.table.tableRoot);
    TalkPanel->setShown(false);
    LineField->setPlaceholder(QStringLiteral("Say something"));
    LineField->setMaxLength(talkMaxChars);
    TalkersTitle->setText(QStringLiteral("Mute players"));
    TalkersTitle->setShown(false);
    for (const TalkPhrase &p : talkPhrases) {
        auto *row = (p.emote ? Emotes : Phrases)->add<TalkChoiceRow>();
        row->code = latin1(p.code);
        row->emote = p.emote;
        captioned(row->SendBtn, latin1(p.text));
        // The handler keeps its own copy of the code, not a pointer to the row.
        row->SendBtn->onPress([this, code = row->code] { SendPhrase(code); });
    }
    const TableLayout &layout = TableLayout::standard();
    // Bubbles are appended in place order because talkHeard uses the local seat as the index into
    // this list.
    for (int place = 0; place < TableManager::seatCount; ++place) {
        auto *bubble = make<TalkBubble>(QStringLiteral("TalkBubble%1").arg(place));
        bubble->setPosition(layout.seat(place).talk);
        bubble->setShown(false);
        Bubbles.append(bubble);
    }
    TalkBtn->onPress([this] { TalkPanel->shown() ? ClosePanel() : OpenPanel(); });
    CloseBtn->onPress([this] { ClosePanel(); });
    SendBtn->onPress([this] { SendLine(); });
    LineField->onSubmit([this](const QString &) { SendLine(); });
    TalkBtn->setShown(enabled());
}

// A value other than 1 counts as off.
bool TableTalk::enabled() const
{
    return seams_.prefs.getInt(StaticStrings::KEY_TABLE_TALK, 1) == 1;
}

// Changes only what is on screen and does not store the preference, which enabled() reads afresh
// on each call.
void TableTalk::setEnabled(bool on)
{
    TalkBtn->setShown(on);
    if (on)
        return;
    ClosePanel();
    for (TalkBubble *bubble : Bubbles) {
        bubble->hideHandle.stop();
        bubble->setShown(false);
    }
}

void TableTalk::OpenPanel()
{
    if (!enabled())
        return;
    loadMutes();
    TalkPanel->setShown(true);
}

void TableTalk::ClosePanel()
{
    TalkPanel->setShown(false);
}

void TableTalk::SendPhrase(const QString &code)
{
    if (!phraseOf(code))
        return;
    send(code, QString());
    ClosePanel();
}

// A line with nothing left after cleaning is not sent, and the panel stays open with the text in
// place.
void TableTalk::SendLine()
{
    const QString line = plainLine(LineField->text(), talkMaxChars);
    if (line.isEmpty())
        return;
    send(QString(), line);
    LineField->setText(QString());
    ClosePanel();
}

// Callers fill one of the two arguments and leave the other empty; the empty one stays unset in
// the record.
void TableTalk::send(const QString &phrase, const QString &line)
{
    if (!enabled())
        return;
    wire::TableTalkData record;
    record.ID = QString::number(seams_.profile.myPlayerData().ID);
    record.Room = QString::number(seams_.startingValues.room);
    if (!phrase.isEmpty())
        record.Phrase = phrase;
    if (!line.isEmpty())
        record.Line = line;
    seams_.sender.send(record);
}

QString TableTalk::plainLine(const QString &text, int maxChars)
{
    QString out;
    int count = 0;
    // Counts code points, not UTF-16 units, so an emoji outside the basic plane is never cut in
    // half. Dropped characters do not use up the limit, but leading spaces do, as trimming comes
    // last: two spaces and "hi" with a limit of 3 give "h".
    for (const char32_t c : text.toUcs4()) {
        if (forbidden(c))
            continue;
        if (count == maxChars)
            break;
        out.append(QString::fromUcs4(&c, 1));
        ++count;
    }
    return out.trimmed();
}

QString TableTalk::muteKey() const
{
    return QStringLiteral("TalkMuted_%1").arg(seams_.profile.myPlayerData().ID);
}

// Reads the stored mutes again only when the account has changed, so calling it often is cheap. A
// stored "7,12" becomes the ids 7 and 12; empty parts are skipped because toLongLong would turn
// them into id 0.
void TableTalk::loadMutes()
{
    const qint32 me = seams_.profile.myPlayerData().ID;
    if (me == mutesOf_)
        return;
    mutesOf_ = me;
    muted_.clear();
    for (const QString &id : seams_.prefs.getString(muteKey()).split(u',', Qt::SkipEmptyParts))
        muted_.insert(id.toLongLong());
    // Rows made under the previous account must show the new account's mutes. Setting them without
    // notice keeps setMuted from running and saving in the middle of the load.
    for (int i = 0; i < Talkers->count(); ++i)
        if (auto *row = Talkers->at<TalkerRow>(i))
            row->MuteToggle->setIsOnWithoutNotify(muted_.contains(row->id));
}

void TableTalk::saveMutes() const
{
    QList<qint64> ids(muted_.begin(), muted_.end());
    // A QSet has no fixed order; sorting makes the same mutes give the same stored string.
    std::sort(ids.begin(), ids.end());
    QStringList parts;
    for (const qint64 id : ids)
        parts.append(QString::number(id));
    seams_.prefs.setString(muteKey(), parts.join(u','));
    seams_.prefs.save();
}

void TableTalk::setMuted(qint64 id, bool muted)
{
    // Without this, a change made before the first load would be saved over the account's stored
    // mutes.
    loadMutes();
    if (muted == muted_.contains(id))
        return;
    if (muted)
        muted_.insert(id);
    else
        muted_.remove(id);
    saveMutes();
    // The change may not have come from the row's own switch, so the switch is brought in line
    // here.
    for (int i = 0; i < Talkers->count(); ++i)
        if (auto *row = Talkers->at<TalkerRow>(i); row && row->id == id)
            row->MuteToggle->setIsOnWithoutNotify(muted);
    if (muted)
        for (TalkBubble *bubble : Bubbles)
            if (bubble->talker == id)
                bubble->setShown(false);
}

void TableTalk::noteTalker(qint64 id, const QString &name)
{
    // The list shows the players who talked at this table, the latest first.
    if (seams_.startingValues.room != talkersRoom_) {
        talkersRoom_ = seams_.startingValues.room;
        Talkers->clear();
    }
    for (int i = 0; i < Talkers->count(); ++i)
        if (auto *row = Talkers->at<TalkerRow>(i); row && row->id == id) {
            row->NameTxt->setText(name);
            Talkers->move(i, 0);
            return;
        }
    // The last row is the one silent for longest. Dropping it leaves that player's mute in force,
    // since muted_ is kept apart from the rows.
    if (Talkers->count() == maxTalkers)
        Talkers->removeAt(maxTalkers - 1);
    auto *row = Talkers->add<TalkerRow>();
    row->id = id;
    row->NameTxt->setText(name);
    row->MuteToggle->setObjectName(QStringLiteral("Mute %1").arg(name));
    row->MuteToggle->setIsOnWithoutNotify(muted_.contains(id));
    row->MuteToggle->onChanged([this, id](bool on) { setMuted(id, on); });
    // A new row is added at the end, then moved to the front to keep the latest talker first.
    Talkers->move(Talkers->count() - 1, 0);
    TalkersTitle->setShown(true);
}

void TableTalk::talkHeard(const wire::TableTalk &record)
{
    if (!enabled())
        return;
    loadMutes();
    const QString name = plainLine(record.Name.value_or(QString()), 40);
    const bool own = record.Id == seams_.profile.myPlayerData().ID;
    // Runs ahead of the mute check so that a muted player stays in the list and can be unmuted. A
    // player without a usable name in seat 2 is listed as "Seat 3".
    if (!own)
        noteTalker(record.Id, name.isEmpty() ? QStringLiteral("Seat %1").arg(record.Seat + 1) : name);
    if (muted_.contains(record.Id))
        return;
    QString line;
    QString emote;
    // A phrase takes precedence over a line, and its words come from the local list, not from the
    // record.
    if (record.Phrase && !record.Phrase->isEmpty()) {
        const TalkPhrase *phrase = phraseOf(*record.Phrase);
        if (!phrase) {
            Log::info(QStringLiteral("Table talk: unknown phrase ") + plainLine(*record.Phrase, 32));
            return;
        }
        line = latin1(phrase->text);
        if (phrase->emote)
            emote = latin1(phrase->code);
    } else {
        line = plainLine(record.Line.value_or(QString()), talkMaxChars);
    }
    if (line.isEmpty())
        return;
    if (record.Seat < 0 || record.Seat >= TableManager::seatCount)
        return;
    // GetLocalSeat turns the server's seat into a place round this player's table; value() gives
    // null for a place without a bubble.
    TalkBubble *bubble = Bubbles.value(seams_.table.GetLocalSeat(record.Seat));
    if (!bubble)
        return;
    // The earlier timer must stop first, or it would cut the new words short: a bubble shown at 0
    // seconds and refilled at 3 would hide at 4 instead of 7.
    bubble->hideHandle.stop();
    bubble->talker = record.Id;
    bubble->say(own ? QStringLiteral("You") : name, line, emote);
    bubble->hideHandle = seams_.loop.start(hideLater(bubble), &timers_);
}

// Stopping the bubble's hideHandle during the wait means the last step does not run.
Routine TableTalk::hideLater(TalkBubble *bubble)
{
    co_await seconds(bubbleSeconds);
    bubble->setShown(false);
}
