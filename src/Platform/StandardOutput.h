#pragma once

#include <QString>

#include <cstdio>

// Lines for the console: each is written whole and flushed at once, so a
// line from a worker thread never mixes with another and a line printed
// just before the process ends is not lost.
namespace StandardOutput {

// Writes line and a line break to stream (standard output by default).
void printLine(const QString &line, std::FILE *stream = stdout);

} // namespace StandardOutput
