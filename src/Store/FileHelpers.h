#pragma once

#include "FileURL.h"

#include <QString>
#include <QtGlobal>

// File and disk helpers beside the store. They keep no state and may be
// called from any thread.

// True when a folder (or a link to one) is at the path.
bool isFolder(const FileURL &url);
// True when an item is at the path; a link counts as what it names, so a
// dangling one as nothing.
bool fileExists(const FileURL &url);
// Moves the item to the desktop's trash, or removes it (a folder with all it
// holds); false when that failed, for instance when nothing is there.
bool deleteFile(const FileURL &url, bool toTrash);
// Moves the item to the new path, never over an existing one, also onto
// another file system; on failure prints "error: " and the reason and leaves
// the item where it was.
bool renameFile(const FileURL &from, const FileURL &to);
// Free bytes for the user, and total bytes, of the volume that holds the
// path, as statvfs(3) reports them for the path; 0 when it cannot be read.
qint64 freeDiskSpace(const FileURL &url);
qint64 totalDiskSpace(const FileURL &url);
// The user's documents folder (XDG_DOCUMENTS_DIR); the home folder when the
// desktop names none.
FileURL userDocumentsFolder();
// The last path component without its extension: "march.txt" gives "march",
// "/tmp/dir.d/" gives "dir".
QString removeFileExt(const FileURL &url);
