// Reference images: reading PNG files into framebuffers and comparing a screen with a reference picture.
#pragma once

#include "platform/gfx/Framebuffer.h"

#include <string>

// Reads an RGB or RGBA PNG into out (sized to the image). False when the file is missing or not a PNG.
bool ReadPng(const std::string& hostPath, Framebuffer& out);
// True when the screen equals the reference picture pixel for pixel; else the first difference (or the reason the
// reference cannot be read) in difference.
bool CompareWithReference(const Framebuffer& screen, const std::string& refPath, std::string& difference);
