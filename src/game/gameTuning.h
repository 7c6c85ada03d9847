#pragma once
// The game's tunables, fixed in the code.
#include "engine/core/types.h"

// Fixed update step, and the time that the game's timers count per step.
constexpr f32 kStepSeconds = 1.0f / 60.0f;
constexpr f32 kTimerPerStep = 0.016f;

// Countdown, in update steps.
constexpr i32 kCountdownSteps = 6000;
constexpr i32 kSphereCost = 400;
constexpr i32 kCatchBonus = 1000;

// The widest numbers the screens show: the seconds played, and the countdown,
// which the cost of a last sphere can take below zero.
constexpr i32 kWidestSecondsShown = 99999;
constexpr i32 kWidestStepsShown = -99999;

constexpr f32 kMessageSeconds = 5.0f;
constexpr f32 kBonusFlashSeconds = 1.0f;

// Spheres.
constexpr f32 kSphereStartRadius = 0.1f;
constexpr f32 kSphereGrowthPerStep = 2.3f;
constexpr f32 kSphereMaxRadius = 20.0f;
// A released sphere shrinks by the slow step while its radius is at least this
// share of the radius it grew to, by the fast step below it; both are divided by
// that share, so the shrinking speeds up as the sphere closes.
constexpr f32 kSphereFastShrinkBelowRatio = 0.95f;
constexpr f32 kSphereSlowShrinkPerStep = 0.01f;
constexpr f32 kSphereFastShrinkPerStep = 0.2f;
constexpr f32 kPersonClickRadius = 2.0f;

// People.
constexpr f32 kWalkPerStep = 0.04f;
constexpr f32 kHopPerStep = 0.1f;
constexpr f32 kTurnAsideProgress = -0.01f;

// Camera.
constexpr f32 kStartFieldOfView = 60.0f;  // degrees, vertical
constexpr f32 kAspect = 16.0f / 9.0f;
constexpr f32 kNearPlane = 0.1f;
constexpr f32 kFarPlane = 1000.0f;
constexpr f32 kEyeMin = 5.0f;
constexpr f32 kEyeMax = 395.0f;
constexpr f32 kLowestTarget = 2.0f;
constexpr f32 kHighestTarget = 20.0f;
constexpr f32 kWheelStep = 2.0f;
// The eye eases towards the target height by a smooth step over this span.
constexpr f32 kHeightEaseSpan = 30.0f;
// A right-button drag turns the view one degree per this many design pixels.
constexpr f32 kDragPixelsPerDegree = 10.0f;

// Layout design size.
constexpr i32 kDesignWidth = 1280;
constexpr i32 kDesignHeight = 720;

// Intro: the sixth picture's sphere.
constexpr u32 kIntroPages = 6;
constexpr f32 kIntroSphereGrowth = 1.15f;
constexpr f32 kIntroSphereFullRadius = 300.0f;
constexpr f32 kIntroButtonDrop = 300.0f;
