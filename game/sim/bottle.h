// One falling bottle, the player's (entry 0 of the world's table) or an
// opponent's. A plain value type: world setup sets every field before the
// first step; Move advances it by one time step, everything else that happens
// to it is decided by the world step and its companions.
#pragma once

#include <cstdint>

// A bottle's look, drawn at setup; the renderer gives each kind its skin and
// its shape. The player's bottle is always a FlatBottle.
enum BottleKind : int32_t {
    FlatBottle = 1,
    RoundBottle = 2,
};

class Bottle {
public:
    void Reset(int kind, int number);
    void SetPosition(float x, float y, float z);
    void SetVelocity(float vx, float vy, float vz);
    void SetImpulse(float impulseX, float impulseZ);
    void SetMass(int mass);
    void Move(float dt);
    void AddTank();
    int TanksCollected() const { return tanksCollected; }

    float X() const { return x; }
    float Y() const { return y; }
    float Z() const { return z; }
    float Vx() const { return vx; }
    float Vy() const { return vy; }
    float Vz() const { return vz; }
    int Kind() const { return kind; }
    int Mass() const { return mass; }

private:
    float x, y, z;     // y: height of the centre above the ground
    float vx, vy, vz;  // vy: fall speed, positive downwards, kept in [0, 150]
    int32_t kind;      // a BottleKind
    int32_t number;    // 1-based, given at setup; nothing reads it
    int32_t mass;
    float impulseX, impulseZ;  // decaying lateral pushes, set by the walls
    int32_t tanksCollected;
};
