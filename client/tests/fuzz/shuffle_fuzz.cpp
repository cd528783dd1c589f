// The deck of a "PassCard", from the payload to the card pictures: whatever the server
// sends, the deck keeps 52 entries and every entry names a picture.
#include "fuzz_support.h"
#include "table/shuffle.h"
#include "table/table_pictures.h"
#include "wire/convert_response.h"
#include "wire/reply_records.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = fuzz::text(data, size);
    // A bare deck and the same text as the record's field, through the record reader.
    QList<QString> shuffles { input };
    if (const auto record = wire::ConvertResponse<wire::PassCard>(input); record && record->Shuffle)
        shuffles << *record->Shuffle;
    static const TablePictures pictures = [] {
        TablePictures p;
        p.frontCardSprite = QStringLiteral("back");
        for (int i = 0; i < 52; ++i)
            p.cardSprites << QStringLiteral("card%1").arg(i);
        return p;
    }();
    for (const QString &shuffle : std::as_const(shuffles)) {
        QList<qint32> deck;
        Shuffle::ReadInto(shuffle, deck);
        if (deck.size() != 52)
            fuzz::fail("the deck does not hold 52 entries");
        for (const qint32 value : std::as_const(deck))
            if (pictures.cardFace(value).isEmpty())
                fuzz::fail("a deck entry names no picture");
    }
    return 0;
}
