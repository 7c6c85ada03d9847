#include "game/clipTime.h"

#include <math.h>

f32 clipLocalTime(const AnimationClip& clip, f32 clock) {
    if (clip.frameCount < 2 || !(clip.rate > 0.0f)) {
        return 0.0f;
    }
    f32 duration = f32(clip.frameCount - 1) / clip.rate;
    if (!(duration > 0.0f) || !isfinite(duration)) {
        return 0.0f;
    }
    if (!(clock > duration)) {
        return clock;
    }
    // The same as subtracting the duration while the rest is above it, without a
    // loop that grows with the clock.
    f32 local = fmodf(clock, duration);
    return local > 0.0f ? local : duration;
}
