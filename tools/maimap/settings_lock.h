/*
 * The lock that makes a maimap command's read-change-write of the settings
 * file one step: a changing command holds an exclusive lock on
 * "<settings file>.lock" from before it reads the file until its save is
 * done, so concurrent changes queue up and none is lost; one that has to
 * wait says so at a terminal.  A reading command takes no lock: a save renames a whole
 * file into place, so a read sees the old file or the new one, never a
 * part of either.
 * The lock file stays beside the settings file (removing it would let two
 * commands lock two different files).
 */
#ifndef MAIMAP_SETTINGS_LOCK_H
#define MAIMAP_SETTINGS_LOCK_H

#include <string>

/* Takes the lock and returns its descriptor, or -1 with *error set.  A
 * shared lock that cannot be had (no folder yet, a read-only folder) is
 * no error: it returns -1 with *error empty, and the read goes on. */
int LockSettingsFile(const std::string &settingsPath, bool exclusive, std::string *error);
/* Releases a lock LockSettingsFile gave; -1 is nothing. */
void UnlockSettingsFile(int lock);

#endif
