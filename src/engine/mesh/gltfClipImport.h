#pragma once
// Animation clips of a binary glTF file, resampled to evenly spaced frames.
#include "engine/containers/dynamicArray.h"
#include "engine/mesh/animation.h"
#include "engine/mesh/gltfDocument.h"
#include "engine/mesh/gltfSkinImport.h"

// One clip per animation of the document, appended to `clips` (keys allocated
// with new[]), and the animations' names copied back to back into one new[]
// block (*namesBlock, null when no animation has a name) with `names` holding
// one pointer into it, or null, per animation. False when a sampler's key times
// are not float scalars that increase, an output is not float vectors of its
// path's size, an accessor lies outside the data, or the frames of all clips
// together outnumber the bytes of data; what was added is then released.
bool importGltfClips(const GltfDocument& document, const GltfImportedSkin& skin, const u8* data, u64 size,
                     DynamicArray<AnimationClip>* clips, DynamicArray<char*>* names, char** namesBlock);

// Releases the key arrays of clips[first] onwards and drops them from the list.
void releaseClipsFrom(DynamicArray<AnimationClip>* clips, u32 first);
