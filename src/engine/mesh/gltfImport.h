#pragma once
// Import of binary glTF files (".glb"): the first primitive of the first mesh
// node into a MeshData, and, for a file with a skin, the first skin's skeleton,
// a one-frame bind pose and one clip per animation, resampled to even frames.
// (".gltf" text files go through MeshData::loadGLTF.)
#include "engine/containers/dynamicArray.h"
#include "engine/core/types.h"
#include "engine/mesh/animation.h"
#include "engine/mesh/meshData.h"

// Reads the file at `path` (relative to the program folder).
//
// `skeleton`, `bindPose`, `clips` and `names` may all be null: the mesh alone is
// then imported, placed by its node's world transform. The skin is read when the
// document has one and `skeleton` comes with both arrays. The skeleton's
// `jointCount` on entry is the room the caller made in its two arrays and in
// `bindPose`->keys; a skin with more joints is refused, and on success
// `jointCount` becomes the skin's. Animations are read only with the skin, and
// only when `clips` and `names` are both given: each clip's keys are a new[]
// array of frameCount × jointCount Transforms, and `names` is resized to the
// number of animations, holding pointers into one new[] block (the first
// non-null entry points at its start) or null for an unnamed animation. The
// caller releases the keys and that block with delete[].
//
// True once the file was read and imported, also when it has no mesh node (the
// mesh is then unchanged). False, with the mesh, skeleton, bind pose, clips and
// names as they were, when the file cannot be read, its chunks or buffer do
// not fit the file, the document is refused, or its data does not make a sound
// mesh, skin or clip.
bool loadGLB(MeshData* mesh, const char* path, Skeleton* skeleton, AnimationClip* bindPose,
             DynamicArray<AnimationClip>* clips, DynamicArray<char*>* names);

// The same on a file already in memory.
bool readGLB(MeshData* mesh, const u8* bytes, u64 size, Skeleton* skeleton, AnimationClip* bindPose,
             DynamicArray<AnimationClip>* clips, DynamicArray<char*>* names);
