#pragma once

#include <QString>

// Root reads and writes whatever the permission bits say, so a test of what an unreadable file
// does to the program means nothing when run as root. This runs one test function of the
// running test program again in a child that has no power over files: in a user namespace
// where it is an ordinary user (it still owns what the test made), or, where namespaces are
// not allowed, as "nobody".
struct UnprivilegedRun
{
    bool passed = false;
    QString output; // the child's own report, and how it was started
};

UnprivilegedRun runTestFunctionUnprivileged(const QString &function);
