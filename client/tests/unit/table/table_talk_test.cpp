/*
 * Tests table talk from both ends: what the local player sends from the panel, and what the
 * bubbles show when the server relays a line. The fixture seats four players, hear() hands a
 * relayed record straight to the table, and the listening talk object turns it into a bubble at
 * the speaker's local place. Sent messages are read from the fake sender, mutes from the
 * preferences, and time passes only through steps(). A last test holds the client's phrase list
 * against the server's data file.
 */
#include "contracts/static_strings.h"
#include "table/talk_phrases.h"
#include "table_extras_fixture.h"
#include "wire/convert_response.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <string>

namespace {

class TableTalking : public ::testing::Test, protected TableExtrasFixture
{
protected:
    TableTalking()
    {
        // With the local player on server seat 2, seats 0, 1, 2 and 3 land on places 3, 4, 0 and
        // 1. The seat has to be set before the joins.
        table.SetYou(2, 0);
        for (qint32 seat : { 0, 1, 2, 3 })
            join(seat);
    }

    /// The server relays what seat @p seat (account @p id) said.
    void hear(qint32 seat, qint64 id, const char *name, const char *phrase, const char *line = nullptr)
    {
        wire::TableTalk record;
        record.Seat = seat;
        record.Id = id;
        record.Name = QString::fromUtf8(name);
        // A null argument leaves its field unset, so a record can carry a phrase, a line, or
        // neither.
        if (phrase)
            record.Phrase = QString::fromLatin1(phrase);
        if (line)
            record.Line = QString::fromUtf8(line);
        table.OnTableTalkConnected(record);
    }
    // Tests speak of server seats while Bubbles is indexed by local place. Pass a seat from 0 to
    // 4, as the result is used as an index unchecked.
    TalkBubble &bubbleOf(qint32 seat) { return *talk.Bubbles[table.GetLocalSeat(seat)]; }
    TalkChoiceRow *choice(RowList *list, const char *code)
    {
        // A row for which at() gives null is passed over, and null comes back when no row has the
        // code, so callers assert on the result first.
        for (int i = 0; i < list->count(); ++i)
            if (auto *row = list->at<TalkChoiceRow>(i); row && row->code == QLatin1String(code))
                return row;
        return nullptr;
    }

