// Test bed self-check: a window with an OpenGL context under the test display, cleared to a
// known colour and read back. A broken display, GL driver or Wine set-up fails here first.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/GlTestWindow.h"

namespace {

TEST(TestBed, OpenGlClearColourReadsBack) {
    GlTestWindow gl(64, 64);
    ASSERT_TRUE(gl.failure.empty()) << "test bed broken: " << gl.failure
                                    << " (is Xvfb running, are the 32-bit Mesa GL libraries installed?)";
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const GlTestWindow::Pixel pixel = gl.ReadBack()[32 * 64 + 32];
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "glReadPixels reported an error";
    EXPECT_GE(pixel.r, 248) << "red channel";
    EXPECT_LE(pixel.g, 8) << "green channel";
    EXPECT_GE(pixel.b, 248) << "blue channel";
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("OpenGL renderer: %s\n", renderer ? renderer : "(none)");
}

TEST(TestBed, AnsiCodePageIsPinned) {
    EXPECT_EQ(GetACP(), 1252u) << "the test locale should give the Western code page";
}

}  // namespace
