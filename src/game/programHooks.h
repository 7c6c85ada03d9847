#pragma once
// The hooks through which program entry drives the town game, shared by every
// program that runs it.
struct ProgramHooks;
struct Renderer;

// Fills the game's hooks in and names the program's Renderer (null: the engine's own).
void setGameProgramHooks(ProgramHooks* hooks, Renderer* renderer);