    TableTalk &talk = *extras.talk();
};

TEST_F(TableTalking, APhraseGoesToTheTableAndComesBackAsABubbleForFourSeconds)
{
    talk.TalkBtn->press();
    ASSERT_TRUE(talk.TalkPanel->shown());
    TalkChoiceRow *niceHand = choice(talk.Phrases, "nice-hand");
    ASSERT_NE(niceHand, nullptr);
    EXPECT_EQ(niceHand->SendBtn->accessibleName(), QStringLiteral("Nice hand"));
    niceHand->SendBtn->press();
    ASSERT_EQ(sender.sent.size(), 1);
    EXPECT_EQ(sender.sent[0].name, QStringLiteral("TableTalk"));
    // The whole text is compared, so the order of the fields counts too. Account and room travel
    // as strings, and the unused one of Phrase and Line is sent as null.
    EXPECT_EQ(
        sender.sent[0].text, QStringLiteral(R"({"ID":"42","Room":"7","Phrase":"nice-hand","Line":null})"));
    EXPECT_FALSE(talk.TalkPanel->shown()) << "sending closes the panel";

    hear(3, 900, "Bot Ada", "good-luck");
    TalkBubble &bubble = bubbleOf(3);
    EXPECT_TRUE(bubble.effectiveShown());
    EXPECT_EQ(bubble.LineTxt->text(), QStringLiteral("Good luck"));
    EXPECT_EQ(bubble.spoken(), QStringLiteral("Bot Ada: Good luck")) << "what a screen reader announces";
    EXPECT_EQ(bubble.emote(), QString());
    EXPECT_EQ(bubble.position(), TableLayout::standard().seat(table.GetLocalSeat(3)).talk);
    // The second line comes at 2.0 s. After 3.9 s more the first line's four seconds are long
    // over, so the bubble can be up only if its time restarted; at 4.1 s after the second line it
    // is gone.
    steps(2.0);
    // A second line restarts the bubble's time.
    hear(3, 900, "Bot Ada", nullptr, "shall we?");
    steps(3.9);
    EXPECT_TRUE(bubble.shown());
    EXPECT_EQ(bubble.LineTxt->text(), QStringLiteral("shall we?"));
    steps(0.2);
    EXPECT_FALSE(bubble.shown());

    // An emote shows its picture with its words; the own line comes back as "You".
    hear(2, 42, "Guest", "laugh");
    EXPECT_EQ(bubbleOf(2).emote(), QStringLiteral("laugh"));
    EXPECT_EQ(bubbleOf(2).LineTxt->text(), QStringLiteral("Laughs"));
    EXPECT_EQ(bubbleOf(2).spoken(), QStringLiteral("You: Laughs"));
    EXPECT_EQ(talk.Bubbles[0], &bubbleOf(2)) << "the local player's bubble is at place 0";

    // What the table cannot show is dropped: an unknown phrase, an empty line, a seat it has not.
    for (TalkBubble *b : talk.Bubbles)
        b->setShown(false);
    // The bubbles were hidden by hand first, so one that shows now can only come from these three.
    // The middle line holds just spaces and a direction mark, which clean down to nothing.
    hear(1, 901, "Bot Boole", "insult");
    hear(1, 901, "Bot Boole", nullptr, " \u202e ");
    hear(7, 901, "Bot Boole", "thanks");
    for (TalkBubble *b : talk.Bubbles)
        EXPECT_FALSE(b->shown());
}

TEST_F(TableTalking, ALineIsSentAndShownAsPlainTextWithinTheLimit)
{
    struct Case
    {
        const char *typed;
        const char *plain;
    };
    // Control characters and direction marks are removed without a space in their stead, so
    // "two\nlines" closes up to "twolines". Blanks are trimmed at the ends, and markup stays as
    // typed because it is shown literally.
    const Case cases[] = {
        { "  gg wp  ", "gg wp" },
        { "two\nlines\there", "twolineshere" },
        { "evil \u202egnirts\u202c end", "evil gnirts end" },
        { "iso\u2066late\u2069 \u200fmark\u061c", "isolate mark" },
        { "<b>bold</b> &amp;", "<b>bold</b> &amp;" },
        { "\u2028\u0085\u007f", "" },
        { "Ça va ? ♠♥ 好运 🂡", "Ça va ? ♠♥ 好运 🂡" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TableTalk::plainLine(QString::fromUtf8(c.typed)), QString::fromUtf8(c.plain));
    }
    // The limit counts characters, not UTF-16 units.
    const QString cards = QString::fromUtf8("🂡").repeated(70);
    // This card takes two UTF-16 units, so 70 of them are 140 units. Cutting by units would keep
    // half as many cards or split one in two. The limit has to stay at or below 70 for this check
    // to work.
    EXPECT_EQ(TableTalk::plainLine(cards, talkMaxChars), QString::fromUtf8("🂡").repeated(talkMaxChars));

    talk.OpenPanel();
    talk.LineField->setText(QStringLiteral("   "));
    talk.SendBtn->press();
    EXPECT_TRUE(sender.sent.isEmpty()) << "nothing to say sends nothing";
    EXPECT_TRUE(talk.TalkPanel->shown());
    talk.LineField->setText(QString::fromUtf8("nice \u202eriver\u202c, well played"));
    talk.SendBtn->press();
    ASSERT_EQ(sender.sent.size(), 1);
    // The direction marks are gone from the message itself, so cleaning happens before sending and
    // not just on display.
    EXPECT_EQ(sender.sent[0].text,
        QStringLiteral(R"({"ID":"42","Room":"7","Phrase":null,"Line":"nice river, well played"})"));
    EXPECT_EQ(talk.LineField->text(), QString());
    EXPECT_EQ(talk.LineField->maxLength(), talkMaxChars);

    // The speaker's name is cleaned like the line, as the spoken text below shows.
    hear(1, 901, "Bot \u202eBoole", nullptr, "<i>hi</i>\nthere");
    EXPECT_EQ(bubbleOf(1).LineTxt->text(), QStringLiteral("<i>hi</i>there"));
    EXPECT_EQ(bubbleOf(1).spoken(), QStringLiteral("Bot Boole: <i>hi</i>there"));
}

TEST_F(TableTalking, AMutedPlayerIsSilentForThisAccountOnlyAndStaysMuted)
{
    hear(1, 901, "Bot Boole", "hello");
    hear(3, 900, "Bot Ada", "hello");
    hear(2, 42, "Guest", "hello");
    ASSERT_EQ(talk.Talkers->count(), 2) << "the players who talked, not oneself";
    // The latest speaker is at the top: Ada spoke after Boole, so he is in row 1.
    auto *boole = talk.Talkers->at<TalkerRow>(1);
    ASSERT_NE(boole, nullptr);
    EXPECT_EQ(boole->NameTxt->text(), QStringLiteral("Bot Boole"));
    EXPECT_EQ(boole->MuteToggle->accessibleName().toLower(), QStringLiteral("mute bot boole"));
    boole->MuteToggle->setIsOn(true);
    EXPECT_FALSE(bubbleOf(1).shown()) << "muting hides what they said";
    // The key ends in the local account's id and the value holds the muted player's id, which is
    // what ties a mute to one account.
    EXPECT_EQ(prefs.getString(QStringLiteral("TalkMuted_42")), QStringLiteral("901"));
    // Longer than a bubble's four seconds, so Ada's "hello" has gone and the bubble checked for
    // her below is a new one.
    steps(5);
    hear(1, 901, "Bot Boole", "thanks");
    EXPECT_FALSE(bubbleOf(1).shown());
    // A muted player's line still moves their row to the top, although no bubble appears.
    EXPECT_EQ(talk.Talkers->at<TalkerRow>(0)->id, 901) << "still listed, to unmute";
    hear(3, 900, "Bot Ada", "thanks");
    EXPECT_TRUE(bubbleOf(3).shown());

    // The mute holds in a new session of the same account, and not for another account.
    TableTalk again({ table, sender, profile, startingValues, prefs, loop });
    // A second talk object on the same preferences stands in for a new session. It is a local
    // object, so it is taken off the table again before the test ends.
    table.addListener(&again);
    hear(1, 901, "Bot Boole", "thanks");
    EXPECT_FALSE(again.Bubbles[table.GetLocalSeat(1)]->shown());
    wire::PlayerData other;
    other.ID = 43;
    // Refilling the profile switches the account under a running session, and the next line must
    // already be judged by account 43's mutes.
    profile.fill(other);
    hear(1, 901, "Bot Boole", "thanks");
    EXPECT_TRUE(again.Bubbles[table.GetLocalSeat(1)]->shown());
    table.removeListener(&again);

    // Unmuting lets them speak again.
    other.ID = 42;
    // Back to account 42 before unmuting, since the change is stored under the current account's
    // key.
    profile.fill(other);
    talk.setMuted(901, false);
    EXPECT_EQ(prefs.getString(QStringLiteral("TalkMuted_42")), QString());
    hear(1, 901, "Bot Boole", "thanks");
    EXPECT_TRUE(bubbleOf(1).shown());
}

TEST_F(TableTalking, SwitchedOffInTheSettingsNothingIsShownOrSent)
{
    // A bubble must be up before the switch, or its absence afterwards would prove nothing.
    hear(1, 901, "Bot Boole", "hello");
    prefs.setInt(StaticStrings::KEY_TABLE_TALK, 0);
    talk.setEnabled(false);
    EXPECT_FALSE(talk.TalkBtn->shown());
    EXPECT_FALSE(bubbleOf(1).shown()) << "what showed goes";
    hear(3, 900, "Bot Ada", "hello");
    EXPECT_FALSE(bubbleOf(3).shown());
    // The calls bypass the hidden button, so opening and sending have to check the switch
    // themselves.
    talk.OpenPanel();
    EXPECT_FALSE(talk.TalkPanel->shown());
    talk.SendPhrase(QStringLiteral("thanks"));
    EXPECT_TRUE(sender.sent.isEmpty());

    prefs.setInt(StaticStrings::KEY_TABLE_TALK, 1);
    talk.setEnabled(true);
    EXPECT_TRUE(talk.TalkBtn->shown());
    hear(3, 900, "Bot Ada", "hello");
    EXPECT_TRUE(bubbleOf(3).shown());
}

// The server accepts the phrases of its own data file: both sides must offer the same ones.
TEST(TalkPhrases, MatchTheServersList)
{
    QFile file(QStringLiteral(FELT_SOURCE_DIR "/server/src/talk/table_talk.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QJsonObject server = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(server.value(QLatin1String("maxTextChars")).toInt(), talkMaxChars);
    QList<std::pair<QString, bool>> listed;
    // Phrases come first and emotes after them; talkPhrases must keep that order, because the
    // lists are compared index by index.
    for (const char *kind : { "phrases", "emotes" })
        for (const QJsonValue v : server.value(QLatin1String(kind)).toArray()) {
            // Code and text are joined, as in "nice-hand=Nice hand", so one comparison covers
            // both.
            const QJsonObject p = v.toObject();
            listed.append({ p.value(QLatin1String("code")).toString() + u'='
                    + p.value(QLatin1String("text")).toString(),
                std::string_view(kind) == "emotes" });
        }
    // Equal lengths are required before the loop, which indexes talkPhrases by the server list's
    // positions.
    ASSERT_EQ(listed.size(), qsizetype(talkPhrases.size()));
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const TalkPhrase &p = talkPhrases[std::size_t(i)];
        // The length is passed along, so the text need not end in a null character.
        const QString mine = QString::fromLatin1(p.code.data(), qsizetype(p.code.size())) + u'='
            + QString::fromLatin1(p.text.data(), qsizetype(p.text.size()));
        EXPECT_EQ(listed[i].first, mine);
        EXPECT_EQ(listed[i].second, p.emote) << mine.toStdString();
    }
}

} // namespace
