// BitmapImages: the pictures of the program's bitmap resources, one character per pixel (colours in Bitmaps.cpp:
// "." white, "K" black, "D" dark grey, "g" grey, "L" light grey, "R" red, "r" dark red, "G" green, "n" dark green,
// "Y" yellow, "y" dark yellow, "O" olive, "B" blue, "b" navy, "c" light blue, "t" brown, "s" display green).
// Icons that sit on a key have a white background, the white of the key face. The black-and-white glyphs of the
// framed keys are monochrome (marked true in the table): they take the colours of the key they are drawn on.
#include "app/resources/BitmapImageTable.h"

#include <iterator>

namespace {

// 129: "123" on olive: the digit keyboard (38 x 20).
const char* const kZiff[] = {
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.", "KOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOK",
    "KOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOK", "KOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOK",
    "KOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOK", "KOOOOOOOO..OOOOO.....OOOO.....OOOOOOOK",
    "KOOOOOOO...OOOO..OOO..OO..OOO..OOOOOOK", "KOOOOOO....OOOOOOOOO..OOOOOOO..OOOOOOK",
    "KOOOOOOOO..OOOOOOOOO..OOOOOOO..OOOOOOK", "KOOOOOOOO..OOOOOOOO..OOOOO....OOOOOOOK",
    "KOOOOOOOO..OOOOOOO..OOOOOOOOO..OOOOOOK", "KOOOOOOOO..OOOOOO..OOOOOOOOOO..OOOOOOK",
    "KOOOOOOOO..OOOOO..OOOOOOOOOOO..OOOOOOK", "KOOOOOOOO..OOOO..OOOOOOOOOOOO..OOOOOOK",
    "KOOOOOOOO..OOOO..OOOOOOO..OOO..OOOOOOK", "KOOOOOO......OO.......OOO.....OOOOOOOK",
    "KOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOK", "KOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOK",
    "KOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOK", ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
};

// 130: left arrow on yellow: backspace (38 x 20).
const char* const kBackspace[] = {
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.", "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK", "KYYYYYYYYYYYYYKYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYKKYYYYYYYYYYYYYYYYYYYYYYK", "KYYYYYYYYYYKKKKYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYKKKKKYYYYYYYYYYYYYYYYYYYYYYK", "KYYYYYYYYKKKKKKYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYKKKKKKKKKKKKKKKKKKKKKKKKKYYYYYK", "KYYYYYKKKKKKKKKKKKKKKKKKKKKKKKKKYYYYYK",
    "KYYYYYKKKKKKKKKKKKKKKKKKKKKKKKKKYYYYYK", "KYYYYYYKKKKKKKKKKKKKKKKKKKKKKKKKYYYYYK",
    "KYYYYYYYYKKKKKKYYYYYYYYYYYYYYYYYYYYYYK", "KYYYYYYYYYKKKKKYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYKKKKYYYYYYYYYYYYYYYYYYYYYYK", "KYYYYYYYYYYYYKKYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYKYYYYYYYYYYYYYYYYYYYYYYK", "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK", ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
};

// 131: crossed box on yellow: delete (38 x 20).
const char* const kDelete[] = {
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.", "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK", "KYYYYYYYYYYYKKKKKKKKKKKKKKYYYYYYYYYYYK",
    "KYYYYYYYYYYYKKKKKKKKKKKKKKYYYYYYYYYYYK", "KYYYYYYYYYYYKKKKYYYYYYKKKKYYYYYYYYYYYK",
    "KYYYYYYYYYYYKKYKKYYYYKKYKKYYYYYYYYYYYK", "KYYYYYYYYYYYKKYYKKYYKKYYKKYYYYYYYYYYYK",
    "KYYYYYYYYYYYKKYYYKKKKYYYKKYYYYYYYYYYYK", "KYYYYYYYYYYYKKYYYYKKYYYYKKYYYYYYYYYYYK",
    "KYYYYYYYYYYYKKYYYKKKKYYYKKYYYYYYYYYYYK", "KYYYYYYYYYYYKKYYKKYYKKYYKKYYYYYYYYYYYK",
    "KYYYYYYYYYYYKKYKKYYYYKKYKKYYYYYYYYYYYK", "KYYYYYYYYYYYKKKKYYYYYYKKKKYYYYYYYYYYYK",
    "KYYYYYYYYYYYKKKYYYYYYYYKKKYYYYYYYYYYYK", "KYYYYYYYYYYYKKKKKKKKKKKKKKYYYYYYYYYYYK",
    "KYYYYYYYYYYYKKKKKKKKKKKKKKYYYYYYYYYYYK", "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK", ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
};

// 132: return arrow, white on red: cancel (38 x 20).
const char* const kCancel[] = {
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", "rRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRr",
    "rRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRr", "rRRRRRRRRRRRRRRRRRRRRRRRRRRR...RRRRRRr",
    "rRRRRRRRRRRRRRRRRRRRRRRRRRRR...RRRRRRr", "rRRRRRRRRRRRR.RRRRRRRRRRRRRR...RRRRRRr",
    "rRRRRRRRRRRR..RRRRRRRRRRRRRR...RRRRRRr", "rRRRRRRRRRR...RRRRRRRRRRRRRR...RRRRRRr",
    "rRRRRRRRRR....RRRRRRRRRRRRRR...RRRRRRr", "rRRRRRRR......RRRRRRRRRRRRRR...RRRRRRr",
    "rRRRRRR........................RRRRRRr", "rRRRRR.........................RRRRRRr",
    "rRRRRRR........................RRRRRRr", "rRRRRRRR......RRRRRRRRRRRRRRRRRRRRRRRr",
    "rRRRRRRRRR....RRRRRRRRRRRRRRRRRRRRRRRr", "rRRRRRRRRRR...RRRRRRRRRRRRRRRRRRRRRRRr",
    "rRRRRRRRRRRR..RRRRRRRRRRRRRRRRRRRRRRRr", "rRRRRRRRRRRRR.RRRRRRRRRRRRRRRRRRRRRRRr",
    "rRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRr", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
};

// 133: arrow to a bar on yellow: tab (38 x 20).
const char* const kTab[] = {
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.", "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK", "KYYYYYYYYYYYYYYYYYYYYKYYYYYYYYKKYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYKKYYYYYYYKKYYYYYK", "KYYYYYYYYYYYYYYYYYYYYKKKYYYYYYKKYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYKKKKYYYYYKKYYYYYK", "KYYYYYYYYYYYYYYYYYYYYKKKKKYYYYKKYYYYYK",
    "KYYYYKKKKKKKKKKKKKKKKKKKKKKYYYKKYYYYYK", "KYYYYKKKKKKKKKKKKKKKKKKKKKKKYYKKYYYYYK",
    "KYYYYKKKKKKKKKKKKKKKKKKKKKKKYYKKYYYYYK", "KYYYYKKKKKKKKKKKKKKKKKKKKKKYYYKKYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYKKKKKYYYYKKYYYYYK", "KYYYYYYYYYYYYYYYYYYYYKKKKYYYYYKKYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYKKKYYYYYYKKYYYYYK", "KYYYYYYYYYYYYYYYYYYYYKKYYYYYYYKKYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYKYYYYYYYYKKYYYYYK", "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK", ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
};

// 134: return arrow, white on green: OK (38 x 20).
const char* const kOk[] = {
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.", "nGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGn",
    "nGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGn", "nGGGGGGGGGGGGGGGGGGGGGGGGGGG...GGGGGGn",
    "nGGGGGGGGGGGGGGGGGGGGGGGGGGG...GGGGGGn", "nGGGGGGGGGGGG.GGGGGGGGGGGGGG...GGGGGGn",
    "nGGGGGGGGGGG..GGGGGGGGGGGGGG...GGGGGGn", "nGGGGGGGGGG...GGGGGGGGGGGGGG...GGGGGGn",
    "nGGGGGGGGG....GGGGGGGGGGGGGG...GGGGGGn", "nGGGGGGG......GGGGGGGGGGGGGG...GGGGGGn",
    "nGGGGGG........................GGGGGGn", "nGGGGG.........................GGGGGGn",
    "nGGGGGG........................GGGGGGn", "nGGGGGGG......GGGGGGGGGGGGGGGGGGGGGGGn",
    "nGGGGGGGGG....GGGGGGGGGGGGGGGGGGGGGGGn", "nGGGGGGGGGG...GGGGGGGGGGGGGGGGGGGGGGGn",
    "nGGGGGGGGGGG..GGGGGGGGGGGGGGGGGGGGGGGn", "nGGGGGGGGGGGG.GGGGGGGGGGGGGGGGGGGGGGGn",
    "nGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGn", ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
};

// 135: outlined up arrow: shift (30 x 24).
const char* const kShift[] = {
    "..............................", "..............KK..............", ".............KKKK.............",
    "............KKKKKK............", "...........KKK..KKK...........", "..........KKK....KKK..........",
    ".........KK........KK.........", ".......KKK..........KKK.......", "......KK..............KK......",
    ".....KK................KK.....", "....K....................K....", "...KKKKKKKK........KKKKKKKK...",
    "..KKKKKKKKK........KKKKKKKKK..", ".........KK........KK.........", ".........KK........KK.........",
    ".........KK........KK.........", ".........KK........KK.........", ".........KK........KK.........",
    ".........KK........KK.........", ".........KK........KK.........", ".........KK........KK.........",
    ".........KKKKKKKKKKKK.........", ".........KKKKKKKKKKKK.........", "..............................",
};

// 136: symbols (30 x 30).
const char* const kSymbols[] = {
    "..............................", "..............................", "..............................",
    "..............................", "..............................", "..............................",
    "......KKKK.....KK.....KKKK....", ".....KK..KK....KK....KK..KK...", ".....KK..KK....KK........KK...",
    "......KKKK.....KK.......KK....", ".....KK..KK....KK......KK.....", ".....KK..KK...................",
    "......KKKK.....KK......KK.....", "..............................", "..............................",
    "..............................", "..............................", ".KK...K................KKKK...",
    ".KK..KK...KK..........KK..KK..", "....KK....KK..........KK.KKK..", "...KK.................KK.K.K..",
    "..KK......KK..........KK.KKK..", ".KK..KK...KK..........KK......", ".K...KK........KKKKKK..KKKK...",
    "..............................", "..............................", "..............................",
    "..............................", "..............................", "..............................",
};

// 137: "abc" (35 x 30).
const char* const kAbc[] = {
    "...................................", "...................................", "...................................",
    "...................................", "...................................", "...................................",
    "...................................", "...................................", "...................................",
    "...................................", "..............KK...................", "..............KK...................",
    "..............KK...................", "......KKKKK...KK.KKK....KKKKK......", "..........KK..KKK..KK..KK...KK.....",
    "..........KK..KK...KK..KK..........", "......KKKKKK..KK...KK..KK..........", ".....KK...KK..KK...KK..KK..........",
    ".....KK...KK..KK...KK..KK..........", ".....KK..KKK..KKK..KK..KK...KK.....", "......KKK.KK..KK.KKK....KKKKK......",
    "...................................", "...................................", "...................................",
    "...................................", "...................................", "...................................",
    "...................................", "...................................", "...................................",
};

// 138: "123" (30 x 30).
const char* const k123[] = {
    "..............................", "..............................", "..............................",
    "..............................", "..............................", "..............................",
    "..............................", "..............................", "..............................",
    "..............................", "......KK....KKKKK...KKKKK.....", ".....KKK...KK...KK.KK...KK....",
    "....KKKK........KK......KK....", "......KK........KK......KK....", "......KK.......KK....KKKK.....",
    "......KK......KK........KK....", "......KK.....KK.........KK....", "......KK....KK..........KK....",
    "......KK...KK...........KK....", "......KK...KK......KK...KK....", "....KKKKKK.KKKKKKK..KKKKK.....",
    "..............................", "..............................", "..............................",
    "..............................", "..............................", "..............................",
    "..............................", "..............................", "..............................",
};

// 141: information sign (48 x 35).
const char* const kInfo[] = {
    "................................................", ".....................bbbbbb.....................",
    "..................bbbbBBBBbbbb..................", "................bbBBBBBBBBBBBBbb................",
    "..............bbBBBBBBBBBBBBBBBBbb..............", ".............bbBBBBBBBBBBBBBBBBBBbb.............",
    "............bbBBBBBBBBB..BBBBBBBBBbb............", "...........bbBBBBBBBBB....BBBBBBBBBbb...........",
    "...........bBBBBBBBBB......BBBBBBBBBb...........", "..........bBBBBBBBBBB......BBBBBBBBBBb..........",
    ".........bbBBBBBBBBBBB....BBBBBBBBBBBbb.........", ".........bBBBBBBBBBBBBB..BBBBBBBBBBBBBb.........",
    ".........bBBBBBBBBBBBBBBBBBBBBBBBBBBBBb.........", "........bBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBb........",
    "........bBBBBBBBBBBB......BBBBBBBBBBBBBb........", "........bBBBBBBBBBBB......BBBBBBBBBBBBBb........",
    "........bBBBBBBBBBBBBB....BBBBBBBBBBBBBb........", "........bBBBBBBBBBBBBB....BBBBBBBBBBBBBb........",
    "........bBBBBBBBBBBBBB....BBBBBBBBBBBBBb........", "........bBBBBBBBBBBBBB....BBBBBBBBBBBBBb........",
    "........bBBBBBBBBBBBBB....BBBBBBBBBBBBBb........", "........bBBBBBBBBBBBBB....BBBBBBBBBBBBBb........",
    ".........bBBBBBBBBBBBB....BBBBBBBBBBBBb.........", ".........bBBBBBBBBBBBB....BBBBBBBBBBBBb.........",
    ".........bbBBBBBBBBBBB....BBBBBBBBBBBbb.........", "..........bBBBBBBBBBBB....BBBBBBBBBBBb..........",
    "...........bBBBBBBBB........BBBBBBBBb...........", "...........bbBBBBBBB........BBBBBBBbb...........",
    "............bbBBBBBBBBBBBBBBBBBBBBbb............", ".............bbBBBBBBBBBBBBBBBBBBbb.............",
    "..............bbBBBBBBBBBBBBBBBBbb..............", "................bbBBBBBBBBBBBBbb................",
    "..................bbbbBBBBbbbb..................", ".....................bbbbbb.....................",
    "................................................",
};

// 142: open folder (48 x 35).
const char* const kFolderOpen[] = {
    "................................................", "................................................",
    "................................................", "................................................",
    "................................................", "................................................",
    "...KKKKKKKKKKKKK................................", "...KyyyyyyyyyyyyK...............................",
    "...KyyyyyyyyyyyyyK..............................", "...KyyyyyyyyyyyyyyKKKKKKKKKKKKKKKKKKKKKKK.......",
    "...KyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyK.......", "...KyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyK.......",
    "...KyyyyggggggggggggggggggggggggggggyyyyK.......", "...Kyyyyg..........................gyyyyK.......",
    "...Kyyyyg..........................gyyyyK.......", "...Kyyyyg..........................gyyyyK.......",
    "...Kyyyyg.KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.", "...KyyyygKKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYKK.",
    "...KyyyygKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK..", "...KyyyyKKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY.K..",
    "...KyyyyKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK...", "...KyyyKKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK...",
    "...KyyyKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYKK...", "...KyyKKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK....",
    "...KyyKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYKK....", "...KyKKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK.....",
    "...KyKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY.K.....", "...KKKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK......",
    "...KKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK......", "...KKYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYKK......",
    "...KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.......", "................................................",
    "................................................", "................................................",
    "................................................",
};

// 143: folder with tools (48 x 35).
const char* const kFolderTools[] = {
    "................................................", "................................................",
    "......................................DDDD......", "....................................DDDDDDD.....",
    "...................................DDDDD........", "...................................DDDD.........",
    "..................................DDDDD.........", "..................................DDDDD.....DD..",
    "..KKKKKKKKKKKK....................DDDDDD...DDD..", "..KYYYYYYYYYYYK...................DDDDDDDDDDDD..",
    "..KYYYYYYYYYYYYK...................DDDDDDDDDD...", "..KYYYYYYYYYYYYYKKKKKKKKKKKKKKKKKKKDDDDDDDDDD...",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYDDDDDDDDD....", "..KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYDDDDDDDD....g.",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKDDDDD......ggg", "..KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYDDDDD.......gg.",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYDDDDD.......gg..", "..KYYYYYYYYYYYYYYYYYYYYYYYYYYYYDDDDDK......ggg..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYYDDDDDYK......gg...", "..KYYYYYYYYYYYYYYYYYYYYYYYYYYYDDDDDYK.....ggg...",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYDDDDDYYK....ggg....", "..KYYYYYYYYYYYYYYYYYYYYYYYYYDDDDDYYYK....gg.....",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYDDDDDYYYYK...ggg.....", "..KYYYYYYYYYYYYYYYYYYYYYYYDDDDDYYYYYK.RRgg......",
    "..KYYYYYYYYYYYYYYYYYYYYYYYDDDDDYYYYYKRRggR......", "..KYYYYYYYYYYYYYYYYYYYYYYDDDDDYYYYYYKRgggR......",
    "..KYYYYYYYYYYYYYYYYYYYYYDDDDDYYYYYYYRRRgRR......", "..KYYYYYYYYYYYYYYYYYYYYDDDDDYYYYYYYRRRRRR.......",
    "..KYYYYYYYYYYYYYYYYYYYDDDDDYYYYYYYYRRRRRR.......", "..KYYYYYYYYYYYYYYYYYYYDDDDDYYYYYYYRRRRRR........",
    "..KYYYYYYYYYYYYYYYYYYDDDDDYYYYYYYRRRRRR.........", "..KYYYYYYYYYYYYYYYYYDDDDDYYYYYYYYRRRRRR.........",
    "..KKKKKKKKKKKKKKKKKKKDDDKKKKKKKKRRRRRR..........", "......................D.........RRRRR...........",
    "................................RRRRR...........",
};

// 144: blank page (48 x 35).
const char* const kPageBlank[] = {
    "................................................", ".............KKKKKKKKKKKKKKKKKK.................",
    ".............K................KK................", ".............K................KLK...............",
    ".............K................KLLK..............", ".............K................KLLLK.............",
    ".............K................KLLLLK............", ".............K................KLLLLLK...........",
    ".............K................KKKKKKKK..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............K.......................K..........",
    ".............K.......................K..........", ".............KKKKKKKKKKKKKKKKKKKKKKKKK..........",
    "................................................",
};

// 145: the maker's logo (140 x 32).
const char* const kLogoBrand[] = {
    ".................................................................................................................."
    "..........................",
    ".................................................................................................................."
    "..........................",
    ".................................................................................................................."
    "..........................",
    "...................nnnnnnnnnnnnnnnnnn....nnnnnnnnnnnn....nnnnnn.............nnnnnn......nnnnnn....nnnnnnnnnnnn...."
    "..........................",
    "...................nnnnnnnnnnnnnnnnnn....nnnnnnnnnnnn....nnnnnn.............nnnnnn......nnnnnn....nnnnnnnnnnnn...."
    "..........................",
    "...................nnnnnnnnnnnnnnnnnn....nnnnnnnnnnnn....nnnnnn.............nnnnnn......nnnnnn....nnnnnnnnnnnn...."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnnnnnnnnnnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnnnnnnnnnnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnnnnnnnnnnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn.............nnnnnn......nnnnnn.nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn................nnnnnnnnnnnn....nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn................nnnnnnnnnnnn....nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnn................nnnnnnnnnnnn....nnnnnn......nnnnnn."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnnnnnnnnnnnnnn.......nnnnnn..........nnnnnnnnnnnn...."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnnnnnnnnnnnnnn.......nnnnnn..........nnnnnnnnnnnn...."
    "..........................",
    ".........................nnnnnn.......nnnnnn......nnnnnn.nnnnnnnnnnnnnnnnnn.......nnnnnn..........nnnnnnnnnnnn...."
    "..........................",
    ".................................................................................................................."
    "..........................",
    ".................................................................................................................."
    "..........................",
    ".................................................................................................................."
    "..........................",
    "..................."
    "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG............"
    ".......",
    "..................."
    "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG............"
    ".......",
    ".................................................................................................................."
    "..........................",
    ".................................................................................................................."
    "..........................",
    ".................................................................................................................."
    "..........................",
};

// 146: the product logo: a fir and the name (160 x 32).
const char* const kLogoProduct[] = {
    ".................................................................................................................."
    "..............................................",
    ".................................................................................................................."
    "..............................................",
    ".............nn..................................................................................................."
    "..............................................",
    "............nnnn.................................................................................................."
    "..............................................",
    "...........nnnnnn................................................................................................."
    "..............................................",
    "..........nnnnnnnn................................................................................................"
    "..............................................",
    ".........nnnnnnnnnn..............KKK.........KKK........................KKKKKK.....................KKK............"
    "..............................................",
    "........nnnnnnnnnnnn.............KKK.........KKK........................KKKKKK.....................KKK............"
    "..............................................",
    ".......nnnnnnnnnnnnnn............KKK.........KKK........................KKKKKK.....................KKK............"
    "..............................................",
    "......nnnnnnnnnnnnnnnn...........KKK.........KKK...........................KKK.....................KKK............"
    "..............................................",
    ".....nnnnnnnnnnnnnnnnnn..........KKK.........KKK...........................KKK.....................KKK............"
    "..............................................",
    "....nnnnnnnnnnnnnnnnnnnn.........KKK.........KKK...........................KKK.....................KKK............"
    "..............................................",
    ".........nnnnnnnnnn..............KKK.........KKK......KKKKKKKKK............KKK............KKKKKK...KKK...KKK..."
    "KKKKKK.........KKKKKKKKK......KKK.........KKK....",
    "........nnnnnnnnnnnn.............KKK.........KKK......KKKKKKKKK............KKK............KKKKKK...KKK...KKK..."
    "KKKKKK.........KKKKKKKKK......KKK.........KKK....",
    ".......nnnnnnnnnnnnnn............KKK.........KKK......KKKKKKKKK............KKK............KKKKKK...KKK...KKK..."
    "KKKKKK.........KKKKKKKKK......KKK.........KKK....",
    "......nnnnnnnnnnnnnnnn...........KKK.........KKK...............KKK.........KKK.........KKK......KKKKKK...KKKKKK..."
    "...KKK...KKK.........KKK......KKK...KKK.......",
    ".....nnnnnnnnnnnnnnnnnn..........KKK.........KKK...............KKK.........KKK.........KKK......KKKKKK...KKKKKK..."
    "...KKK...KKK.........KKK......KKK...KKK.......",
    "....nnnnnnnnnnnnnnnnnnnn.........KKK.........KKK...............KKK.........KKK.........KKK......KKKKKK...KKKKKK..."
    "...KKK...KKK.........KKK......KKK...KKK.......",
    "...nnnnnnnnnnnnnnnnnnnnnn........KKK.........KKK......KKKKKKKKKKKK.........KKK.........KKK.........KKK...KKK......"
    ".........KKKKKKKKKKKKKKK.........KKK..........",
    "..nnnnnnnnnnnnnnnnnnnnnnnn.......KKK.........KKK......KKKKKKKKKKKK.........KKK.........KKK.........KKK...KKK......"
    ".........KKKKKKKKKKKKKKK.........KKK..........",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnn......KKK.........KKK......KKKKKKKKKKKK.........KKK.........KKK.........KKK...KKK......"
    ".........KKKKKKKKKKKKKKK.........KKK..........",
    ".......nnnnnnnnnnnnn................KKK...KKK......KKK.........KKK.........KKK.........KKK.........KKK...KKK......"
    ".........KKK..................KKK...KKK.......",
    "......nnnnnnnnnnnnnnn...............KKK...KKK......KKK.........KKK.........KKK.........KKK.........KKK...KKK......"
    ".........KKK..................KKK...KKK.......",
    ".....nnnnnnnnnnnnnnnnn..............KKK...KKK......KKK.........KKK.........KKK.........KKK.........KKK...KKK......"
    ".........KKK..................KKK...KKK.......",
    "....nnnnnnnnnnnnnnnnnnn................KKK............KKKKKKKKKKKK......KKKKKKKKK.........KKKKKKKKKKKK...KKK......"
    "............KKKKKKKKK......KKK.........KKK....",
    "...nnnnnnnnnnnnnnnnnnnnn...............KKK............KKKKKKKKKKKK......KKKKKKKKK.........KKKKKKKKKKKK...KKK......"
    "............KKKKKKKKK......KKK.........KKK....",
    "..nnnnnnnnnnnnnnnnnnnnnnn..............KKK............KKKKKKKKKKKK......KKKKKKKKK.........KKKKKKKKKKKK...KKK......"
    "............KKKKKKKKK......KKK.........KKK....",
    ".nnnnnnnnnnnnnnnnnnnnnnnnn........................................................................................"
    "..............................................",
    "nnnnnnnnnnnnnnnnnnnnnnnnnnn......................................................................................."
    "..............................................",
    "............ttttt................................................................................................."
    "..............................................",
    "............ttttt................................................................................................."
    "..............................................",
    "............ttttt................................................................................................."
    "..............................................",
};

// 153: red cross (48 x 35).
const char* const kCross[] = {
    "................................................", "...........r.........................r..........",
    ".........rrRrr.....................rrRrr........", "........rRRRRRr...................rRRRRRr.......",
    "........rRRRRRRr.................rRRRRRRr.......", ".......rRRRRRRRRr...............rRRRRRRRRr......",
    "........rRRRRRRRRr.............rRRRRRRRRr.......", "........rRRRRRRRRRr...........rRRRRRRRRRr.......",
    ".........rRRRRRRRRRr.........rRRRRRRRRRr........", "..........rRRRRRRRRRr.......rRRRRRRRRRr.........",
    "...........rRRRRRRRRRr.....rRRRRRRRRRr..........", "............rRRRRRRRRRrr.rrRRRRRRRRRr...........",
    ".............rRRRRRRRRRrrrRRRRRRRRRr............", "..............rRRRRRRRRRrRRRRRRRRRr.............",
    "...............rrRRRRRRRRRRRRRRRrr..............", "................rrRRRRRRRRRRRRRrr...............",
    ".................rrRRRRRRRRRRRrr................", "..................rrRRRRRRRRRrr.................",
    "..................rrRRRRRRRRRrr.................", ".................rrRRRRRRRRRRRrr................",
    "................rrRRRRRRRRRRRRRrr...............", "...............rrRRRRRRRRRRRRRRRrr..............",
    "..............rRRRRRRRRRrRRRRRRRRRr.............", ".............rRRRRRRRRRrrrRRRRRRRRRr............",
    "............rRRRRRRRRRrr.rrRRRRRRRRRr...........", "...........rRRRRRRRRRr.....rRRRRRRRRRr..........",
    "..........rRRRRRRRRRr.......rRRRRRRRRRr.........", ".........rRRRRRRRRRr.........rRRRRRRRRRr........",
    "........rRRRRRRRRRr...........rRRRRRRRRRr.......", "........rRRRRRRRRr.............rRRRRRRRRr.......",
    ".......rRRRRRRRRr...............rRRRRRRRRr......", "........rRRRRRRr.................rRRRRRRr.......",
    "........rRRRRRr...................rRRRRRr.......", ".........rrRrr.....................rrRrr........",
    "...........r.........................r..........",
};

// 154: green burst (45 x 35).
const char* const kBurst[] = {
    "......................n......................", "......................nn.....................",
    "......................nn.....................", "............n........nnnn.......Gn...........",
    "............nnn......nGGn......nnn...........", ".............nnn.....nGGn.....nnn............",
    ".............nGGn...nnGGnn..GnGGn............", ".............nGGGnn.nGGGGn.nnGGGn............",
    ".............nnGGGnnnGGGGnnnGGGnn............", "....nnn.......nGGGGGnGGGGnGGGGGn......Gnnn...",
    ".....nnnnnnn..nGGGGGGGGGGGGGGGGn..nnnnnnn....", "......nnGGGGnnnnGGGGGGGGGGGGGGnnnnGGGGnn.....",
    ".......nnGGGGGGGGGGGGGGGGGGGGGGGGGGGGnn......", ".........nGGGGGGGGGGGGYGGGGGGGGGGGG.n........",
    "..........nnGGGGGGGYYYYYYYGGGGGGGGnn.........", "..........GnnGGGGGYYYYYYYYYGGGGGGnn..........",
    "......nnnnnGGGGGGGYYYYYYYYYGGGGGGGGnnnnn.....", ".GnnnnnGGGGGGGGGGYYYYYYYYYYYGGGGGGGGGGGnnnnn.",
    ".nnnnnnGGGGGGGGGGGYYYYYYYYYGGGGGGGGGGGGnnnnnn", "......nnnnnGGGGGGGYYYYYYYYYGGGGGGGGnnnnn.....",
    "...........nnGGGGGGYYYYYYYGGGGGGGnn..........", "..........nnGGGGGGGGGGYGGGGGGGGGGGnn.........",
    "........GnGGGGGGGGGGGGGGGGGGGGGGGGGGn........", ".......nnGGGGGGGGGGGGGGGGGGGGGGGGGGGGnn......",
    "......nnGGG.nnnnGGGGGGGGGGGGGGnnnnGGGGnn.....", ".....nnnnnnn..nGGGGGGGGGGGGGGGGn..nnnnnnn....",
    "....nnn.......nGGGG.nGGGGnGGGGGn.......nnn...", ".............nnGGGnnnGGGGnnnGGGnn............",
    ".............nGGGnn.nGGGGn.nnGGGn............", ".............nG.n...nnGGnn...nGGn............",
    "............Gnnn.....nGGn.....nnn............", "............nnn......nGGn......nnn...........",
    "............n........nnnn........n...........", "......................nn.....................",
    "......................nn.....................",
};

// 155: modem and handheld (48 x 35).
const char* const kModem[] = {
    "................................................", "................................................",
    "..................................KKKKKKKKKKKKK.", "..................................KDDDDDDDDDDDK.",
    "..................................KDDDDDDDDDDDK.", "..................................KDKKKKKKKKKDK.",
    "..................................KDKsssssssKDK.", "..................................KDKsssssssKDK.",
    "..................................KDKsssssssKDK.", "..................................KDKsssssssKDK.",
    "..................................KDKsssssssKDK.", "..................................KDKsssssssKDK.",
    "...DDDDD............DDDDD.........KDKsssssssKDK.", "...DDDDD............DDDDD.........KDKsssssssKDK.",
    "...DDDDDDDDDDDDDDDDDDDDDD.........KDKsssssssKDK.", "...DDDDDDDDDDDDDDDDDDDDDD.........KDKsssssssKDK.",
    "...DDDDDDDDDDDDDDDDDDDDDD.........KDKsssssssKDK.", "...DDDDD............DDDDD.........KDKKKKKKKKKDK.",
    "..................................KDDDDDDDDDDDK.", "...gggggggggggggggggggggg.........KDDDDDDDDDDDK.",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKK.......KDDDDDDDDDDDK.", ".KLLLLLLLLLLLLLLLLLLLLLLLLK.......KDDDDDDDDDDDK.",
    ".KLLLLLLLLLLLLLLLLLLLLLLLLK.......KDDDDDDDDDDDK.", ".KLLLLLLLLLLLLLLLLLLLLLLLLK.......KDLLDLLDLLDDK.",
    ".KLLLLLLLLLLLLLLLLLLLLLLLLK.......KDLLDLLDLLDDK.", ".KLLLLLLLLLLLLLLLLLLLLLLLLKKKKK...KDDDDDDDDDDDK.",
    ".KLLLLLLLLLLLLLLLLLLLLLLLLK...K...KDDDDDDDDDDDK.", ".KLLGGGLLGGGLLRRRLLYYYLLLLK...K...KDDDDDDDDDDDK.",
    ".KLLGGGLLGGGLLRRRLLYYYLLLLK...K...KDDDDDDDDDDDK.", ".KLLLLLLLLLLLLLLLLLLLLLLLLK...K...KKKKKKKKKKKKK.",
    ".KLLLLLLLLLLLLLLLLLLLLLLLLK...K.................", ".KKKKKKKKKKKKKKKKKKKKKKKKKK...KKKKKKK...........",
    "................................................", "................................................",
    "................................................",
};

// 157: computer to handheld (48 x 35).
const char* const kPcToHandheld[] = {
    "................................................", "................................................",
    "................................................", ".KKKKKKKKKKKKKKKKKKKKKK.........................",
    ".KLLLLLLLLLLLLLLLLLLLLK............KKKKKKKKKKKKK", ".KLDDDDDDDDDDDDDDDDDDLK............KDDDDDDDDDDDK",
    ".KLDccccccccccccccccDLK............KDDDDDDDDDDDK", ".KLDccccccccccccccccDLK............KDKKKKKKKKKDK",
    ".KLDccccccccccccccccDLK............KDKsssssssKDK", ".KLDccccccccccccccccDLK.....R......KDKsssssssKDK",
    ".KLDccccccccccccccccDLK.....RR.....KDKsssssssKDK", ".KLDccccccccccccccccDLK.....RRR....KDKsssssssKDK",
    ".KLDccccccccccccccccDLKRRRRRRRRR...KDKsssssssKDK", ".KLDccccccccccccccccDLKRRRRRRRRRR..KDKsssssssKDK",
    ".KLDccccccccccccccccDLKRRRRRRRRRR..KDKsssssssKDK", ".KLDccccccccccccccccDLKRRRRRRRRR...KDKsssssssKDK",
    ".KLDccccccccccccccccDLK.....RRR....KDKsssssssKDK", ".KLDccccccccccccccccDLK.....RR.....KDKsssssssKDK",
    ".KLDccccccccccccccccDLK.....R......KDKsssssssKDK", ".KLDDDDDDDDDDDDDDDDDDLK............KDKKKKKKKKKDK",
    ".KLLLLLLLLLLLLLLLLLLLLK............KDDDDDDDDDDDK", ".KLLLLLLLLLLLLLLLLLLLLK............KDDDDDDDDDDDK",
    ".KKKKKKKKKKKKKKKKKKKKKK............KDDDDDDDDDDDK", ".........ggggg.....................KDDDDDDDDDDDK",
    ".........ggggg.....................KDDDDDDDDDDDK", ".........ggggg.....................KDDDDDDDDDDDK",
    "....KKKKKKKKKKKKKKK................KDLLDLLDLLDDK", "....KLLLLLLLLLLLLLK................KDLLDLLDLLDDK",
    "....KKKKKKKKKKKKKKK................KDDDDDDDDDDDK", "...................................KDDDDDDDDDDDK",
    "...................................KDDDDDDDDDDDK", "...................................KDDDDDDDDDDDK",
    "...................................KKKKKKKKKKKKK", "................................................",
    "................................................",
};

// 161: handheld to computer (48 x 35).
const char* const kHandheldToPc[] = {
    "................................................", "................................................",
    "................................................", "..........................KKKKKKKKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKK.............KLLLLLLLLLLLLLLLLLLLLK", "KDDDDDDDDDDDK.............KLDDDDDDDDDDDDDDDDDDLK",
    "KDDDDDDDDDDDK.............KLDccccccccccccccccDLK", "KDKKKKKKKKKDK.............KLDccccccccccccccccDLK",
    "KDKsssssssKDK.............KLDccccccccccccccccDLK", "KDKsssssssKDK......R......KLDccccccccccccccccDLK",
    "KDKsssssssKDK......RR.....KLDccccccccccccccccDLK", "KDKsssssssKDK......RRR....KLDccccccccccccccccDLK",
    "KDKsssssssKDK.RRRRRRRRR...KLDccccccccccccccccDLK", "KDKsssssssKDK.RRRRRRRRRR..KLDccccccccccccccccDLK",
    "KDKsssssssKDK.RRRRRRRRRR..KLDccccccccccccccccDLK", "KDKsssssssKDK.RRRRRRRRR...KLDccccccccccccccccDLK",
    "KDKsssssssKDK......RRR....KLDccccccccccccccccDLK", "KDKsssssssKDK......RR.....KLDccccccccccccccccDLK",
    "KDKsssssssKDK......R......KLDccccccccccccccccDLK", "KDKKKKKKKKKDK.............KLDDDDDDDDDDDDDDDDDDLK",
    "KDDDDDDDDDDDK.............KLLLLLLLLLLLLLLLLLLLLK", "KDDDDDDDDDDDK.............KLLLLLLLLLLLLLLLLLLLLK",
    "KDDDDDDDDDDDK.............KKKKKKKKKKKKKKKKKKKKKK", "KDDDDDDDDDDDK.....................ggggg.........",
    "KDDDDDDDDDDDK.....................ggggg.........", "KDDDDDDDDDDDK.....................ggggg.........",
    "KDLLDLLDLLDDK................KKKKKKKKKKKKKKK....", "KDLLDLLDLLDDK................KLLLLLLLLLLLLLK....",
    "KDDDDDDDDDDDK................KKKKKKKKKKKKKKK....", "KDDDDDDDDDDDK...................................",
    "KDDDDDDDDDDDK...................................", "KDDDDDDDDDDDK...................................",
    "KKKKKKKKKKKKK...................................", "................................................",
    "................................................",
};

// 162: green tick (48 x 35).
const char* const kTick[] = {
    "................................................", "................................................",
    "........................................n.......", "......................................nnGnn.....",
    ".....................................nGGGGGn....", "....................................nGGGGGGn....",
    "...................................nGGGGGGGGn...", "..................................nGGGGGGGGn....",
    ".................................nGGGGGGGGGn....", "................................nGGGGGGGGGn.....",
    "...............................nnGGGGGGGGn......", "..............................nnGGGGGGGGn.......",
    ".............................nnGGGGGGGGn........", "............................nnGGGGGGGGn.........",
    ".........n.................nnGGGGGGGGn..........", ".......nnGnn..............nnGGGGGGGGn...........",
    "......nGGGGGn............nnGGGGGGGGn............", "......nGGGGGGn..........nnGGGGGGGGnn............",
    ".....nGGGGGGGGn.........nGGGGGGGGnn.............", "......nGGGGGGGGn.......nGGGGGGGGnn..............",
    "......nGGGGGGGGGn.....nGGGGGGGGnn...............", ".......nGGGGGGGGGn...nGGGGGGGGnn................",
    "........nGGGGGGGGGn.nGGGGGGGGnn.................", ".........nGGGGGGGGGnGGGGGGGGnn..................",
    "..........nGGGGGGGGGGGGGGGGnn...................", "...........nGGGGGGGGGGGGGGGn....................",
    "............nGGGGGGGGGGGGGn.....................", ".............nGGGGGGGGGGGn......................",
    "..............nGGGGGGGGGn.......................", "...............nGGGGGGGn........................",
    "................nGGGGGn.........................", ".................nnGnn..........................",
    "...................n............................", "................................................",
    "................................................",
};

// 163: magnifier over a page (48 x 35).
const char* const kPreview[] = {
    "................................................", ".....KKKKKKKKKKKKKKKKKKKKKKKKKK.................",
    ".....K........................K.................", ".....K........................K.................",
    ".....K..gggggggggggggggggggg..K.................", ".....K........................K.................",
    ".....K...................DDDDDDDD...............", ".....K..gggggggggggggggDDDDDDDDDDDD.............",
    ".....K................DDDDccccccDDDD............", ".....K...............DDDccccccccccDDD...........",
    ".....K..ggggggggggggDDDccccccccccccDDD..........", ".....K..............DDccccccccccccccDD..........",
    ".....K.............DDDccccccccccccccDDD.........", ".....K..gggggggggggDDccccccccccccccccDD.........",
    ".....K.............DDccccccccccccccccDD.........", ".....K.............DDccccccccccccccccDD.........",
    ".....K..gggggggggggDDccccccccccccccccDD.........", ".....K.............DDccccccccccccccccDD.........",
    ".....K.............DDccccccccccccccccDD.........", ".....K..gggggggggggDDDccccccccccccccDDD.........",
    ".....K..............DDccccccccccccccDD..........", ".....K..............DDDccccccccccccDDD..........",
    ".....K..gggggggggggggDDDccccccccccDDD...........", ".....K................DDDDccccccDDDDKK..........",
    ".....K.................DDDDDDDDDDDDKKKK.........", ".....K..gggggggggggggggggDDDDDDDD..KKKKK........",
    ".....K........................K.....KKKKK.......", ".....K........................K......KKKKK......",
    ".....K..gggggggggggggggggggg..K.......KKKKK.....", ".....K........................K........KKKKK....",
    ".....K........................K.........KKKKK...", ".....K..gggggggggggggggggggg..K..........KKKKK..",
    ".....K........................K...........KKKKK.", ".....KKKKKKKKKKKKKKKKKKKKKKKKKK............KKKKK",
    "............................................KKK.",
};

// 166: small magnifier over a page (24 x 18).
const char* const kPreviewSmall[] = {
    "..KKKKKKKKKKKKKK........", "..K............K........", "..K..........DDD........", "..K..ggggggDDDDDDD......",
    "..K.......DDDcccDDD.....", "..K......DDcccccccDD....", "..K..ggggDDcccccccDD....", "..K......DDcccccccDD....",
    "..K......DDcccccccDD....", "..K..ggggDDcccccccDD....", "..K......DDcccccccDD....", "..K.......DDDcccDDDK....",
    "..K..ggggggDDDDDDDKKK...", "..K..........DDD.KKKKK..", "..K............K..KKKKK.", "..K..gggggggg..K...KKKKK",
    "..K............K....KKKK", "..KKKKKKKKKKKKKK.....KKK",
};

// 167: tall up arrow: page back (27 x 48).
const char* const kPageBack[] = {
    "...........................", ".............K.............", "............KKK............",
    "............KKK............", "...........KKKKK...........", "..........KKKKKKK..........",
    "..........KKKKKKK..........", ".........KKKKKKKKK.........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", ".......KKKKKKKKKKKKK.......", "......KKKKKKKKKKKKKKK......",
    "......KKKKKKKKKKKKKKK......", ".....KKKKKKKKKKKKKKKKK.....", "....KKKKKKKKKKKKKKKKKKK....",
    "...KKKKKKKKKKKKKKKKKKKKK...", "...KKKKKKKKKKKKKKKKKKKKK...", "..KKKKKKKKKKKKKKKKKKKKKKK..",
    ".KKKKKKKKKKKKKKKKKKKKKKKKK.", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "...........................",
};

// 168: tall down arrow: page forward (27 x 48).
const char* const kPageForward[] = {
    "...........................", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", "........KKKKKKKKKKK........", ".KKKKKKKKKKKKKKKKKKKKKKKKK.",
    "..KKKKKKKKKKKKKKKKKKKKKKK..", "...KKKKKKKKKKKKKKKKKKKKK...", "...KKKKKKKKKKKKKKKKKKKKK...",
    "....KKKKKKKKKKKKKKKKKKK....", ".....KKKKKKKKKKKKKKKKK.....", "......KKKKKKKKKKKKKKK......",
    "......KKKKKKKKKKKKKKK......", ".......KKKKKKKKKKKKK.......", "........KKKKKKKKKKK........",
    "........KKKKKKKKKKK........", ".........KKKKKKKKK.........", "..........KKKKKKK..........",
    "..........KKKKKKK..........", "...........KKKKK...........", "............KKK............",
    "............KKK............", ".............K.............", "...........................",
};

// 169: down triangle onto a bar: to the end (48 x 35).
const char* const kToEnd[] = {
    "................................................", "................................................",
    "................................................", "...........KKKKKKKKKKKKKKKKKKKKKKKKKK...........",
    "............KKKKKKKKKKKKKKKKKKKKKKKK............", ".............KKKKKKKKKKKKKKKKKKKKKK.............",
    ".............KKKKKKKKKKKKKKKKKKKKKK.............", "..............KKKKKKKKKKKKKKKKKKKK..............",
    "..............KKKKKKKKKKKKKKKKKKKK..............", "...............KKKKKKKKKKKKKKKKKK...............",
    "................KKKKKKKKKKKKKKKK................", "................KKKKKKKKKKKKKKKK................",
    ".................KKKKKKKKKKKKKK.................", ".................KKKKKKKKKKKKK..................",
    "..................KKKKKKKKKKKK..................", "...................KKKKKKKKKK...................",
    "...................KKKKKKKKKK...................", "....................KKKKKKKK....................",
    ".....................KKKKKK.....................", ".....................KKKKKK.....................",
    "......................KKKK......................", "......................KKKK......................",
    ".......................KK.......................", "................................................",
    "................................................", "................................................",
    "................................................", "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........",
    "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........", "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........",
    "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........", "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........",
    "................................................", "................................................",
    "................................................",
};

// 170: up triangle onto a bar: to the start (48 x 35).
const char* const kToStart[] = {
    "................................................", "................................................",
    "................................................", "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........",
    "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........", "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........",
    "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........", "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........",
    "................................................", "................................................",
    "................................................", "................................................",
    ".......................KK.......................", "......................KKKK......................",
    "......................KKKK......................", ".....................KKKKKK.....................",
    ".....................KKKKKK.....................", "....................KKKKKKKK....................",
    "...................KKKKKKKKKK...................", "...................KKKKKKKKKK...................",
    "..................KKKKKKKKKKKK..................", ".................KKKKKKKKKKKKK..................",
    ".................KKKKKKKKKKKKKK.................", "................KKKKKKKKKKKKKKKK................",
    "................KKKKKKKKKKKKKKKK................", "...............KKKKKKKKKKKKKKKKKK...............",
    "..............KKKKKKKKKKKKKKKKKKKK..............", "..............KKKKKKKKKKKKKKKKKKKK..............",
    ".............KKKKKKKKKKKKKKKKKKKKKK.............", ".............KKKKKKKKKKKKKKKKKKKKKK.............",
    "............KKKKKKKKKKKKKKKKKKKKKKKK............", "...........KKKKKKKKKKKKKKKKKKKKKKKKKK...........",
    "................................................", "................................................",
    "................................................",
};

// 172: printer (48 x 35).
const char* const kPrinter[] = {
    "................................................", "............KKKKKKKKKKKKKKKKKKKKKKKK............",
    "............K......................K............", "............K......................K............",
    "............K..gggggggggggggggggg..K............", "............K......................K............",
    "............K......................K............", "............K..gggggggggggggggggg..K............",
    "............K......................K............", "............K......................K............",
    "............K..gggggggggggggggggg..K............", "............K......................K............",
    ".....KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.....", "....KLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLK....",
    "...KKLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLKK...", "..KKLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLKK..",
    ".LKLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLK..", ".KLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLK.",
    ".KggggggggggggggggggggggggggggggggggggggggggggK.", ".KLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLK.",
    ".KLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLK.", ".KLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLGGGGLLLLK.",
    ".KLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLGGGGLLLLK.", ".KLLLLLLLDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDLLLLLLLK.",
    ".KLLLLLLLDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDLLLLLLLK.", ".KLLLLLLLLKKKKKKKKKKKKKKKKKKKKKKKKKKKKLLLLLLLLK.",
    ".KLLLLLLLLK..........................KLLLLLLLLK.", ".KKKKKKKKKK..........................KKKKKKKKKK.",
    "..........K..gggggggggggggggggggggg..K..........", "..........K..........................K..........",
    "..........K..........................K..........", "..........K..gggggggggggggggggggggg..K..........",
    "..........K..........................K..........", "..........KKKKKKKKKKKKKKKKKKKKKKKKKKKK..........",
    "................................................",
};

// 178: small red cross (24 x 18).
const char* const kCrossSmall[] = {
    ".....R............R.....", "....RRR..........RRR....", "...RRRRR........RRRRR...", "....RRRRR......RRRRR....",
    ".....RRRRR....RRRRR.....", "......RRRRR..RRRRR......", ".......RRRRRRRRRR.......", "........RRRRRRRR........",
    ".........RRRRRR.........", ".........RRRRRR.........", "........RRRRRRRR........", ".......RRRRRRRRRR.......",
    "......RRRRR..RRRRR......", ".....RRRRR....RRRRR.....", "....RRRRR......RRRRR....", "...RRRRR........RRRRR...",
    "....RRR..........RRR....", ".....R............R.....",
};

constexpr BitmapImage kImages[] = {
    {IDB_ZIFF, 38, 20, kZiff},
    {IDB_BACKSPACE, 38, 20, kBackspace},
    {IDB_DELETE, 38, 20, kDelete},
    {IDB_CANCEL, 38, 20, kCancel},
    {IDB_TAB, 38, 20, kTab},
    {IDB_OK, 38, 20, kOk},
    {IDB_SHIFT, 30, 24, kShift, true},
    {IDB_SYMBOLS, 30, 30, kSymbols, true},
    {IDB_ABC, 35, 30, kAbc, true},
    {IDB_123, 30, 30, k123, true},
    {IDB_INFO, 48, 35, kInfo},
    {IDB_FOLDER_OPEN, 48, 35, kFolderOpen},
    {IDB_FOLDER_TOOLS, 48, 35, kFolderTools},
    {IDB_PAGE_BLANK, 48, 35, kPageBlank},
    {IDB_LOGO_BRAND, 140, 32, kLogoBrand},
    {IDB_LOGO_PRODUCT, 160, 32, kLogoProduct},
    {IDB_CROSS, 48, 35, kCross},
    {IDB_BURST, 45, 35, kBurst},
    {IDB_MODEM, 48, 35, kModem},
    {IDB_PC_TO_HANDHELD, 48, 35, kPcToHandheld},
    {IDB_HANDHELD_TO_PC, 48, 35, kHandheldToPc},
    {IDB_TICK, 48, 35, kTick},
    {IDB_PREVIEW, 48, 35, kPreview},
    {IDB_PREVIEW_SMALL, 24, 18, kPreviewSmall},
    {IDB_PAGE_BACK, 27, 48, kPageBack, true},
    {IDB_PAGE_FORWARD, 27, 48, kPageForward, true},
    {IDB_TO_END, 48, 35, kToEnd},
    {IDB_TO_START, 48, 35, kToStart},
    {IDB_PRINTER, 48, 35, kPrinter},
    {IDB_CROSS_SMALL, 24, 18, kCrossSmall},
};
static_assert(std::size(kImages) == BITMAP_IMAGE_COUNT);

} // namespace

const BitmapImage* const g_bitmapImages = kImages;
