// 4 x 4 matrices as OpenGL keeps them (column-major floats) and the stacks of
// the fixed-function layer: what glTranslatef, glRotatef, gluPerspective and
// the rest multiply in. Plain C++, so it is tested natively against Mesa.
#pragma once

#include <cmath>
#include <vector>

struct Matrix {
    float m[16];
};

inline Matrix Identity() {
    return Matrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

// a * b: b is applied to a vertex first.
inline Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            r.m[column * 4 + row] = sum;
        }
    return r;
}

inline void Transform(const Matrix& a, float x, float y, float z, float out[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] = a.m[row] * x + a.m[4 + row] * y + a.m[8 + row] * z + a.m[12 + row];
}

inline Matrix Translation(float x, float y, float z) {
    Matrix r = Identity();
    r.m[12] = x, r.m[13] = y, r.m[14] = z;
    return r;
}

inline Matrix Scaling(float x, float y, float z) {
    Matrix r = Identity();
    r.m[0] = x, r.m[5] = y, r.m[10] = z;
    return r;
}

// About the axis (x, y, z), by degrees, as glRotatef defines it; a zero axis
// leaves the matrix as it is.
inline Matrix Rotation(float degrees, float x, float y, float z) {
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                                    static_cast<double>(z) * z);
    if (length == 0.0) return Identity();
    const double ux = x / length, uy = y / length, uz = z / length;
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians), s = std::sin(radians), t = 1.0 - c;
    const double rows[3][3] = {
        {ux * ux * t + c, ux * uy * t - uz * s, ux * uz * t + uy * s},
        {uy * ux * t + uz * s, uy * uy * t + c, uy * uz * t - ux * s},
        {uz * ux * t - uy * s, uz * uy * t + ux * s, uz * uz * t + c},
    };
    Matrix r = Identity();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            r.m[column * 4 + row] = static_cast<float>(rows[row][column]);
    return r;
}

inline Matrix Frustum(double l, double r, double b, double t, double n, double f) {
    Matrix m{};
    m.m[0] = static_cast<float>(2 * n / (r - l));
    m.m[5] = static_cast<float>(2 * n / (t - b));
    m.m[8] = static_cast<float>((r + l) / (r - l));
    m.m[9] = static_cast<float>((t + b) / (t - b));
    m.m[10] = static_cast<float>(-(f + n) / (f - n));
    m.m[11] = -1.0f;
    m.m[14] = static_cast<float>(-2 * f * n / (f - n));
    return m;
}

inline Matrix Orthographic(double l, double r, double b, double t, double n, double f) {
    Matrix m = Identity();
    m.m[0] = static_cast<float>(2 / (r - l));
    m.m[5] = static_cast<float>(2 / (t - b));
    m.m[10] = static_cast<float>(-2 / (f - n));
    m.m[12] = static_cast<float>(-(r + l) / (r - l));
    m.m[13] = static_cast<float>(-(t + b) / (t - b));
    m.m[14] = static_cast<float>(-(f + n) / (f - n));
    return m;
}

// gluPerspective: a vertical field of view in degrees.
inline Matrix Perspective(double fovy, double aspect, double zNear, double zFar) {
    const double f = 1.0 / std::tan(fovy * 3.14159265358979323846 / 360.0);
    Matrix m{};
    m.m[0] = static_cast<float>(f / aspect);
    m.m[5] = static_cast<float>(f);
    m.m[10] = static_cast<float>((zFar + zNear) / (zNear - zFar));
    m.m[11] = -1.0f;
    m.m[14] = static_cast<float>(2.0 * zFar * zNear / (zNear - zFar));
    return m;
}

// A matrix stack of fixed depth: a push beyond it or a pop of the last entry
// does nothing, as OpenGL refuses both (with an error nobody reads).
class MatrixStack {
public:
    explicit MatrixStack(size_t depth) : depth(depth), entries(1, Identity()) {}
    Matrix& Top() { return entries.back(); }
    void Push() {
        if (entries.size() < depth) entries.push_back(entries.back());
    }
    void Pop() {
        if (entries.size() > 1) entries.pop_back();
    }

private:
    size_t depth;
    std::vector<Matrix> entries;
};
