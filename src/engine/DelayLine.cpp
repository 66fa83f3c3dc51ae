/*
 * Sets up the ring and places its read index relative to the write index, clamping every delay to
 * 0..size - 1.
 */
#include "DelayLine.h"

#include <algorithm>

DelayLine::DelayLine (int32_t capacity)
    : size (capacity),
      buffer (new float[(size_t) capacity]()),
      writeIndex (capacity - 1),
      readIndex (capacity - 1)
{
}

int32_t DelayLine::effectiveDelay (int32_t d) const noexcept
{
    return d < size ? std::max (d, 0) : size - 1;
}

void DelayLine::reset (int32_t d)
{
    std::fill (buffer.get(), buffer.get() + size, 0.0f);
    writeIndex = size - 1;
    delay = d;
    // With d of size or more, read at 0 and write at size - 1 put the read size - 1 samples
    // behind, matching effectiveDelay.
    readIndex = d < size ? size - 1 - std::max (d, 0) : 0;
}

void DelayLine::setDelay (int32_t d)
{
    delay = d;
    readIndex = writeIndex - effectiveDelay (d);
    if (readIndex < 0)
        readIndex += size;
}

void DelayLine::release() noexcept
{
    buffer.reset();
}
