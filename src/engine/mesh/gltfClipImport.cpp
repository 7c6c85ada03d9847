/*
 * Converts the document's animations into clips with one full Transform per joint and frame. Each
 * clip starts as the nodes' own transforms, its channels then overwrite single components, and the
 * root correction comes last. Channels whose key count differs from the frame count are resampled
 * by searching their key times. Finished clips enter the caller's list one by one, and a failure
 * releases those already added; names are gathered only after every clip has succeeded.
 */
#include "engine/mesh/gltfClipImport.h"

#include <math.h>
#include <string.h>

#include "engine/mesh/gltfAccessorData.h"

namespace {

// Key times: float scalars, finite and strictly increasing, at least one.
bool readTimes(const GltfDocument& document, i32 input, const u8* data, u64 size, GltfAccessorSpan* span) {
    if (!gltfTypedSpan(document, input, 5126, 1, data, size, span) || span->count == 0) {
        return false;
    }
    f32 previous = -INFINITY;
    for (u32 k = 0; k < span->count; ++k) {
        const f32 time = gltfReadF32(gltfElement(*span, k));
        // The negated comparison also rejects equal times. Strict increase is what the binary
        // search and the division in setResampledKey depend on.
        if (!isfinite(time) || !(time > previous)) {
            return false;
        }
        previous = time;
    }
    return true;
}

f32 timeAt(const GltfAccessorSpan& times, u32 k) { return gltfReadF32(gltfElement(times, k)); }

// The first of the first `keys` key times that is greater than t; `keys` when none is.
u32 firstKeyAfter(const GltfAccessorSpan& times, u32 keys, f32 t) {
    u32 low = 0;
    u32 high = keys;
    // Everything before low is at most t and everything from high on is greater. For times 0, 1, 2
    // and t = 1 the result is 2, so a time exactly on a key has that key just before the result.
    while (low < high) {
        const u32 middle = low + (high - low) / 2;
        if (timeAt(times, middle) > t) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

Vector3D readVector(const GltfAccessorSpan& span, u32 i) {
    const u8* at = gltfElement(span, i);
    return Vector3D(gltfReadF32(at), gltfReadF32(at + 4), gltfReadF32(at + 8));
}

Quaternion readRotation(const GltfAccessorSpan& span, u32 i) {
    const u8* at = gltfElement(span, i);
    return {gltfReadF32(at), gltfReadF32(at + 4), gltfReadF32(at + 8), gltfReadF32(at + 12)};
}

void setKey(Transform& key, i32 path, const GltfAccessorSpan& output, u32 element) {
    if (path == 1) {
        key.rotation = readRotation(output, element);
    } else if (path == 0) {
        key.position = readVector(output, element);
    } else {
        key.scale = readVector(output, element);
    }
}

// The value at time t, interpolated between the two keys around it.
void setResampledKey(Transform& key, i32 path, const GltfAccessorSpan& times, const GltfAccessorSpan& output, f32 t) {
    // An output longer than its key times (cubic-spline tangents) is never
    // paired with times that do not exist.
    const u32 keys = times.count < output.count ? times.count : output.count;
    // The caller has rejected empty times and outputs, so keys is at least 1.
    const u32 k = firstKeyAfter(times, keys, t);
    if (k == 0) {
        setKey(key, path, output, 0);
        return;
    }
    if (k == keys) {
        setKey(key, path, output, output.count - 1);
        return;
    }
    // For times 0, 1, 2 and t = 1.5, k is 2, before is 1 and u is 0.5. The key before is at most t
    // and the key at k is greater, so the divisor is not zero.
    const f32 before = timeAt(times, k - 1);
    const f32 u = (t - before) / (timeAt(times, k) - before);
    if (path == 1) {
        const Quaternion a = readRotation(output, k - 1);
        // A time exactly on a key takes the stored rotation as it is, without slerp.
        if (u <= 0.0f) {
            key.rotation = a;
        } else {
            slerp(key.rotation, a, readRotation(output, k), u);
        }
        return;
    }
    const Vector3D a = readVector(output, k - 1);
    const Vector3D b = readVector(output, k);
    const Vector3D value = a + (b - a) * u;
    if (path == 0) {
        key.position = value;
    } else {
        key.scale = value;
    }
}

// Applies the correction on top of the key: the position is rotated, then scaled, then offset.
// With no rotation, scale 2 and offset (1, 0, 0), a key at (3, 0, 0) moves to (7, 0, 0).
void correctRootKey(Transform& key, const Transform& correction) {
    Quaternion::multiply(key.rotation, key.rotation, correction.rotation);
    Vector3D moved = key.position;
    correction.rotation.rotate(moved);
    const Vector3D& s = correction.scale;
    key.position = correction.position + Vector3D(s.x * moved.x, s.y * moved.y, s.z * moved.z);
    key.scale = Vector3D(s.x * key.scale.x, s.y * key.scale.y, s.z * key.scale.z);
}

// Writes the clip only on success. Until then the key array belongs to this function, so each
// failure after its allocation must delete it. framesSoFar runs on across all clips of one import.
bool importClip(const GltfDocument& document, const GltfAnimation& animation, const GltfImportedSkin& skin,
                const u8* data, u64 size, u64* framesSoFar, AnimationClip* clip) {
    if (animation.samplers.count == 0) {
        return false;
    }
    const u32 joints = skin.jointCount();
    // The document must have a skin. Joint j of the imported skin is taken to be entry j of this
    // skin's joint list.
    const GltfSkin& gltfSkin = document.skins[0];

    // The first sampler's times are kept apart because they alone set the clip's rate, while the
    // frame count is the largest key count of all samplers.
    GltfAccessorSpan firstTimes;
    if (!readTimes(document, animation.samplers[0].input, data, size, &firstTimes)) {
        return false;
    }
    u32 frameCount = firstTimes.count;
    f32 tMin = 0.0f;
    f32 tMax = 0.0f;
    for (u32 s = 0; s < animation.samplers.count; ++s) {
        GltfAccessorSpan times;
        if (!readTimes(document, animation.samplers[s].input, data, size, &times)) {
            return false;
        }
        // readTimes has already proved the index valid and the component type float, so the lookup
        // and the floats member can be used. The time range comes from the accessor's declared
        // limits, not from the keys.
        const GltfAccessor& input = document.accessors[u32(animation.samplers[s].input)];
        const f32 low = input.minMax.count > 0 ? input.minMax[0].floats[0] : 0.0f;
        const f32 high = input.minMax.count > 0 ? input.minMax[0].floats[1] : 0.0f;
        // The first sampler seeds the range; otherwise the initial 0 would pull a clip starting at
        // 2 down to 0.
        tMin = (s == 0 || low < tMin) ? low : tMin;
        tMax = (s == 0 || high > tMax) ? high : tMax;
        frameCount = times.count > frameCount ? times.count : frameCount;
    }
    // Frames are sized by key counts, not by bytes: keep all clips together
    // within the data that backs them.
    *framesSoFar += frameCount;
    // With 100 bytes of data, a clip of 60 frames passes and a following one of 50 fails, as the
    // total is 110.
    if (*framesSoFar > size) {
        return false;
    }

    const u64 keyCount = u64(frameCount) * joints;
    Transform* keys = new Transform[keyCount > 0 ? keyCount : 1];
    // A channel sets just one of position, rotation and scale, so joints and components without a
    // channel keep the node's own values in every frame.
    for (u32 f = 0; f < frameCount; ++f) {
        for (u32 j = 0; j < joints; ++j) {
            const GltfNode& node = document.nodes[gltfSkin.joints[j]];
            Transform& key = keys[u64(f) * joints + j];
            key.position = node.translation;
            key.scale = node.scale;
            key.rotation = node.rotation;
        }
    }

    for (u32 c = 0; c < animation.channels.count; ++c) {
        const GltfAnimationChannel& channel = animation.channels[c];
        // Morph weights, unknown paths and bad sampler numbers skip the channel without failing
        // the clip.
        if (channel.path < 0 || channel.path > 2 || channel.sampler < 0 ||
            u32(channel.sampler) >= animation.samplers.count) {
            continue;
        }
        // The value joints means not found, as for a channel that moves a node outside the skin.
        // The sign test below keeps an absent node of -1 from being compared as a large unsigned
        // number.
        u32 joint = joints;
        for (u32 j = 0; j < joints; ++j) {
            if (channel.node >= 0 && gltfSkin.joints[j] == u32(channel.node)) {
                joint = j;
                break;
            }
        }
        if (joint == joints) {
            continue;
        }
        const GltfAnimationSampler& sampler = animation.samplers[u32(channel.sampler)];
        GltfAccessorSpan times;
        GltfAccessorSpan output;
        const u32 components = channel.path == 1 ? 4 : 3;
        if (!readTimes(document, sampler.input, data, size, &times) ||
            !gltfTypedSpan(document, sampler.output, 5126, components, data, size, &output) || output.count == 0) {
            delete[] keys;
            return false;
        }
        for (u32 f = 0; f < frameCount; ++f) {
            Transform& key = keys[u64(f) * joints + joint];
            // An output with one key per frame is copied across without consulting its times, and
            // a single key holds for the whole clip. Other counts are resampled over the common
            // time range.
            if (output.count == frameCount) {
                setKey(key, channel.path, output, f);
            } else if (output.count == 1) {
                setKey(key, channel.path, output, 0);
            } else {
                // The last frame falls one frame step before tMax.
                const f32 t = tMin + f32(f) * (tMax - tMin) / f32(frameCount);
                setResampledKey(key, channel.path, times, output, t);
            }
        }
    }

    f32 rate = 1.0f;
    // Key times 0 and 0.04 give a rate of 25. A gap as small as 1e-40 makes the quotient infinite,
    // which fails the clip; a single key leaves the rate at 1.
    if (firstTimes.count > 1) {
        rate = 1.0f / (timeAt(firstTimes, 1) - timeAt(firstTimes, 0));
        if (!isfinite(rate)) {
            delete[] keys;
            return false;
        }
    }
    // This has to follow the channels, which would overwrite corrected keys. Only roots are
    // changed, because the other joints inherit the correction through their parents.
    if (skin.rootCorrected) {
        for (u32 j = 0; j < joints; ++j) {
            if (skin.parents[j] != -1) {
                continue;
            }
            for (u32 f = 0; f < frameCount; ++f) {
                correctRootKey(keys[u64(f) * joints + j], skin.rootCorrection);
            }
        }
    }
    clip->rate = rate;
    clip->frameCount = frameCount;
    clip->keys = keys;
    return true;
}

}  // namespace

void releaseClipsFrom(DynamicArray<AnimationClip>* clips, u32 first) {
    for (u32 c = first; c < clips->count; ++c) {
        delete[] (*clips)[c].keys;
        (*clips)[c].keys = nullptr;
    }
    // Without this test a first beyond the end would raise the count instead of lowering it.
    if (first < clips->count) {
        clips->count = first;
    }
}

bool importGltfClips(const GltfDocument& document, const GltfImportedSkin& skin, const u8* data, u64 size,
                     DynamicArray<AnimationClip>* clips, DynamicArray<char*>* names, char** namesBlock) {
    const u32 first = clips->count;
    const u32 animations = document.animations.count;
    clips->reserve(first + animations);
    u64 frames = 0;
    for (u32 a = 0; a < animations; ++a) {
        AnimationClip clip;
        // A failed clip has deleted its own keys and is not in the list, so only the earlier ones
        // need releasing. The names and the block pointer are still untouched here.
        if (!importClip(document, document.animations[a], skin, data, size, &frames, &clip)) {
            releaseClipsFrom(clips, first);
            return false;
        }
        clips->push(clip);
    }

    // The first pass sizes the block including terminators: "run" and "walk" need 4 + 5 = 9 bytes,
    // and their pointers become block and block + 4.
    u64 nameBytes = 0;
    for (u32 a = 0; a < animations; ++a) {
        if (document.animations[a].name) {
            nameBytes += strlen(document.animations[a].name) + 1;
        }
    }
    char* block = nameBytes > 0 ? new char[nameBytes] : nullptr;
    char* next = block;
    names->resize(animations);
    for (u32 a = 0; a < animations; ++a) {
        const char* name = document.animations[a].name;
        (*names)[a] = nullptr;
        // An unnamed animation keeps its null entry, so entry a still matches the clip at first +
        // a.
        if (name) {
            const u64 length = strlen(name) + 1;
            memcpy(next, name, length);
            (*names)[a] = next;
            next += length;
        }
    }
    *namesBlock = block;
    return true;
}
