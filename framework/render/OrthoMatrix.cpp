// The orthographic projections of the Direct3D renderer.
#include "framework/render/OrthoMatrix.h"

// Builds projection matrices by filling in the nonzero cells of a zeroed Matrix4.
Matrix4 IdentityMatrix() {
    Matrix4 r = {};
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

Matrix4 OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4 r = {};
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = 1.0f / (zFar - zNear);
    // For left 0 and right 800 this is -1 and the scale 0.0025, so x = 800 lands on 1.
    r.m[3][0] = (left + right) / (left - right);
    r.m[3][1] = (top + bottom) / (bottom - top);
    r.m[3][2] = zNear / (zNear - zFar);
    r.m[3][3] = 1.0f;
    return r;
}
