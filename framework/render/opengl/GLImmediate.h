// The OpenGL entries as direct calls: every primitive its own glBegin/glEnd with its own state
// changes (the renderer with batching off), and the entries that draw nothing, which the
// batched table shares after flushing its queue.
#pragma once

#include <cstdint>

#include "framework/render/Colour.h"
#include "framework/render/Rect.h"

namespace gl_immediate {

void Resize(int32_t width, int32_t height);
void Clear();
void SetColour(const Colour& colour);
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void DrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
void FillRect(Rect r);
// handle must name a texture.
void DrawTexture(uint32_t texture, float s0, float t0, float s1, float t1, Rect r);
void CreateTexture(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels);
void DeleteTexture(uint32_t* handle);
bool IsTextureValid(const uint32_t* handle);
void SetClip(const Rect& r, int32_t clientHeight);
void ClearClip();
bool SaveBitmap(int32_t x, int32_t y, int32_t width, int32_t height, const wchar_t* path,
                int32_t clientHeight);

}  // namespace gl_immediate
