// Start-up of the app against a minimal Qt Quick Controls window: time from
// the spawn of the process to its first frame on screen, and its resident
// memory then. Both programs run in turn under one private Xvfb, with the
// default renderer and with the software renderer; each prints one line on
// its first frame (VARNEL_STARTUP_PROBE) and quits.
#include "BenchEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <string>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr double kTarget = 1.3;

struct Sample
{
    double milliseconds = 0;      // spawn to the first-frame line
    double residentKiloBytes = 0;
    // Inside the process, from main() on: each phase's end, then the frame.
    std::vector<std::pair<std::string, double>> phases;
};

class PrivateDisplay
{
public:
    ~PrivateDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(5000);
        }
    }

    // Starts Xvfb on the first free display from :90 on.
    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        for (int number = 90; number < 190; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
                || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            m_server.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),
                                  QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!m_server.waitForStarted(5000))
                return false;
            for (int i = 0; i < 100 && m_server.state() == QProcess::Running; ++i) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                    m_display = QStringLiteral(":%1").arg(number);
                    return true;
                }
                QThread::msleep(50);
            }
            m_server.kill();
            m_server.waitForFinished(2000);
        }
        return false;
    }

    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

std::optional<Sample> runOnce(const QString &program, const QString &display, bool software)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("VARNEL_STARTUP_PROBE"), QStringLiteral("1"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (software)
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    else
        environment.remove(QStringLiteral("QT_QUICK_BACKEND"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray output;
    std::optional<Sample> sample;
    while (!sample && timer.elapsed() < 30000) {
        if (!process.waitForReadyRead(30000 - int(timer.elapsed())))
            break;
        output += process.readAllStandardOutput();
        const qsizetype at = output.indexOf("first-frame ms=");
        if (at >= 0 && output.indexOf('\n', at) > at) {
            const double elapsed = double(timer.nsecsElapsed()) / 1e6;
            sample = Sample{elapsed, 0, {}};
            for (const QByteArray &line : output.split('\n')) {
                const QList<QByteArray> words = line.split(' ');
                const auto value = [&](const char *key) {
                    for (const QByteArray &word : words) {
                        if (word.startsWith(key))
                            return word.mid(qsizetype(std::strlen(key))).toDouble();
                    }
                    return 0.0;
                };
                if (line.startsWith("phase ")) {
                    const QByteArray name = line.mid(6, line.lastIndexOf(" ms=") - 6);
                    sample->phases.emplace_back(name.toStdString(), value("ms="));
                } else if (line.startsWith("first-frame ")) {
                    sample->phases.emplace_back("first frame", value("ms="));
                    sample->residentKiloBytes = value("rss-kb=");
                }
            }
        }
    }
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(2000);
    }
    if (!sample)
        std::fprintf(stderr, "%s gave no first frame: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    BenchEnvironment::prepare();
    QCoreApplication application(argc, argv);
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString app = bin.filePath(QStringLiteral("varnel"));
    const QString minimal = bin.filePath(QStringLiteral("minimal_window"));
    if (!QFile::exists(app) || !QFile::exists(minimal)) {
        std::printf("StartupBench: build the targets varnel and minimal_window first\n");
        return 1;
    }
    PrivateDisplay display;
    if (!display.start()) {
        std::printf("StartupBench: skipped, no Xvfb could be started\n");
        return 0;
    }

    bool allWithinTarget = true;
    for (const bool software : {false, true}) {
        const char *renderer = software ? "software" : "default";
        // One run of each first, so both find the store and the caches as a
        // returning user's start does; then the two alternate.
        runOnce(app, display.display(), software);
        runOnce(minimal, display.display(), software);
        std::map<QString, std::vector<Sample>> samples;
        for (int run = 0; run < kRuns; ++run) {
            for (const QString &program : {app, minimal}) {
                if (auto sample = runOnce(program, display.display(), software))
                    samples[program].push_back(*sample);
            }
        }
        if (samples[app].empty() || samples[minimal].empty()) {
            std::printf("StartupBench: %s renderer: no first frame\n", renderer);
            return 1;
        }
        auto medianOf = [&](const QString &program, double Sample::*field) {
            std::vector<double> values;
            for (const Sample &s : samples[program])
                values.push_back(s.*field);
            return median(values);
        };
        const double appTime = medianOf(app, &Sample::milliseconds);
        const double minimalTime = medianOf(minimal, &Sample::milliseconds);
        const double appMemory = medianOf(app, &Sample::residentKiloBytes) / 1024;
        const double minimalMemory = medianOf(minimal, &Sample::residentKiloBytes) / 1024;
        const double timeRatio = appTime / minimalTime;
        const double memoryRatio = appMemory / minimalMemory;
        allWithinTarget = allWithinTarget && timeRatio <= kTarget && memoryRatio <= kTarget;
        std::printf("%-8s renderer, median of %zu runs:\n", renderer, samples[app].size());
        std::printf("  first frame  app %7.1f ms   minimal %7.1f ms   ratio %.2f (target %.1f)\n",
                    appTime, minimalTime, timeRatio, kTarget);
        std::printf("  resident     app %7.1f MiB  minimal %7.1f MiB  ratio %.2f (target %.1f)\n",
                    appMemory, minimalMemory, memoryRatio, kTarget);
        // Where the time goes: exec and loading before main(), then each
        // phase of main() up to the first frame (medians, ms).
        for (const QString &program : {app, minimal}) {
            const std::vector<Sample> &runs = samples[program];
            std::vector<std::pair<std::string, double>> phases = runs.front().phases;
            std::printf("  %-8s", program == app ? "app" : "minimal");
            double previous = 0;
            std::vector<double> beforeMain;
            for (const Sample &s : runs)
                beforeMain.push_back(s.milliseconds - (s.phases.empty() ? 0 : s.phases.back().second));
            std::printf(" before main %.1f", median(beforeMain));
            for (size_t i = 0; i < phases.size(); ++i) {
                std::vector<double> ends;
                for (const Sample &s : runs) {
                    if (i < s.phases.size())
                        ends.push_back(s.phases[i].second);
                }
                const double end = median(ends);
                if (i > 0)
                    std::printf(" | %s %.1f", phases[i].first.c_str(), end - previous);
                previous = end;
            }
            std::printf("\n");
        }
    }
    std::printf("StartupBench: %s\n", allWithinTarget ? "within target" : "OVER TARGET");
    return 0;
}
