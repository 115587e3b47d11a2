// One water tank floating in the column around the vertical axis. Tanks never
// move; a bottle that touches one collects it and it is gone for everyone.
#pragma once

#include <cstdint>

class WaterTank {
public:
    void SetPosition(float px, float py, float pz) {
        x = px;
        y = py;
        z = pz;
    }
    void SetActive(int value) { active = value; }
    int IsActive() const { return active; }
    float X() const { return x; }
    float Y() const { return y; }
    float Z() const { return z; }

private:
    float x, y, z;
    int32_t active;  // 1 while floating, 0 once collected
};
