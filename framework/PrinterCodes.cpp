// The six control-code tables, written as the byte values the printers' manuals give (27 is ESC).
#include "framework/PrinterCodes.h"

#include <vector>

namespace PrinterCodes {
namespace {

using Bytes = std::vector<int>;
const Bytes kNone;
const Bytes kNotUsed; // a code the type has no use for (HP LASERJET doubles with code 27)

// One code number and its bytes for the types 0 to 5 in order.
struct Row {
    int no;
    std::array<Bytes, kTypes> bytes;
};

// clang-format off
const std::vector<Row> kRows = {
    //       NOCODES   EPSON LX-300  CANON BJC     HP LASERJET                         CANON LBP                                  RTF Format
    {1,  {{{10},     {10},         {10},         {10},                               {10},                                      kNone}}},
    {2,  {{{13},     {13},         {13},         {13},                               {13},                                      kNone}}},
    {3,  {{{12},     {12},         {12},         {12},                               {12},                                      {92, 112, 97, 103, 101, 32}}}},
    {4,  {{{9},      {9},          {9},          {9},                                {9},                                       {92, 116, 97, 98, 32}}}},
    {5,  {{{15},     {15},         {15},         {27, 40, 115, 49, 54, 46, 55, 72},  {27, 91, 63, 49, 54, 55, 48, 32, 75},      {92, 102, 115, 49, 54, 32}}}},
    {6,  {{{18},     {18},         {18},         {27, 40, 115, 49, 48, 72},          {27, 91, 48, 32, 75},                      {92, 102, 115, 50, 48, 32}}}},
    {7,  {{kNone,    {27, 120, 1}, {27, 120, 1}, kNone,                              kNone,                                     kNone}}},
    {8,  {{kNone,    {27, 120, 0}, {27, 120, 0}, kNone,                              kNone,                                     kNone}}},
    {9,  {{{27, 71}, {27, 71},     {27, 69},     {27, 40, 115, 49, 66},              {27, 91, 49, 109},                         {92, 98, 32}}}},
    {10, {{{27, 72}, {27, 72},     {27, 70},     {27, 40, 115, 48, 66},              {27, 91, 48, 109},                         {92, 98, 48, 32}}}},
    {15, {{kNone,    {27, 45, 1},  {27, 45, 49}, {27, 38, 100, 48, 68},              {27, 91, 52, 109},                         {92, 117, 108, 32}}}},
    {16, {{kNone,    {27, 45, 0},  {27, 45, 48}, {27, 38, 100, 64},                  {27, 91, 50, 52, 109},                     {92, 117, 108, 48, 32}}}},
    {17, {{kNone,    {14},         {14},         kNotUsed,                           {27, 91, 49, 48, 48, 59, 50, 48, 48, 32, 66}, {92, 98, 32, 92, 102, 115, 51, 50, 32}}}},
    {18, {{kNone,    {20},         {20},         kNotUsed,                           {27, 91, 49, 48, 48, 59, 49, 48, 48, 32, 66}, {92, 98, 48, 32, 92, 102, 115, 50, 48, 32}}}},
    {27, {{kNotUsed, kNotUsed,     kNotUsed,     {27, 40, 115, 48, 56, 72},          kNotUsed,                                  kNotUsed}}},
    {33, {{kNone,    {27, 80},     {27, 80},     {27, 40, 115, 49, 48, 72},          {27, 91, 49, 121},                         kNone}}},
    {34, {{kNone,    {27, 77},     {27, 77},     {27, 40, 115, 49, 50, 72},          {27, 91, 50, 121},                         {92, 102, 115, 50, 48, 32}}}},
    {42, {{kNone,    {27, 82, 0},  {27, 82, 0},  kNone,                              kNone,                                     kNone}}},
    {43, {{kNone,    {27, 82, 2},  {27, 82, 2},  kNone,                              kNone,                                     kNone}}},
    {44, {{kNone,    {27, 64},     kNone,        {27, 69, 27, 40, 49, 49, 85, 27, 38, 107, 48, 71, 27, 40, 115, 51, 84, 27, 57}, {27, 59}, kNone}}},
    {45, {{kNone,    {27, 67},     {27, 67},     {27, 38, 108, 55, 56, 70},          kNone,                                     kNone}}},
    {47, {{kNone,    {27, 108},    {27, 108},    {27, 38, 97, 48, 49, 76},           kNone,                                     kNone}}},
};
// clang-format on

struct TypeInfo {
    const wchar_t* name;
    BYTE pageLength;
};
constexpr std::array<TypeInfo, kTypes> kTypeInfo = {{
    {L"NOCODES", 68},
    {L"EPSON LX-300", 72},
    {L"CANON BJC-Serie", 68},
    {L"HP LASERJET", 67},
    {L"CANON LBP-Serie", 68},
    {L"RTF Format", 68},
}};

std::array<Table, kTypes> BuildTables() {
    std::array<Table, kTypes> tables;
    for (const Row& row : kRows)
        for (int t = 0; t < kTypes; ++t)
            for (int b : row.bytes[size_t(t)])
                tables[size_t(t)][size_t(row.no - 1)].push_back(char(b));
    return tables;
}

} // namespace

const Table& ForType(int type) {
    static const std::array<Table, kTypes> tables = BuildTables();
    return tables[type >= 0 && type < kTypes ? size_t(type) : 0];
}

std::wstring_view Name(int type) {
    return type >= 0 && type < kTypes ? kTypeInfo[size_t(type)].name : L"";
}

BYTE DefaultPageLength(int type) {
    return type >= 0 && type < kTypes ? kTypeInfo[size_t(type)].pageLength : 68;
}

} // namespace PrinterCodes
