/*
 * Builds the whole protocol text in memory as UTF-8 before touching its destination, then reports
 * a failed file through exit code 1.
 */
#include "wire/protocol_doc.h"

#include <QFile>
#include <cstdio>

// felt_protocol_doc [FILE]: writes the protocol document to FILE, or to stdout.
int main(int argc, char **argv)
{
    const QByteArray doc = wire::protocolDocument().toUtf8();
    if (argc < 2) {
        std::fwrite(doc.constData(), 1, std::size_t(doc.size()), stdout);
        return 0;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    // Truncate keeps the tail of a longer old document from surviving; a short write fails like a
    // failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(doc) != doc.size()) {
        std::fprintf(stderr, "felt_protocol_doc: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
