#pragma once

#include <QByteArray>
#include <QString>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

// Runs `run` in a forked child that the file permissions bind: as the user
// "nobody" when the tests run as root (whom no permission stops), else as the
// tests' own user. Returns what `run` returned, or a text starting with "(" when
// the child could not run it. Files it is to reach must be open to that user
// (a folder in /tmp, not the tests' own private folders).
inline QString asUnprivilegedUser(const std::function<QString()> &run)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("(no pipe)");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("(no child)");
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t nobody = 65534;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(2);
        const QByteArray answer = run().toUtf8();
        for (qsizetype written = 0; written < answer.size();) {
            const ssize_t n = ::write(channel[1], answer.constData() + written, size_t(answer.size() - written));
            if (n <= 0)
                ::_exit(3);
            written += n;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("(the child ended with status %1)").arg(status);
    return QString::fromUtf8(answer);
}
