#pragma once

#include "support/ProgramUnderTest.h"

#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QUuid>

// Short steps of the whole-program tests, through xdotool on the test's display; each fails
// the test where xdotool fails.
inline void xdo(const QStringList &args) { QVERIFY(ProgramUnderTest::xdotool(args)); }
inline void key(const QString &keys) { xdo({QStringLiteral("key"), keys}); }
inline void moveTo(QPoint p) { xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}); }
inline void clickAt(QPoint p, const QString &button = QStringLiteral("1")) { QVERIFY(ProgramUnderTest::click(p, button)); }

inline bool panelShown() { return !ProgramUnderTest::visiblePanel().isEmpty(); }
// An id for an item or list written into a lists file, spelled as the program writes them.
inline QString newID() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }
