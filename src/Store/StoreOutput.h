#pragma once

#include <QString>

class ObjectStoreError;

namespace Store {

// Writes one line to standard output at once (also from a worker thread:
// the line is written whole).
void printLine(const QString &line);

// Ends the app: message on standard error, then shown by the failure
// presenter when the app has set one, exit status 1. storePath is the store
// file the failure concerns. Settings already accepted are written out
// first; every saved bill is on disk already.
[[noreturn]] void fatalError(const QString &message, const QString &storePath = {});

// Ends the process at once with the status, without running destructors:
// writes out the settings first (every saved bill is on disk already).
[[noreturn]] void exitNow(int status);

// Shows a fatal error to the user and returns once it has been read.
using FailurePresenter = void (*)(const QString &message, const QString &storePath);
// The app's presenter; none (tests, tools): the printed line alone.
void setFailurePresenter(FailurePresenter presenter);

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
