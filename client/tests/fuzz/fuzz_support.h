#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

/// What every fuzz target shares: one Qt application object, logging that writes nothing
/// (a target logs on almost every input, and writing it would slow the run tenfold), the
/// input as text, and the report of a broken invariant.
namespace fuzz {

inline void setUp()
{
    static int argc = 1;
    static char name[] = "felt-fuzz";
    static char *argv[] = { name, nullptr };
    // Kept for the whole run and never destroyed: Qt's globals outlive any static order.
    static auto *application = new QCoreApplication(argc, argv);
    Q_UNUSED(application);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

[[nodiscard]] inline QString text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

/// A broken invariant is a finding like a crash: abort, so that the fuzzer keeps the input.
[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace fuzz
