// Start-up of the app against a minimal Qt Quick Controls window: time from
// the spawn of the process to its first frame on screen, and its resident
// memory then. Both programs run in turn under one private Xvfb, with Qt
// Quick's OpenGL renderer (Mesa's software rasterizer where there is no GPU)
// and with its software renderer; each prints one line on its first frame
// (VARNEL_STARTUP_PROBE) and quits. Where valgrind is installed, each is also
// run once under callgrind for its main thread's instructions up to the
// first frame, which, unlike the clock, do not vary between runs. Then the
// frame times: the calculator's dialogs opening and its scrolling view, and a
// list of 100,000 bill-shaped rows scrolled in the minimal window.
#include "BenchEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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
constexpr double kTimeTarget = 1.15;
constexpr double kMemoryTarget = 1.1;
constexpr double kInstructionTarget = 1.15;

struct Renderer
{
    const char *name;
    const char *variable; // set to value, the other one removed
    const char *value;
    const char *other;
};

constexpr Renderer kRenderers[] = {
    {"opengl", "QSG_RHI_BACKEND", "opengl", "QT_QUICK_BACKEND"},
    {"software", "QT_QUICK_BACKEND", "software", "QSG_RHI_BACKEND"},
};

struct Sample
{
    double milliseconds = 0;      // spawn to the first-frame line
    double residentKiloBytes = 0;
    QByteArray api; // the renderer the window drew with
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

QProcessEnvironment environmentFor(const QString &display, const Renderer &renderer)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("VARNEL_STARTUP_PROBE"), QStringLiteral("1"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QString::fromLatin1(renderer.variable), QString::fromLatin1(renderer.value));
    environment.remove(QString::fromLatin1(renderer.other));
    return environment;
}

