// The orthographic projections of the Direct3D renderer, in Direct3D's row-vector layout
// (a point is a row multiplied from the left; the translation is the fourth row).
#pragma once

struct Matrix4 {
    float m[4][4];
};

Matrix4 IdentityMatrix();
// Off-centre, left-handed: x from left to right onto -1..1, y from bottom to top onto -1..1,
// z from zNear to zFar onto 0..1.
Matrix4 OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);
