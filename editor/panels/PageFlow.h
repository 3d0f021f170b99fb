// The editor panel's page order and where each page puts its moving controls: the tabs of
// pages 6 and 7, the turn and play buttons and the frame of the avatar view.
#pragma once

#include <cstdint>

#include "framework/render/Rect.h"

// The page after `page`: 0 to 8 and round again; with a bundle worn, page 2 is followed by 6.
int32_t PageAfter(int32_t page, bool simpleMode);

// Whether NextPage shows tab 401 + t (0..7) on `page`. A tab it does not show keeps its state.
bool TabShownOn(int32_t tab, int32_t page, bool simpleMode);
// Where tabs 407 and 408 sit: after tab 403 with a bundle worn, after 406 otherwise.
Rect TabRect(int32_t tab, bool simpleMode);
// Where the highlighted tab of `page` is drawn (its left edge; the top is 80).
int32_t HighlightedTabX(int32_t page, bool simpleMode);

Rect AvatarViewRect(int32_t page);
Rect PlayButtonRect(int32_t page);
Rect TurnButtonRect(int32_t page);
// Where the avatar is drawn (its origin).
void AvatarOrigin(int32_t page, int32_t& x, int32_t& y);
