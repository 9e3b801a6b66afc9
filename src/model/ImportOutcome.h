#pragma once

// What taking lists in from backup data came to. Only `imported` changed anything; the
// other two leave the lists and the lists file as they were, and tell the user different
// things (a backup that cannot be read, or no room for another list).
enum class ImportOutcome {
    imported,
    unreadable,
    noRoom,
};
