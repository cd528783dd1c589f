/*
 * Parses the comma-separated deck into the caller's list, entry by entry, and logs each piece it
 * cannot use. A bad piece does not stop the loop, so the entries after it are still read.
 */
#include "table/shuffle.h"

#include "platform/log.h"

namespace Shuffle {

void ReadInto(const QString &shuffle, QList<qint32> &deck)
{
    constexpr int kDeck = 52;
    Log::info(QStringLiteral("[OnPassCardConnected] Raw Shuffle String: ") + shuffle);
    const QStringList pieces = shuffle.split(u',');
    Log::info(QStringLiteral("[OnPassCardConnected] Split Count: %1").arg(pieces.size()));
    // A short list is reported but still read: with 50 pieces, entries 0 to 49 are handled, and 50
    // and 51 keep their old values.
    if (pieces.size() < kDeck)
        Log::error(QStringLiteral("[OnPassCardConnected] WARNING: Expected 52 values but got %1")
                       .arg(pieces.size()));
    // Grown first, so that every index written below exists; a longer deck keeps its size.
    if (deck.size() < kDeck)
        deck.resize(kDeck);
    for (int index = 0; index < kDeck; ++index) {
        if (index >= pieces.size()) {
            Log::error(QStringLiteral("[OnPassCardConnected] Index %1: Missing value (array out of range)")
                           .arg(index));
            continue;
        }
        const QString piece = pieces[index].trimmed();
        if (piece.isEmpty()) {
            Log::error(QStringLiteral("[OnPassCardConnected] Index %1: Empty or null string").arg(index));
            continue;
        }
        bool ok = false;
        const qint32 value = piece.toInt(&ok, 10);
        if (ok)
            deck[index] = value;
        else
            Log::error(QStringLiteral("[OnPassCardConnected] Index %1: Failed to parse '%2' to int")
                           .arg(index)
                           .arg(piece));
    }
}

} // namespace Shuffle
