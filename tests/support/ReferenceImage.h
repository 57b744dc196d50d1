// Reference pictures: every picture a test draws (a screen, a keyboard, a control, the bitmap sheet) is compared
// pixel for pixel with its reference in tests/ref/<name>.png.
//
//   EXPECT_TRUE(MatchesReference(picture, "keyboards/Alpha"));
//
// The picture is written to <test output>/<name>.png each time, for looking. On a difference the failure names the
// first differing pixel, and <test output>/<name>.mismatch.png shows three panels side by side: the picture as
// drawn now, the reference, and their difference (the reference faded, each differing pixel magenta in a light
// magenta square, so that a single pixel shows).
// A failing test never touches tests/ref. When a change of a picture is intended, the run with the environment
// variable VALDREX_UPDATE_REFS=1 (scripts/update-refs) writes the pictures as the new references (only those whose
// pixels changed) and passes.
#pragma once

#include "platform/gfx/Framebuffer.h"

#include <gtest/gtest.h>

#include <string>

// Reads an RGB or RGBA PNG into out (sized to the image). False when the file is missing or not a PNG.
bool ReadPng(const std::string& hostPath, Framebuffer& out);
// True when the screen equals the reference picture pixel for pixel; else the first difference (or the reason the
// reference cannot be read) in difference.
bool CompareWithReference(const Framebuffer& screen, const std::string& refPath, std::string& difference);

// The folder of the test output (VALDREX_TEST_OUTPUT, else the build's test-output).
std::string TestOutputDir();
// The folder of the reference pictures (tests/ref of the source tree).
std::string ReferenceDir();
// True when the run rewrites the references (VALDREX_UPDATE_REFS set to anything but "" or "0").
bool UpdatingReferences();

// The part of picture inside part (clipped to the picture).
Framebuffer CropPicture(const Framebuffer& picture, const RECT& part);
// The picture, the reference and their difference side by side, each panel as large as the larger of the two.
Framebuffer MismatchPicture(const Framebuffer& picture, const Framebuffer& reference);

// Compares picture with tests/ref/<name>.png (name without ".png", may hold folders), as described above.
::testing::AssertionResult MatchesReference(const Framebuffer& picture, const std::string& name);
