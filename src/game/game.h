#pragma once
// The town game's whole state. Program entry allocates one record zero-filled,
// constructs it before the window exists and never frees it; it is also the user
// data of the game's resize callback.
#include "engine/containers/dynamicArray.h"
#include "engine/core/types.h"
#include "engine/math/camera.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/transform.h"
#include "engine/math/vectors.h"
#include "engine/mesh/animation.h"
#include "engine/mesh/meshBuffers.h"
#include "engine/mesh/meshData.h"
#include "engine/mesh/model.h"
#include "engine/render/rendererTypes.h"
#include "engine/text/font.h"
#include "engine/text/uiRenderer.h"
#include "game/button.h"
#include "game/gameInput.h"
#include "game/gameState.h"
#include "game/person.h"
#include "game/random.h"
#include "game/sphere.h"
#include "game/town.h"
#include "game/townMap.h"

struct Game {
    u32 state{};  // GameState
    u8 escapeHeld{};  // Escape was down at the last step that looked at it
    u8 leftHeld{};  // the left button was down at the previous play step
    u8 rightDragging{};  // a right-button drag is under way
    u8 pressOpenedSphere{};  // the current left press opened a sphere
    i32 dragMouse[2]{};  // mouse position at the previous drag step

    MeshData markerQuadMesh{};
    MeshBuffers markerQuadBuffers{};
    MeshBuffers quadBuffers{};
    MeshBuffers characterBuffers{};
    MeshData townMesh{};  // kept on the CPU for the click ray
    DynamicArray<AnimationClip> characterClips{};
    Skeleton characterSkeleton{};
    Model characterModel{};

    Texture roadTexture{};
    Texture blackTexture{};
    Texture firstMarkerTexture{};
    Texture secondMarkerTexture{};
    Texture mayorTextures[6]{};

    Shader normalWorldShader{};
    Shader skinnedShader{};
    Shader basic2DShader{};
    Shader otherWorldShader{};
    Shader contourShader{};
    Shader textShader{};
    Shader colorShader{};

    Model uiQuadModel{};
    Model markerModel{};
    Model introModel{};
    Model townModel{};

    Font font{};
    Camera introCamera{};
    Camera camera3D{};
    Camera uiCamera{};

    u32 currentSphere{};  // ring slot of the current or next press
    f32 messageTimer{};
    f32 bonusFlashTimer{};
    u32 introPage{};
    f32 stepAccumulator{};
    f32 playTime{};  // seconds since play started, pauses and the end screen included

    Vector3D eye{};
    Vector3D lookOffset{};  // target minus eye
    Vector3D up{};
    f32 targetHeight{};  // the height eye.z eases towards
    f32 fov{};

    u32 viewportWidth{};
    u32 viewportHeight{};
    i32 viewportX{};
    i32 viewportY{};
    UiRenderer ui{};

    Button menuButton{};
    Button pauseButton{};

    RandomState randomState{};
    Sphere spheres[kSphereCount]{};

    u8* languageFile{};  // the whole language file; null when it could not be used
    u32 languageCount{};
    char* languageCodes{};  // two characters per code, no terminators
    u32 languageIndex{};

    DynamicArray<Path> paths{};
    DynamicArray<Person> people{};
    DynamicArray<Activity> activities{};
    DynamicArray<Texture> peopleTextures{};
    i32 countdown{};  // update steps left to play
    i32 shownSeconds{};  // whole seconds last drawn on the play screen

    DynamicArray<MeshBuffers> lightPieceBuffers{};
    DynamicArray<Texture> lightPieceTextures{};
    DynamicArray<MeshBuffers> darkPieceBuffers{};
    DynamicArray<Texture> darkPieceTextures{};

    const char* title{};
    // The input copy that every fixed step of the current frame reads.
    GameInput input{};
    // The town map as loadResources read it, empty until then; each game is built from it.
    TownMapData townMap{};

    // Sets the defaults on the zero-filled record, chooses the language from the
    // user's locale name and loads the font and the language file.
    explicit Game(const u16* localeName);

    void setDefaults();
    void chooseLanguage(const u16* localeName);
    void loadLanguage(char first, char second);
    u32 nextRandom();

    // Loads everything that needs the renderer; false when a required file is
    // missing or unusable, a shader fails or the character cannot be imported.
    bool loadResources();

    // The view, spheres and screen a start begins with; loadResources ends with it.
    void setStartingState();

    // Starts a game from the town map; false (nothing changed) when no map is held.
    bool loadTownMap();

    void onResize(u32 width, u32 height);
    bool updateButton(Button* button);
    // The intro's button: menuButton with its rectangle and label moved down by
    // 300 design pixels, where the intro steps test it.
    Button introButton() const;
    Vector3D* mouseRay(Vector3D* out);

    // One frame: keeps program entry's input copy, then runs the fixed steps.
    f32 update(f32 dt, const GameInput& frameInput);
    // The fixed steps of one frame over the input copy already in `input`;
    // returns the time left in the accumulator.
    f32 advanceFrame(f32 dt);
    void runStep();
    void refreshCamera();
    void menuStep();
    void introStep();
    void playStep();
    void pauseStep();
    void endStep();

    void leftButtonStep();
    void testPeopleOnLine(const Vector3D& direction);
    void stepPeople();
    // A caught person reappears unmarked, walking a random stretch of its path.
    void catchPerson(Person* person);

    // Draws one frame from the state that the steps leave.
    void render();
    // Draws one person in one of its looks with `personShader` bound; its markers
    // with `markerShader`, binding the person shader again after each.
    void drawPerson(const Person& person, const PersonLook& look, Transform* pose, Matrix4x4* jointMatrices,
                    Shader* personShader, Shader* markerShader);
    // The whole seconds of playTime, as the play screen shows them.
    void noteShownSeconds();
};

// The resize callback registered with the record as user data.
void onResizeCallback(void* userData, u32 width, u32 height);

// Allocates a zero-filled record and constructs it; the program keeps it for good.
Game* createGame(const u16* localeName);
