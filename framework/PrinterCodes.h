// PrinterCodes: the control codes of the printer layer's own printer types, as data: for each type a table of 48
// numbered codes (1 to 48), each a short byte sequence; an empty code writes nothing. The RTF type's codes are RTF
// control words, each followed by one space.
// Left out on purpose: the reserved code numbers carry no bytes for any type.
#pragma once

#include "platform/core/CeTypes.h"

#include <array>
#include <string>
#include <string_view>

namespace PrinterCodes {

constexpr int kTypes = 6;  // NOCODES, EPSON LX-300, CANON BJC-Serie, HP LASERJET, CANON LBP-Serie, RTF Format
constexpr int kCodes = 48; // numbered 1 to 48
constexpr BYTE kTypeRtf = 5;
constexpr BYTE kTypeLaserJet = 3;

// Code numbers the layer emits.
enum Code : int {
    kLineFeed = 1,
    kCarriageReturn = 2,
    kFormFeed = 3,
    kTab = 4,
    kSmallOn = 5,
    kSmallOff = 6,
    kNlqOn = 7,
    kNlqOff = 8,
    kBoldOn = 9,
    kBoldOff = 10,
    kUnderlineOn = 15,
    kUnderlineOff = 16,
    kDoubleOn = 17,
    kDoubleOff = 18,
    kLaserJetDouble = 27,
    kPica = 33,
    kElite = 34,
    kModeUsa = 42,
    kModeGerman = 43,
    kInit = 44,
    kPageLength = 45,
    kLeftMargin = 47,
};

// A type's table: entry n - 1 holds code n.
using Table = std::array<std::string, kCodes>;

// The table of a printer type 0 to 5 (another type gets the table without codes).
const Table& ForType(int type);
// The name the settings show for a type ("" for an unknown type).
std::wstring_view Name(int type);
// The default page length of a type in lines.
BYTE DefaultPageLength(int type);

} // namespace PrinterCodes