std::optional<Sample> runOnce(const QString &program, const QString &display, const Renderer &renderer)
{
    QProcess process;
    process.setProcessEnvironment(environmentFor(display, renderer));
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
            sample = Sample{elapsed, 0, {}, {}};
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
                    for (const QByteArray &word : words) {
                        if (word.startsWith("api="))
                            sample->api = word.mid(4).trimmed();
                    }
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

// The main thread's instructions from exec to the first frame, counted by
// callgrind (the probe dumps them as the part "first-frame"); 0 when
// valgrind is missing or the run failed.
double instructionsToFirstFrame(const QString &program, const QString &display, const Renderer &renderer)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return 0;
    QTemporaryDir folder;
    QProcess process;
    process.setProcessEnvironment(environmentFor(display, renderer));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(valgrind, {QStringLiteral("--tool=callgrind"), QStringLiteral("--separate-threads=yes"),
                             QStringLiteral("--callgrind-out-file=") + folder.filePath(QStringLiteral("cg.%p")),
                             program});
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished(2000);
        return 0;
    }
    // Thread 1, in the one part dumped at the first frame (a helper that the
    // program forks dumps only at its end).
    const QDir dir(folder.path());
    for (const QString &name : dir.entryList({QStringLiteral("cg.*-01")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.readAll();
        if (!text.contains("Client Request: first-frame"))
            continue;
        for (const QByteArray &line : text.split('\n')) {
            if (line.startsWith("summary: "))
                return line.mid(9).trimmed().toDouble();
        }
    }
    return 0;
}

// One frame-time run: the program driven by the probe's frames mode; returns
// its "frames ..." lines.
QList<QByteArray> frameTimes(const QString &program, const QStringList &arguments, const QString &display,
                             const Renderer &renderer, const QString &size, const QString &dialogs)
{
    QProcessEnvironment environment = environmentFor(display, renderer);
    environment.insert(QStringLiteral("VARNEL_STARTUP_PROBE"), QStringLiteral("frames"));
    environment.insert(QStringLiteral("VARNEL_PROBE_SIZE"), size);
    environment.insert(QStringLiteral("VARNEL_PROBE_DIALOGS"), dialogs);
    // Frames follow a change at once rather than after X's idle wait.
    environment.insert(QStringLiteral("QT_QPA_UPDATE_IDLE_TIME"), QStringLiteral("0"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(2000);
    }
    QList<QByteArray> lines;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("frames "))
            lines.push_back(line.mid(7));
    }
    return lines;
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
    for (const Renderer &renderer : kRenderers) {
        // One run of each first, so both find the store and the caches as a
        // returning user's start does; then the two alternate.
        runOnce(app, display.display(), renderer);
        runOnce(minimal, display.display(), renderer);
        std::map<QString, std::vector<Sample>> samples;
        for (int run = 0; run < kRuns; ++run) {
            for (const QString &program : {app, minimal}) {
                if (auto sample = runOnce(program, display.display(), renderer))
                    samples[program].push_back(*sample);
            }
        }
        if (samples[app].empty() || samples[minimal].empty()) {
            std::printf("StartupBench: %s renderer: no first frame\n", renderer.name);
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
        allWithinTarget = allWithinTarget && timeRatio <= kTimeTarget && memoryRatio <= kMemoryTarget;
        std::printf("%-8s renderer (%s=%s), median of %zu runs; drawn with: app %s, minimal %s\n", renderer.name,
                    renderer.variable, renderer.value, samples[app].size(), samples[app].front().api.constData(),
                    samples[minimal].front().api.constData());
        for (const QString &program : {app, minimal}) {
            for (const Sample &s : samples[program])
                allWithinTarget = allWithinTarget && s.api == renderer.value;
        }
        std::printf("  first frame  app %7.1f ms   minimal %7.1f ms   ratio %.2f (target %.2f)\n", appTime,
                    minimalTime, timeRatio, kTimeTarget);
        std::printf("  resident     app %7.1f MiB  minimal %7.1f MiB  ratio %.2f (target %.2f)\n", appMemory,
                    minimalMemory, memoryRatio, kMemoryTarget);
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
        const double appInstructions = instructionsToFirstFrame(app, display.display(), renderer);
        const double minimalInstructions = instructionsToFirstFrame(minimal, display.display(), renderer);
        if (appInstructions > 0 && minimalInstructions > 0) {
            const double ratio = appInstructions / minimalInstructions;
            allWithinTarget = allWithinTarget && ratio <= kInstructionTarget;
            std::printf("  instructions app %7.1f M    minimal %7.1f M    ratio %.2f (target %.2f; main thread "
                        "to the first frame, callgrind)\n",
                        appInstructions / 1e6, minimalInstructions / 1e6, ratio, kInstructionTarget);
        } else {
            std::printf("  instructions: not counted (no valgrind, or its run failed)\n");
        }
        // Frame times in ms, from a change (scroll step, click) to its frame
        // on screen; a dialog's "first" is its click to its first frame,
        // including making it.
        std::printf("  frame times (ms, 16.7 ms is one frame at 60 Hz):\n");
        struct FrameRun
        {
            const char *what;
            QString program;
            QStringList arguments;
            QString size;
            QString dialogs;
        };
        const FrameRun frameRuns[] = {
            {"calculator dialogs", app, {}, QStringLiteral("500x800"),
             QStringLiteral("clearButton,shareButton,saveButton")},
            {"calculator scroll", app, {}, QStringLiteral("500x480"), QString()},
            {"100,000-row list", minimal, {QStringLiteral("--list")}, QStringLiteral("500x800"), QString()},
            {"100,000-row list", minimal, {QStringLiteral("--list")}, QStringLiteral("1280x1000"), QString()},
        };
        for (const FrameRun &run : frameRuns) {
            for (const QByteArray &line :
                 frameTimes(run.program, run.arguments, display.display(), renderer, run.size, run.dialogs))
                std::printf("    %-19s %s\n", run.what, line.constData());
        }
    }
    std::printf("StartupBench: %s\n", allWithinTarget ? "within target" : "OVER TARGET");
    return 0;
}
