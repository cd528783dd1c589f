#include "wire/protocol_doc.h"

#include <QFile>
#include <cstdio>
#include <cstring>

namespace {

bool writeTo(const char *path, const QByteArray &text)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        std::fprintf(stderr, "felt_protocol_doc: cannot write %s\n", path);
        return false;
    }
    return true;
}

} // namespace

// felt_protocol_doc [FILE [LIST]]: writes the protocol document to FILE (or to stdout) and
// its machine-readable list to LIST; felt_protocol_doc --list prints the list.
int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        const QByteArray list = wire::protocolList().toUtf8();
        std::fwrite(list.constData(), 1, std::size_t(list.size()), stdout);
        return 0;
    }
    const QByteArray doc = wire::protocolDocument().toUtf8();
    if (argc < 2) {
        std::fwrite(doc.constData(), 1, std::size_t(doc.size()), stdout);
        return 0;
    }
    if (!writeTo(argv[1], doc))
        return 1;
    return argc < 3 || writeTo(argv[2], wire::protocolList().toUtf8()) ? 0 : 1;
}
