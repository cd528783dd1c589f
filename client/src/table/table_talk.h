#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/row_list.h"
#include "controls/text_input.h"
#include "controls/toggle.h"
#include "platform/routine.h"
#include "table/table_listener.h"

#include <QList>
#include <QSet>

class FrameLoop;
class Prefs;
class Profile;
class RequestSender;
class TableManager;
struct StartingValues;

/// @brief A bubble at one seat: what its player said (a line, or an emote's picture with its
/// words), shown for a few seconds. `spoken` is what assistive technology announces.
class TalkBubble : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *LineTxt MEMBER LineTxt CONSTANT)
    Q_PROPERTY(QString emote READ emote NOTIFY emoteChanged)
    Q_PROPERTY(QString spoken READ spoken NOTIFY spokenChanged)

public:
    explicit TalkBubble(QObject *owner = nullptr);

    /// Shows @p line (an emote by its code when @p emote is not empty) said by @p name.
    void say(const QString &name, const QString &line, const QString &emote);

    [[nodiscard]] QString emote() const { return emote_; }
    [[nodiscard]] QString spoken() const { return spoken_; }

    Label *LineTxt;
    /// The routine that hides the bubble again.
    RoutineHandle hideHandle;
    /// The account whose words the bubble shows.
    qint64 talker = 0;

Q_SIGNALS:
    void emoteChanged();
    void spokenChanged();

private:
    QString emote_;
    QString spoken_;
};

/// @brief One choice of the talk panel: a phrase or an emote, sent by its button.
class TalkChoiceRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *SendBtn MEMBER SendBtn CONSTANT)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(bool emote MEMBER emote CONSTANT)

public:
    explicit TalkChoiceRow(QObject *owner = nullptr);

    Button *SendBtn;
    QString code;
    bool emote = false;
};

/// @brief A player who talked at this table, with the switch that mutes them.
class TalkerRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *NameTxt MEMBER NameTxt CONSTANT)
    Q_PROPERTY(Toggle *MuteToggle MEMBER MuteToggle CONSTANT)

public:
    explicit TalkerRow(QObject *owner = nullptr);

    Label *NameTxt;
    Toggle *MuteToggle;
    qint64 id = 0;
};

/// @brief Table talk: quick phrases, emotes and short lines sent to the table, and what the
/// others say shown as a bubble at their seat for a few seconds.
///
/// What arrives is always shown as plain text, with control and direction characters taken
/// out. A muted player's lines are dropped; the mutes are kept per signed-in account
/// ("TalkMuted_" and the account's ID: the muted accounts' ids). With "TableTalk" 0 in the
/// preferences (the settings' switch) nothing is shown and the talk button hides.
class TableTalk : public Node, public TableListener
{
    Q_OBJECT
    Q_PROPERTY(Button *TalkBtn MEMBER TalkBtn CONSTANT)
    Q_PROPERTY(Node *TalkPanel MEMBER TalkPanel CONSTANT)
    Q_PROPERTY(Button *CloseBtn MEMBER CloseBtn CONSTANT)
    Q_PROPERTY(RowList *Phrases MEMBER Phrases CONSTANT)
    Q_PROPERTY(RowList *Emotes MEMBER Emotes CONSTANT)
    Q_PROPERTY(TextInput *LineField MEMBER LineField CONSTANT)
    Q_PROPERTY(Button *SendBtn MEMBER SendBtn CONSTANT)
    Q_PROPERTY(Label *TalkersTitle MEMBER TalkersTitle CONSTANT)
    Q_PROPERTY(RowList *Talkers MEMBER Talkers CONSTANT)
    Q_PROPERTY(QList<TalkBubble *> Bubbles MEMBER Bubbles CONSTANT)

public:
    struct Seams
    {
        TableManager &table;
        RequestSender &sender;
        const Profile &profile;
        const StartingValues &startingValues;
        Prefs &prefs;
        FrameLoop &loop;
    };

    /// How long a bubble stays, in seconds.
    static constexpr double bubbleSeconds = 4.0;
    /// The most players the mute list keeps for a table.
    static constexpr int maxTalkers = 8;

    explicit TableTalk(Seams seams);

    /// Whether table talk is on (the settings' switch; on when never set).
    [[nodiscard]] bool enabled() const;
    /// Follows the settings' switch: off closes the panel, hides the button and the bubbles.
    void setEnabled(bool on);

    void OpenPanel();
    void ClosePanel();
    /// Sends the phrase or emote @p code.
    void SendPhrase(const QString &code);
    /// Sends the line typed in LineField (trimmed, made plain, cut to the limit).
    void SendLine();

    [[nodiscard]] bool isMuted(qint64 id) const { return muted_.contains(id); }
    void setMuted(qint64 id, bool muted);

    /// @p text without what a plain line may not hold (control characters, line and
    /// paragraph separators, direction marks, embeddings, overrides and isolates), its white
    /// space trimmed, and cut to @p maxChars characters.
    [[nodiscard]] static QString plainLine(const QString &text, int maxChars = 60);

    // TableListener
    void talkHeard(const wire::TableTalk &record) override;

    Button *TalkBtn;
    Node *TalkPanel;
    Button *CloseBtn;
    RowList *Phrases;
    RowList *Emotes;
    TextInput *LineField;
    Button *SendBtn;
    Label *TalkersTitle;
    RowList *Talkers;
    /// One bubble per place round the table (0 is the local player's).
    QList<TalkBubble *> Bubbles;

private:
    void send(const QString &phrase, const QString &line);
    void noteTalker(qint64 id, const QString &name);
    void loadMutes();
    void saveMutes() const;
    [[nodiscard]] QString muteKey() const;
    Routine hideLater(TalkBubble *bubble);

    Seams seams_;
    QSet<qint64> muted_;
    /// The account whose mutes are loaded; 0 before the first.
    qint32 mutesOf_ = 0;
    /// The room whose talkers the list shows.
    qint32 talkersRoom_ = 0;
    // Not the node's own: a bubble hides on time even while the table is out of view.
    RoutineOwner timers_;
};
