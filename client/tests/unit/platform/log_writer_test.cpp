#include "platform/log.h"
#include "platform/log_writer.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

/// A log file in a temporary directory, read back line by line.
class LogFile
{
public:
    LogFile()
        : path_(dir_.filePath(QStringLiteral("felt.log")))
        , fd_(::open(path_.toLocal8Bit().constData(), O_WRONLY | O_APPEND | O_CREAT, 0644))
    { }
    ~LogFile() { ::close(fd_); }
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] const QString &path() const { return path_; }
    [[nodiscard]] QStringList lines() const
    {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    /// Waits (up to 10 s) until the file holds @p count lines; the writer's own thread puts
    /// them there.
    [[nodiscard]] QStringList waitForLines(qsizetype count) const
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        QStringList got = lines();
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
            got = lines();
        }
        return got;
    }

private:
    QTemporaryDir dir_;
    QString path_;
    int fd_;
};

TEST(LogWriter, LinesOfManyThreadsAcrossManyBatchesKeepEachThreadsOrderAndNoneIsLost)
{
    constexpr int threads = 4;
    constexpr int perThread = 5000;
    LogFile file;
    // Tiny batches and a tiny backlog: most lines cross a batch boundary, and the callers
    // often wait for the writer to catch up.
    LogWriter writer({ file.fd() }, { .interval = 1ms, .batchBytes = 64, .backlogBytes = 256 });
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&writer, t] {
            for (int i = 0; i < perThread; ++i)
                writer.append("t" + std::to_string(t) + " " + std::to_string(i) + "\n", false);
        });
    for (std::thread &w : workers)
        w.join();
    writer.flush();

    const QStringList lines = file.lines();
    ASSERT_EQ(lines.size(), threads * perThread);
    std::vector<int> next(threads, 0);
    for (const QString &line : lines) {
        const QStringList parts = line.split(u' ');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        const int t = parts[0].mid(1).toInt();
        ASSERT_EQ(parts[1].toInt(), next[std::size_t(t)]) << "thread " << t;
        ++next[std::size_t(t)];
    }
    EXPECT_GT(writer.batches(), 1U);
}

TEST(LogWriter, InfoLinesWaitForTheirBatchAndAnErrorSendsThemAtOnceWithoutAFlush)
{
    LogFile file;
    // No batch would go out for an hour and none fills: only the urgent line sends them.
    LogWriter writer({ file.fd() }, { .interval = 1h, .batchBytes = 1 << 20, .backlogBytes = 1 << 22 });
    writer.append("one\n", false);
    writer.append("two\n", false);
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(file.lines().isEmpty());
    EXPECT_EQ(writer.batches(), 0U);

    writer.append("failed\n", true);
    EXPECT_EQ(file.waitForLines(3), (QStringList { "one", "two", "failed" }));
}

TEST(LogWriter, StopWritesWhatIsPendingAndLaterLinesAreWrittenAtOnce)
{
    LogFile file;
    LogWriter writer({ file.fd() }, { .interval = 1h, .batchBytes = 1 << 20, .backlogBytes = 1 << 22 });
    writer.append("before\n", false);
    writer.stop();
    EXPECT_EQ(file.lines(), QStringList { "before" });
    writer.append("after\n", false);
    EXPECT_EQ(file.lines(), (QStringList { "before", "after" }));
    writer.flush(); // nothing left to wait for
}

TEST(LogWriter, AFatalSignalsHandlerWritesThePendingLines)
{
    LogFile file;
    LogWriter writer({ file.fd() }, { .interval = 1h, .batchBytes = 1 << 20, .backlogBytes = 1 << 22 });
    writer.append("last words\n", false);
    writer.writePendingFromSignal();
    EXPECT_EQ(file.lines(), QStringList { "last words" });
    writer.flush();
    EXPECT_EQ(file.lines(), QStringList { "last words" }) << "written twice";
}

// The app's sinks: the line format of the log file, Qt's own messages beside the log's, and
// the level filter of the "felt" category. It installs the process's sinks, so it is the
// only test here that does.
TEST(LogSinks, EveryLineReachesTheFileInOrderWithTheTimeLevelAndCategory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("felt.log"));
    Log::installSinks(path);
    const QString before = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    Log::info(QStringLiteral("plain ünïcödé"));
    Log::write(LogLevel::Info, { u"[RECV] - Event: ", u"BET", u", Data: ", u"[{}]" });
    std::thread([] { Log::warning(QStringLiteral("from another thread")); }).join();
    qWarning("from Qt");
    Log::error(QStringLiteral("gone wrong"));
    Log::flush();
    const QString after = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected {
        "info [felt] plain ünïcödé",
        "info [felt] [RECV] - Event: BET, Data: [{}]",
        "warning [felt] from another thread",
        "warning [default] from Qt",
        "error [felt] gone wrong",
    };
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(u'\n').toStdString();
    const QRegularExpression stamp(QStringLiteral(R"(^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}) (.*)$)"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        const QRegularExpressionMatch match = stamp.match(lines[i]);
        ASSERT_TRUE(match.hasMatch());
        EXPECT_EQ(match.captured(2), expected[i]);
        // Local time, as QDateTime writes it: the same text order as the clock's.
        EXPECT_GE(match.captured(1), before);
        EXPECT_LE(match.captured(1), after);
    }
}

} // namespace
