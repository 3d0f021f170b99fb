// The Direct3D renderer's orthographic projection: the client area's corners land on the
// corners of the clip volume, y downward, near and far on depth 0 and 1.
#include <gtest/gtest.h>

#include "framework/render/OrthoMatrix.h"

namespace {

// Sends known points through the projection by hand and compares them with the clip volume, with
// no device involved.
struct Point {
    float x, y, z;
};

Point Transform(const Matrix4& m, float x, float y, float z) {
    // The point is a row vector multiplied from the left, so the translation sits in row 3 of the
    // matrix and w comes from column 3.
    const float w = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
    return Point{(x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0]) / w,
                 (x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1]) / w,
                 (x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2]) / w};
}

TEST(OrthoMatrix, ClientCornersLandOnTheClipVolumeCorners) {
    const Matrix4 whole = OrthoOffCenterLH(0, 654, 537, 0, 0, 1);
    // The arguments run left, right, bottom, top, near, far. A bottom of 70 above a top of 20 is
    // what turns y downward: y 20 lands on 1 and y 70 on -1.
    const Matrix4 clip = OrthoOffCenterLH(10, 110, 70, 20, 0, 1);
    const struct {
        const char* name;
        const Matrix4& m;
        Point in, out;
    } cases[] = {
        {"top-left", whole, {0, 0, 0}, {-1, 1, 0}},
        {"bottom-right", whole, {654, 537, 1}, {1, -1, 1}},
        {"centre", whole, {327, 268.5f, 0.5f}, {0, 0, 0.5f}},
        {"clip top-left", clip, {10, 20, 0}, {-1, 1, 0}},
        {"clip bottom-right", clip, {110, 70, 1}, {1, -1, 1}},
    };
    for (const auto& c : cases) {
        const Point p = Transform(c.m, c.in.x, c.in.y, c.in.z);
        EXPECT_NEAR(p.x, c.out.x, 1e-5) << c.name;
        EXPECT_NEAR(p.y, c.out.y, 1e-5) << c.name;
        EXPECT_NEAR(p.z, c.out.z, 1e-5) << c.name;
    }
    const Matrix4 identity = IdentityMatrix();
    // A w other than 1 would scale these values, so the exact comparison checks the last column
    // too.
    const Point same = Transform(identity, 3, -4, 5);
    EXPECT_EQ(same.x, 3);
    EXPECT_EQ(same.y, -4);
    EXPECT_EQ(same.z, 5);
}

}  // namespace
