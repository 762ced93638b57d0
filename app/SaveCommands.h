#pragma once

#include <iosfwd>

#include "app/AppOptions.h"

// --export-save, --import-save, --list-backups and --restore-backup: they work on the store file of
// --store (else $APIARY_STORE, else the user's) without starting the game. What was done goes to `out`,
// problems to `err`. Returns the exit code: 0 when done, 1 when it could not be done, in which case the
// save is unchanged.
int RunSaveCommand(const AppOptions& options, std::ostream& out, std::ostream& err);
