#include "platform/input/LockModifiers.h"

QList<uint16_t> lockModifierCombinations(uint16_t base, const QList<uint16_t> &locks)
{
    QList<uint16_t> distinct;
    for (uint16_t lock : locks) {
        // A lock already part of the base, or mapped to the same modifier as another, adds
        // no new state.
        if (lock && !(lock & base) && !distinct.contains(lock))
            distinct.append(lock);
    }
    QList<uint16_t> combinations;
    const int count = int(distinct.size());
    for (int subset = 0; subset < (1 << count); ++subset) {
        uint16_t mask = base;
        for (int i = 0; i < count; ++i) {
            if (subset & (1 << i))
                mask |= distinct[i];
        }
        if (!combinations.contains(mask))
            combinations.append(mask);
    }
    return combinations;
}

uint16_t lockModifierMask(const QList<uint16_t> &locks)
{
    uint16_t mask = 0;
    for (uint16_t lock : locks)
        mask |= lock;
    return mask;
}
