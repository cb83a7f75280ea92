#pragma once
// Preference store: integers and strings by key, kept in one JSON file in the
// config directory ($XDG_CONFIG_HOME/rubble, ~/.config/rubble, or the
// directory given by --config-dir / RUBBLE_CONFIG_DIR). Writes stay in memory
// until Save(), which replaces the file atomically (temporary file, fsync,
// rename), so a crash mid-save keeps the previous file. An unreadable file
// gives an empty store; the bad file is kept beside as "<name>.corrupt".
//
// `Preferences` is the static face the game uses; it forwards to the current
// `PreferenceStore` (tests make their own over a temporary directory).
#include "platform/preferences/config_directory.h"
#include "platform/preferences/preference_store.h"
