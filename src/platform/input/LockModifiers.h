#pragma once

#include <QList>
#include <cstdint>

// An X key grab matches the modifier state exactly, so a shortcut must be grabbed once for
// every state the lock keys (Caps Lock, Num Lock, Scroll Lock) can add to it.
// `locks` are modifier masks (0 = that lock key is not mapped); returns `base` combined with
// every subset of them, each mask once, `base` alone first.
QList<uint16_t> lockModifierCombinations(uint16_t base, const QList<uint16_t> &locks);

// The modifier masks that carry no meaning for a shortcut: every lock key that is mapped.
uint16_t lockModifierMask(const QList<uint16_t> &locks);
