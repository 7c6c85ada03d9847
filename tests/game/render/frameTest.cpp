// Game::render on the recording backend: the three town passes with the spheres,
// the people split between the looks, markers, the intro picture's rule, the
// play screen's seconds and the text-slot pool.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/programRenderer.h"
#include "game/drawFrame.h"
#include "game/game.h"
#include "game/headlessGame.h"
#include "recordingRenderer.h"

namespace {

// Puts a game straight on the play screen, without going through the intro and menu. No step runs
// here, so the camera is refreshed by hand before the first render. Returns null if starting or
// loading the map fails, which callers must assert before using the game. The name keeps each
// test's data apart.
Game* playingGame(const std::string& name) {
    Game* game = startGame(writeGameData("render-" + name));
    if (!game || !game->loadTownMap()) return nullptr;
    game->state = PLAY_SCREEN;
    game->refreshCamera();
    return game;
}

// The frame's calls, with each bind and draw reduced to the shader slot it names.
struct Frame {
    std::vector<RecordedCall> calls;

    // Constructing a Frame renders the game once. The log is cleared first so that it holds this
    // frame alone, and then copied, because the next Frame clears it again.
    explicit Frame(Game* game) {
        clearRecordedCalls();
        game->render();
        calls = recordedCalls();
    }

    // Relies on the slot being the first argument of a bind or draw. Arguments that do not start
    // with a number give 0, which can also be a real slot, so check the call's name first.
    static u32 slotIn(const RecordedCall& call) {
        unsigned slot = 0;
        sscanf(call.args.c_str(), "%u", &slot);
        return slot;
    }

    // The slots bound in order, a rebind of the current shader left out.
    std::vector<u32> bound() const {
        std::vector<u32> slots;
        for (const RecordedCall& call : calls)
            if (call.name == "bindShaderInRenderer" && call.args.find("current") == std::string::npos)
                slots.push_back(slotIn(call));
        return slots;
    }

    // Draws with `slot` between the n-th bind of `passSlot` and the next bind of a
    // town shader (normal world, other world or contour).
    u32 drawsInPass(u32 passSlot, u32 n, u32 slot, const Game* game) const {
        // n counts from 0. A bind of the skinned shader leaves the pass open, so the people drawn
        // after the pieces still belong to it. For the order normal, skinned, other, skinned,
        // contour, pass 0 of the normal shader runs until the other-world bind.
        u32 seen = 0, draws = 0;
        bool inside = false;
        for (const RecordedCall& call : calls) {
            if (call.name == "bindShaderInRenderer") {
                const u32 s = slotIn(call);
                // seen is compared before it is raised, so the first bind opens pass 0. A later
                // bind of the same shader closes that pass again, and this includes a marker drawn
                // in the other-world shader.
                if (s == passSlot) inside = seen++ == n;
                else if (s == game->normalWorldShader.slot || s == game->otherWorldShader.slot ||
                         s == game->contourShader.slot)
                    inside = false;
            } else if (inside && call.name == "drawIndexedInRenderer" && slotIn(call) == slot) {
                ++draws;
            }
        }
        return draws;
    }
};

// Counts skinned draws in the first pass of the chosen world's shader, which is how a person's
// look shows in the log: the skinned shader itself serves both worlds.
u32 personDraws(const Frame& frame, const Game* game, bool otherWorld) {
    const Shader& pass = otherWorld ? game->otherWorldShader : game->normalWorldShader;
    return frame.drawsInPass(pass.slot, 0, game->skinnedShader.slot, game);
}

Vector3D positionOf(const Game* game, u32 person) { return personPosition(game->people[person], &game->paths[0]); }

}  // namespace

TEST(Frame, DrawsTheTownThreeTimesWithThePeopleBetweenThenTheInterface) {
    Game* game = playingGame("passes");
    ASSERT_NE(game, nullptr);
    // Without people the counts below would compare 0 with 0 and prove nothing.
    ASSERT_GT(game->people.count, 0u);
    const Frame frame(game);

    ASSERT_FALSE(frame.calls.empty());
    EXPECT_EQ(frame.calls.front().name, "clearFrameBuffer");
    const std::vector<u32> bound = frame.bound();
    const std::vector<u32> expected = {game->normalWorldShader.slot, game->skinnedShader.slot,
                                       game->otherWorldShader.slot, game->skinnedShader.slot,
                                       game->contourShader.slot};
    // Must stop the test here when too few shaders were bound, since the range below reads five
    // elements. Only those five are compared; the interface's binds follow them.
    ASSERT_GE(bound.size(), expected.size());
    EXPECT_EQ(std::vector<u32>(bound.begin(), bound.begin() + 5), expected);

    const u32 pieces = game->lightPieceBuffers.count;
    EXPECT_EQ(frame.drawsInPass(game->normalWorldShader.slot, 0, game->normalWorldShader.slot, game), pieces);
    // The dark pieces are drawn twice in a frame, once in the other-world pass and once more for
    // the contours.
    EXPECT_EQ(frame.drawsInPass(game->otherWorldShader.slot, 0, game->otherWorldShader.slot, game),
              game->darkPieceBuffers.count);
    EXPECT_EQ(frame.drawsInPass(game->contourShader.slot, 0, game->contourShader.slot, game),
              game->darkPieceBuffers.count);
    // With no sphere open everybody is drawn in the everyday look.
    EXPECT_EQ(personDraws(frame, game, false), game->people.count);
    EXPECT_EQ(personDraws(frame, game, true), 0u);

    // The UI viewport's scissor comes last.
    EXPECT_EQ(frame.calls.back().name, "setScissorOnRenderer");
    // The scissor is given as two corners, so this is the whole 1280 x 720 window.
    EXPECT_EQ(frame.calls.back().args, "0 0 1280 720");
}

