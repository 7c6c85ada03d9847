// Any bytes given to the binary glTF import with a skeleton of eight joints,
// a bind pose and a clip list; whatever it accepts is then sampled and posed.
#include "engine/mesh/gltfImport.h"
#include "support/fuzzSeeds.h"
#include "meshFixtures.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addFuzzSeeds(argc, argv, "glbFuzzer", glbSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    i32 parents[8];
    Matrix4x4 inverseBind[8];
    Transform bindKeys[8];
    Skeleton skeleton = {parents, inverseBind, 8};
    AnimationClip bindPose = {1.0f, 1, bindKeys};
    DynamicArray<AnimationClip> clips;
    DynamicArray<char*> names;
    MeshData mesh;
    mesh.vertexFormat = 4;
    if (readGLB(&mesh, data, size, &skeleton, &bindPose, &clips, &names)) {
        Transform pose[8];
        Matrix4x4 joints[8];
        for (u32 c = 0; c < clips.count; ++c) {
            const f32 times[3] = {0.0f, 0.3f, 1.7f};
            for (f32 time : times) {
                sampleAnimation(clips[c], skeleton, pose, time, 1);
                sampleAnimation(clips[c], skeleton, pose, time, 0);
                computeJointMatrices(skeleton, pose, joints);
            }
        }
    }
    for (u32 c = 0; c < clips.count; ++c) delete[] clips[c].keys;
    for (u32 n = 0; n < names.count; ++n) {
        if (names[n]) {
            delete[] names[n];
            break;
        }
    }
    return 0;
}
