// The numbers of the rules of the fall, shared by the bottle, the world step,
// the collisions and the opponents. Single precision, like the fields they
// act on: changing one changes how the game plays.
#pragma once

namespace world {

constexpr float kGravity = 9.81f;          // fall speed gained per second
constexpr float kTerminalSpeed = 150.0f;   // gravity never takes vy above this
constexpr float kDragFactor = 0.95f;       // per step, on the lowest bottle; also the collision cut
constexpr float kAreaHalfWidth = 80.0f;    // play area: |x| <= 80, |z| <= 80
constexpr float kWallPush = 2000.0f;       // impulse per second of the step, outside the area
constexpr float kSteerRate = 250.0f;       // player's lateral acceleration while a key is held
constexpr float kLateralLimit = 60.0f;     // limit of steering, impulses and opponents
constexpr float kLandingHeight = 15.0f;    // the player's centre below this has landed

constexpr float kImpulseDeadZone = 0.5f;   // an impulse this small is neither decayed nor applied
constexpr float kImpulseDecay = 100.0f;    // per second
constexpr float kImpulseGain = 5.0f;       // lateral acceleration per unit of impulse

constexpr float kBottleRadius = 5.0f;
constexpr float kBottleHalfHeight = 15.0f;
constexpr float kTankRadius = 3.0f;
constexpr float kTankHalfHeight = 5.0f;
constexpr float kPi = 3.14159f;            // the game's own half turn, not the exact one
constexpr float kTwoPi = 6.28318f;
constexpr float kSecondBottleShare = 0.8f; // weight of the higher-indexed bottle's momentum

constexpr float kStartHeight = 6800.0f;
constexpr float kPlayerHeadStart = 70.0f;  // the player starts this much above the pack
constexpr float kGridSpacing = 30.0f;
constexpr float kGridOrigin = -60.0f;
constexpr int kGridRowLength = 4;
constexpr int kBottleMass = 50;
constexpr float kTankColumnHalfWidth = 15.0f;
constexpr float kTankColumnHeight = 6460.0f;
constexpr float kDrawScale = 1.0f / 32767.0f;  // a draw of 0..32767 to 0..1

constexpr float kSteeringHeight = 6732.0f;  // opponents steer only at or below this
constexpr float kOpponentPull = 30.0f;      // lateral acceleration towards the axis

}  // namespace world