TEST(Frame, EveryTownPassReceivesAllEightSpheresClosedOnesAtRadiusZero) {
    Game* game = playingGame("spheres");
    ASSERT_NE(game, nullptr);
    // Closes every sphere first, so that number 5 is the only open one and a value sent to the
    // wrong element shows up.
    for (u32 k = 0; k < kSphereCount; ++k) game->spheres[k].radius = 0.0f;
    game->spheres[5].centre = Vector3D(7.0f, 8.0f, 9.0f);
    game->spheres[5].radius = 4.5f;
    const Frame frame(game);
    for (const Shader* shader : {&game->normalWorldShader, &game->otherWorldShader, &game->contourShader}) {
        for (u32 k = 0; k < kSphereCount; ++k) {
            const std::string element = "[" + std::to_string(k) + "]";
            const RecordedUniform* radius = recordedUniform(programRenderer, shader, ("sphereRadii" + element).c_str());
            const RecordedUniform* centre = recordedUniform(programRenderer, shader, ("sphereCenters" + element).c_str());
            // A null here means the uniform was never set, which is different from a closed sphere
            // sent with radius 0. The shaders must get all the elements, or a sphere that has
            // closed could keep its old radius.
            ASSERT_NE(radius, nullptr) << k;
            ASSERT_NE(centre, nullptr) << k;
            ASSERT_EQ(radius->floats.size(), 1u);
            EXPECT_EQ(radius->floats[0], k == 5 ? 4.5f : 0.0f);
            ASSERT_EQ(centre->floats.size(), 3u);
            EXPECT_EQ(centre->floats[0], game->spheres[k].centre.x);
            EXPECT_EQ(centre->floats[2], game->spheres[k].centre.z);
        }
    }
}

TEST(Frame, PeopleInsideASphereAreDrawnInTheOtherWorldAndOnItsSkinInTheEverydayOne) {
    Game* game = playingGame("inside");
    ASSERT_NE(game, nullptr);
    ASSERT_GE(game->people.count, 2u);
    const Vector3D first = positionOf(game, 0);
    // Exactly on the skin counts as outside (people stand at z = 0, so the
    // distance is exactly 3).
    ASSERT_EQ(first.z, 0.0f);
    // The centre is 3 units straight above the person, so distance and radius are both 3. Anybody
    // else on the ground is at least as far away, which is why the count for the whole crowd must
    // be 0.
    game->spheres[0].centre = first + Vector3D(0.0f, 0.0f, 3.0f);
    game->spheres[0].radius = 3.0f;
    const u32 insideBefore = personDraws(Frame(game), game, true);
    EXPECT_EQ(insideBefore, 0u);

    // On the ground this sphere reaches sqrt(3.5 * 3.5 - 3 * 3), about 1.8 units, around the first
    // person. Others may stand within that, so the expected number is counted, not assumed to be
    // 1. The count uses the game's own insideOpenSphere, so this part tests the split between the
    // looks, not the sphere rule.
    game->spheres[0].radius = 3.5f;
    u32 expectedInside = 0;
    for (u32 i = 0; i < game->people.count; ++i)
        if (insideOpenSphere(game->spheres, positionOf(game, i))) ++expectedInside;
    const Frame frame(game);
    EXPECT_EQ(personDraws(frame, game, true), expectedInside);
    // Both looks together must make up the whole crowd, so this holds only while the camera culls
    // nobody.
    EXPECT_EQ(personDraws(frame, game, false), game->people.count - expectedInside);
}

