#pragma once

#include <array>
#include <string_view>

/// @brief One quick phrase or emote of table talk: the code that travels on the wire and the
/// words the table shows (for an emote, what a screen reader says of its picture).
struct TalkPhrase
{
    std::string_view code;
    std::string_view text;
    bool emote = false;
};

/// The phrases and emotes a player can send to the table, in the order the talk panel offers
/// them. The server keeps the same list in server/src/talk/table_talk.json; a test holds the
/// two equal.
inline constexpr std::array<TalkPhrase, 14> talkPhrases { {
    { "nice-hand", "Nice hand" },
    { "good-luck", "Good luck" },
    { "thanks", "Thanks" },
    { "well-played", "Well played" },
    { "unlucky", "Unlucky" },
    { "hello", "Hello" },
    { "thinking", "Let me think" },
    { "good-game", "Good game" },
    { "smile", "Smiles", true },
    { "laugh", "Laughs", true },
    { "wow", "Is amazed", true },
    { "sad", "Is sad", true },
    { "cool", "Plays it cool", true },
    { "angry", "Is angry", true },
} };

/// The longest line of free text, in characters (code points), as the server allows it.
inline constexpr int talkMaxChars = 60;
