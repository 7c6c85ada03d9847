/*
 * Reads the "animations" array into document.animations, checking every node and accessor index
 * against the section counts passed in. For each animation the channels are read first and the
 * samplers second. Only then are the channels' sampler indices checked, because a sampler can be
 * dropped while reading and the final count is not known earlier. A false from either helper ends
 * the callback with false.
 */
#include "engine/mesh/gltfSections.h"

namespace {

// A missing "target" is read as an empty object, which then fails on the required "path", so such
// a channel is refused. A missing "sampler" means sampler 0.
bool readChannel(const JsonValue& json, const GltfSectionCounts& counts, GltfAnimationChannel* channel) {
    const JsonValue* target;
    const JsonValue* path;
    if (!json.IsObject() || !jsonIntOrZero(json, "sampler", &channel->sampler) ||
        !jsonObjectOrEmpty(json, "target", &target) ||
        !jsonOptionalIndex(*target, "node", counts.nodes, &channel->node) ||
        !jsonRequiredString(*target, "path", &path)) {
        return false;
    }
    static const char* const PATH_NAMES[] = {"translation", "rotation", "scale", "weights"};
    // A path outside the table is not an error: the channel is kept with path -1. Otherwise the
    // value is the place in the table, so "scale" gives 2.
    channel->path = -1;
    for (i32 p = 0; p < 4; ++p) {
        if (jsonTextIs(*path, PATH_NAMES[p])) {
            channel->path = p;
        }
    }
    return true;
}

// Appends the sampler unless its input or output is negative, which drops it
// (the next sampler then takes its index).
bool readSampler(const JsonValue& json, const GltfSectionCounts& counts, DynamicArray<GltfAnimationSampler>* out) {
    GltfAnimationSampler sampler;
    sampler.reset();
    if (!json.IsObject() || !jsonIntOrZero(json, "input", &sampler.input) ||
        !jsonIntOrZero(json, "output", &sampler.output)) {
        return false;
    }
    // Tested before the range check, so a sampler with input -1 is dropped even if its output is
    // out of range, and the document is still accepted.
    if (sampler.input < 0 || sampler.output < 0) {
        return true;
    }
    if (u32(sampler.input) >= counts.accessors || u32(sampler.output) >= counts.accessors) {
        return false;
    }
    const JsonValue* interpolation = jsonMember(json, "interpolation");
    if (interpolation) {
        if (!interpolation->IsString()) {
            return false;
        }
        // Any other string, "LINEAR" included, leaves the value that reset() gave.
        if (jsonTextIs(*interpolation, "STEP")) {
            sampler.interpolation = 1;
        } else if (jsonTextIs(*interpolation, "CUBICSPLINE")) {
            sampler.interpolation = 2;
        }
    }
    out->push(sampler);
    return true;
}

}  // namespace

bool readGltfAnimations(const JsonValue& root, GltfDocument& document, const GltfSectionCounts& counts) {
    return readGltfSection(root, "animations", document.animations, [&](const JsonValue& json, GltfAnimation& animation) {
        const JsonValue* channels;
        const JsonValue* samplers;
        if (!jsonOptionalString(json, "name", &animation.name) || !jsonArrayOrEmpty(json, "channels", &channels) ||
            !jsonArrayOrEmpty(json, "samplers", &samplers)) {
            return false;
        }
        animation.channels.reserve(channels->Size());
        for (u32 c = 0; c < channels->Size(); ++c) {
            GltfAnimationChannel channel;
            if (!readChannel((*channels)[c], counts, &channel)) {
                return false;
            }
            animation.channels.push(channel);
        }
        animation.samplers.reserve(samplers->Size());
        for (u32 s = 0; s < samplers->Size(); ++s) {
            if (!readSampler((*samplers)[s], counts, &animation.samplers)) {
                return false;
            }
        }
        // Channels name samplers by their place among those kept.
        for (u32 c = 0; c < animation.channels.count; ++c) {
            // If three samplers were read and one was dropped, two remain, and a channel naming
            // sampler 2 refuses the document.
            const i32 sampler = animation.channels[c].sampler;
            if (sampler < 0 || u32(sampler) >= animation.samplers.count) {
                return false;
            }
        }
        return true;
    });
}