TEST(Frame, AMarkedPersonCarriesItsMarkersInTheMarkerShaderAndThePersonShaderReturns) {
    Game* game = playingGame("markers");
    ASSERT_NE(game, nullptr);
    Person& person = game->people[0];
    person.otherLook.firstMarker = &game->firstMarkerTexture;
    person.otherLook.secondMarker = &game->secondMarkerTexture;
    // The markers belong to the other look, so the person has to be inside an open sphere for them
    // to be drawn.
    game->spheres[0].centre = positionOf(game, 0);
    game->spheres[0].radius = 0.5f;
    for (u32 i = 1; i < game->people.count; ++i) game->people[i].otherLook.firstMarker = nullptr;

    const Frame frame(game);
    // After the other world's pieces: the skinned shader, the person, the first
    // marker in the other-world shader, the person's shader again, the second
    // marker, the person's shader again.
    std::vector<std::string> sequence;
    bool afterDarkPieces = false;
    for (const RecordedCall& call : frame.calls) {
        const bool bind = call.name == "bindShaderInRenderer";
        if (bind && Frame::slotIn(call) == game->contourShader.slot) break;
        if (bind && Frame::slotIn(call) == game->otherWorldShader.slot) afterDarkPieces = true;
        // Recording starts at the first skinned bind after the other-world bind. This skips the
        // everyday people, who come earlier, and the draws of the dark pieces. The contour bind
        // ends it, so any shader other than the skinned one in between can be labelled the marker
        // shader.
        if (!afterDarkPieces || (sequence.empty() && !(bind && Frame::slotIn(call) == game->skinnedShader.slot)))
            continue;
        if (call.name == "bindShaderInRenderer")
            sequence.push_back(Frame::slotIn(call) == game->skinnedShader.slot ? "person shader" : "marker shader");
        if (call.name == "drawIndexedInRenderer")
            sequence.push_back(Frame::slotIn(call) == game->skinnedShader.slot ? "person" : "marker");
    }
    // Other people may share the sphere; the marked one comes first in the array.
    const std::vector<std::string> expected = {"person shader", "person", "marker shader", "marker", "person shader",
                                               "marker shader", "marker", "person shader"};
    ASSERT_GE(sequence.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sequence.begin(), sequence.begin() + 8), expected);
}

TEST(Frame, TheSixthIntroPictureWaitsForItsSphere) {
    Game* game = startGame(writeGameData("render-intro"));
    ASSERT_NE(game, nullptr);
    game->state = INTRO_SCREEN;
    // Pages count from 0, so 5 is the sixth picture. Only render runs in this test, never a step,
    // so the sphere keeps the radius set here.
    game->introPage = 5;
    game->spheres[0].radius = 150.0f;
    std::vector<u32> bound = Frame(game).bound();
    EXPECT_EQ(std::count(bound.begin(), bound.end(), game->basic2DShader.slot), 0);

    game->spheres[0].radius = 300.5f;
    const Frame frame(game);
    bound = frame.bound();
    EXPECT_EQ(std::count(bound.begin(), bound.end(), game->basic2DShader.slot), 1);
    // The bind count shows only that one picture was drawn; the texture id shows that it was the
    // one for this page.
    bool pictureBound = false;
    for (const RecordedCall& call : frame.calls)
        if (call.name == "bindTextureInRenderer" && call.args == std::to_string(game->mayorTextures[5].id) + " 0")
            pictureBound = true;
    EXPECT_TRUE(pictureBound);
}

TEST(Frame, ThePlayScreenNotesTheWholeSecondsPlayed) {
    Game* game = playingGame("seconds");
    ASSERT_NE(game, nullptr);
    game->playTime = 12.9f;
    game->render();
    // The fraction is cut off, not rounded: 12.9 shows as 12. Drawing the play screen stores the
    // value, with no step needed.
    EXPECT_EQ(game->shownSeconds, 12);
}

TEST(Frame, AFrameThatWantedMoreTextsGetsABiggerPoolKeepingTheOldSlots) {
    Game* game = playingGame("pool");
    ASSERT_NE(game, nullptr);
    game->render();  // fills the first slots
    const u32 count = game->ui.textSlotCount;
    // A copy, so the old buffer ids can still be compared after the pool has grown.
    const MeshBuffers first = game->ui.textSlots[0];
    // -1 marks a slot without buffers. If slot 0 were still empty, the comparisons below would
    // match without showing that anything was kept.
    ASSERT_NE(first.vertexBuffer, -1);
    // Pretends that the last frame wanted one text more than the pool holds. The next render grows
    // the pool to one above the number wanted: with 8 slots, 9 are wanted and 10 result.
    game->ui.textSlotsUsed = count + 1;
    game->render();
    EXPECT_EQ(game->ui.textSlotCount, count + 2);
    EXPECT_EQ(game->ui.textSlots[0].vertexBuffer, first.vertexBuffer);
    EXPECT_EQ(game->ui.textSlots[0].indexBuffer, first.indexBuffer);
    // The last new slot has no buffers yet, as this frame draws too few texts to reach it.
    EXPECT_EQ(game->ui.textSlots[count + 1].vertexBuffer, -1);
}
