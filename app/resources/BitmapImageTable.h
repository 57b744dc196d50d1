// BitmapImageTable: the table of the program's text images (BitmapImages.cpp), read by Bitmaps.cpp.
#pragma once

#include "app/resources/Bitmaps.h"

// The number of images; BitmapImages.cpp checks that its table holds exactly this many.
constexpr int BITMAP_IMAGE_COUNT = 30;
extern const BitmapImage* const g_bitmapImages;
