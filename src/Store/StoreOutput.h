#pragma once

#include <QString>

class ObjectStoreError;

namespace Store {

// Writes one line to standard output at once (also from a worker thread:
// the line is written whole).
void printLine(const QString &line);

// Ends the app: message on standard error, exit status 1. Settings already
// accepted are written out first; every saved bill is on disk already.
[[noreturn]] void fatalError(const QString &message);

// "Unresolved error " + the error + ", " + its details: the message the
// app ends with when the store fails it.
QString unresolvedErrorMessage(const ObjectStoreError &error);

// A failed save that the app survives: its unresolved-error line, on
// standard error.
void printUnresolvedError(const ObjectStoreError &error);

// Why a store operation failed, for the user: the error's text and its
// reason, if it gives one.
QString failureReason(const ObjectStoreError &error);

} // namespace Store
