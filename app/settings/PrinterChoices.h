// PrinterChoices: the entries of the printer settings screen's lists, as the user sees them: the own printer
// types and ports, the PrinterCE engine's printers and ports (the stored value is the entry's index, so the
// order, the empty entry and the texts' spaces and inch signs are kept exactly), the baud rates and the
// caliper's ports.
#pragma once

#include "platform/core/CeTypes.h"

#include <array>

namespace PrinterChoices {

inline constexpr std::array<LPCWSTR, 6> kOwnTypes = {
    L"NOCODES", L"EPSON LX-300", L"CANON BJC-Serie", L"HP LASERJET", L"CANON LBP-Serie", L"RTF Format",
};
inline constexpr int kTypeEpson = 1;
inline constexpr int kTypeRtf = 5;

// Entry n - 1 stands for port n.
inline constexpr std::array<LPCWSTR, 8> kOwnPorts = {
    L"COM1: - Docking Station",
    L"COM2: - PCMCIA Karte",
    L"Bluetooth - COM8:",
    L"COM4:",
    L"IRDA - seriell",
    L"IRDA - parallel",
    L"Datei",
    L"Bluetooth - COM7:",
};
inline constexpr int kPortFile = 7;

inline constexpr std::array<LPCWSTR, 35> kPrinterCETypes = {
    L"Canon BubbleJet (360 dpi)",
    L"Citizen PD-04",
    L"Citizen PN60i",
    L"Epson ESC/P 2",
    L"Epson Stylus",
    L"HP PCL",
    L"Pentax PocketJet 200",
    L"Pentax PocketJet II",
    L"Seiko DPU-3445",
    L"Generic Epson 180DPI",
    L"Generic Epson 360DPI",
    L"Generic Epson 203DPI",
    L"Extech 2\" Thermal",
    L"Extech 3\" Thermal",
    L"O'Neil MicroFlash Thermal",
    L"DymoCoStar label printers",
    L"Seiko LabelWriter printers",
    L"Extech 4\" Thermal",
    L"SiPix A6 printer",
    L"Citizen 203DPI printers",
    L"Zebra QL, Cameo and Encore",
    L"Brother MPrint",
    L"Canon BubbleJet 300 dpi",
    L"Citizen PD-22",
    L"", // the engine has no printer of this number
    L"IPC PP-50",
    L"Citizen CMP-10",
    L"OMNIPrint 6240 and 6400",
    L"Seiko MPU-L465",
    L"CUSTOM s'print",
    L"Fujitsu FTP-628WSL110",
    L"Epson TM-P60",
    L"Intermec PB/PW/68/78 Thermal",
    L"Able Systems Ap1300",
    L"Axiohm A631",
};

inline constexpr std::array<LPCWSTR, 19> kPrinterCEPorts = {
    L"Com1: serial port",
    L"Com2: serial port",
    L"LPT: parallel port",
    L"IR Infrared port",
    L"Com3: serial port",
    L"Com4: serial port",
    L"Com5: serial port",
    L"Com6: serial port",
    L"Print to file",
    L"Network: PC with shared printer",
    L"Network: IP printer",
    L"Bluetooth: Socket PNC",
    L"Bluetooth: Anycom",
    L"Com7: serial port ",
    L"Com8: serial port ",
    L"Bluetooth: HP iPAQ",
    L"Bluetooth: WIDCOMM, Belkin",
    L"Com9: serial port",
    L"Bluetooth: Quick",
};

inline constexpr std::array<int, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr int kDefaultBaudRate = 19200;

inline constexpr int kCaliperPorts = 9; // "COM1" ... "COM9"

// Page lengths the own printer types take.
inline constexpr int kPageLengthMin = 30;
inline constexpr int kPageLengthMax = 99;
// The PrinterCE engine's page length is kept in a byte.
inline constexpr int kPrinterCEPageLengthMin = 1;
inline constexpr int kPrinterCEPageLengthMax = 255;

} // namespace PrinterChoices
