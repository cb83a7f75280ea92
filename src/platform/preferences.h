#pragma once
// Preference store: integers and strings by key, kept in one JSON file in the
// config directory ($XDG_CONFIG_HOME/rubble, ~/.config/rubble, or the
// directory given by --config-dir / RUBBLE_CONFIG_DIR). Writes stay in memory
// until Save(), which replaces the file atomically (a temporary file of its
// own name, fsync, rename) under a lock file, so a crash mid-save keeps the
// previous file and two copies of the game on one directory never leave a
// part of a file. Reading keeps every entry it can and drops each bad one
// with a line; a file that cannot be read at all gives an empty store. Either
// way the file as it was is kept beside as "<name>.corrupt" (earlier copies
// move to ".corrupt.1", ".corrupt.2").
//
// `Preferences` is the static face the game uses; it forwards to the current
// `PreferenceStore` (tests make their own over a temporary directory).
#include "platform/preferences/config_directory.h"
#include "platform/preferences/file_io.h"
#include "platform/preferences/preference_store.h"
