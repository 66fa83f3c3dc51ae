#pragma once

#include <cstdint>
#include <memory>

// A fixed-capacity ring of floats with one write and one read index. A delay d in
// 0 <= d < size gives out[n] = in[n - d]; a negative delay acts as 0 and one of size or
// more as size - 1, so no index ever leaves the buffer.
struct DelayLine
{
    explicit DelayLine (int32_t capacity = 10000);

    // Clears the buffer and puts the read index d samples behind the write index.
    void reset (int32_t d);

    // Moves the read index to d samples behind the write index, keeping the contents.
    void setDelay (int32_t d);

    // The buffer and indices taken out of the line for a run of samples, so that a caller
    // keeps the indices in registers; resume puts them back.
    struct Cursor
    {
        float* buffer;
        int32_t size, writeIndex, readIndex;

        // Writes x, then reads: with a delay of 0 the sample just written comes back.
        inline float process (float x) noexcept
        {
            buffer[writeIndex] = x;
            const float y = buffer[readIndex];
            if (++writeIndex == size) writeIndex = 0;
            if (++readIndex == size) readIndex = 0;
            return y;
        }
    };

    Cursor cursor() noexcept { return { buffer.get(), size, writeIndex, readIndex }; }

    void resume (const Cursor& c) noexcept
    {
        writeIndex = c.writeIndex;
        readIndex = c.readIndex;
    }

    inline float process (float x) noexcept
    {
        Cursor c = cursor();
        const float y = c.process (x);
        resume (c);
        return y;
    }

    // The delay the line actually gives: delay clamped to 0..size - 1.
    int32_t delaySamples() const noexcept { return effectiveDelay (delay); }

    // Frees the buffer; the line must not be processed afterwards.
    void release() noexcept;

    int32_t size;
    int32_t delay = 0;
    std::unique_ptr<float[]> buffer;
    int32_t writeIndex;
    int32_t readIndex;

private:
    int32_t effectiveDelay (int32_t d) const noexcept;
};
